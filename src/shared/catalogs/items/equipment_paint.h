#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cinder {

struct ItemDef;

/// The eight paints of weapons and worn gear. Paint 0 is "unpainted".
namespace EquipmentPaint {

inline constexpr int32_t kColorCount = 8;

constexpr bool IsColor(int32_t id) {
    return id >= 1 && id <= kColorCount;
}

bool CanPaint(const ItemDef& item);
/// Six hex digits; white when unpainted.
std::string_view Hex(int32_t id);

/// The metadata text of an item instance with this paint; empty when unpainted.
std::string Metadata(int32_t id);
int32_t GetId(std::string_view metadata);

/// The paint of one equipment slot in a player's comma-separated list of paints.
int32_t AppearanceColor(std::string_view colors, int32_t slot);

}  // namespace EquipmentPaint
}  // namespace cinder

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shared/records/corpse_loot_slot.h"

// What every corpse holds. Nothing is left to chance: `Roll` gives a copy of a fixed list, empty when there is none.
namespace cinder {

/// Keys ignore case and surrounding spaces.
namespace LocationLootTables {
bool HasLocation(std::string_view locationKey);
std::vector<CorpseLootSlot> Roll(std::string_view locationKey);
}  // namespace LocationLootTables

namespace NpcLootTables {
std::vector<CorpseLootSlot> Roll(int32_t kind);
}  // namespace NpcLootTables

}  // namespace cinder

#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace cinder {

/// One line of the map's list of what a location may yield.
struct LootPreviewEntry {
    std::string item;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    float chance = 0;  ///< Per kill or per crate, from 0 to 1.
    std::string note;

    static LootPreviewEntry Guaranteed(std::string item, int32_t amount, std::string note) {
        return {std::move(item), amount, amount, 1, std::move(note)};
    }

    bool operator==(const LootPreviewEntry&) const = default;
};

}  // namespace cinder

#pragma once

#include <cstdint>
#include <string>

namespace cinder {

/// One stack of loot in a corpse or a dungeon chest.
struct CorpseLootSlot {
    std::string item;
    int32_t amount = 0;
    int32_t bagOwnerId = 0;   ///< Never sent.
    std::string bagContents;  ///< A bag's contents, or the item's paint mark.
    int32_t bagPrice = 0;

    static void Layout(auto& wire, auto& self) { wire(self.item, self.amount, self.bagPrice, self.bagContents); }
};

}  // namespace cinder

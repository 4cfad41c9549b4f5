#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

/// Where a selected item lies, as far as the item card's buttons care.
struct ItemCardContext {
    bool isEquipmentSlot = false;
    bool isShopSlot = false;
    bool shopOpen = false;
    bool warehouseOpen = false;
    SlotType slotType = SlotType::Inventory;
    int32_t amount = 1;  ///< Of the stack: a single item cannot be split.
    int32_t upgradeLevel = 0;
    int32_t loadedRounds = 0;
    bool bagIsOwn = false;
    /// Whether there is a build grid that buildings, turrets and the like are placed on.
    bool canPlace = false;
    /// What the weapon in the hand fires.
    std::vector<std::string> weaponInHandAmmo;
};

/// Which of the item card's buttons apply to an item where it lies.
struct ItemCardButtons {
    bool use = false;
    bool equip = false;
    bool unequip = false;
    bool sell = false;
    bool buy = false;
    bool remove = false;
    bool split = false;
    bool unload = false;
    bool load = false;
    bool upgrade = false;
    bool companionSettings = false;
    bool take = false;  ///< Out of the warehouse.
    bool put = false;   ///< Into the warehouse.

    static ItemCardButtons For(const ItemDef& item, std::string_view itemName, const ItemCardContext& where);
    /// The text key of the equip button's caption: clothes are put on, a weapon is taken in the hand, food and
    /// medicine go to a quick slot, and a vehicle or a companion is taken along.
    static std::string_view EquipCaptionKey(const ItemDef& item);

    bool operator==(const ItemCardButtons&) const = default;
};

}  // namespace cinder

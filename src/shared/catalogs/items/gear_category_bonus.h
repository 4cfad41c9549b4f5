#pragma once

#include <cstdint>

#include "shared/catalogs/items/item_def.h"

/// The bonus a piece of gear gives besides its own statistics: one figure, chosen by its slot or barter branch.
namespace cinder::GearCategoryBonus {

struct Bonus {
    int32_t maxHealth = 0;
    int32_t armor = 0;
    float regen = 0;
    float moveSpeed = 0;

    bool operator==(const Bonus&) const = default;
};

float UpgradeMultiplier(int32_t upgradeStatBonus);
Bonus For(ClothTypeOnline clothType, ItemRarity rarity, int32_t upgradeStatBonus);
Bonus For(const ItemDef& item, int32_t upgradeStatBonus);

}  // namespace cinder::GearCategoryBonus

/*
 * Works out which gear can be upgraded and what a worn piece gives. The upgrade level becomes a
 * stat bonus that counts twice, as plain armour and as the scale of the category bonus; += adds up
 * several pieces.
 */
#include "shared/catalogs/items/worn_gear.h"

#include <algorithm>

#include "shared/catalogs/items/gear_category_bonus.h"

namespace cinder::WornGear {

Stats& Stats::operator+=(const Stats& other) {
    armor += other.armor;
    maxHealth += other.maxHealth;
    regen += other.regen;
    moveSpeed += other.moveSpeed;
    return *this;
}

bool CanUpgrade(const ItemDef& item) {
    if (item.itemType == ItemTypeOnline::Wepon) return true;
    if (item.itemType != ItemTypeOnline::Ammunition) return false;
    switch (item.clothType) {
        case ClothTypeOnline::Head:
        case ClothTypeOnline::Body:
        case ClothTypeOnline::Legs:
        case ClothTypeOnline::Boots:
        case ClothTypeOnline::Weapon:
        case ClothTypeOnline::Transport:
        case ClothTypeOnline::Сompanion: return true;
        default: return false;
    }
}

int32_t UpgradeStatBonus(int32_t level) {
    // Each band of five levels adds one more per level than the band before it.
    const int32_t clamped = std::clamp(level, 0, kMaxUpgradeLevel);
    int32_t bonus = 0;
    // Integer division makes the bands: level 7 gives 5 * 1 + 2 * 2 = 9, and level 20 gives 50.
    for (int32_t each = 1; each <= clamped; ++each) bonus += (each - 1) / 5 + 1;
    return bonus;
}

bool IsArmor(const ItemDef& item) {
    return item.itemType == ItemTypeOnline::Ammunition && item.clothType != ClothTypeOnline::Weapon;
}

Stats Of(const ItemDef& item, int32_t upgradeLevel) {
    // A vehicle's or a companion's figures are its own, not its owner's.
    if (item.clothType == ClothTypeOnline::Transport || item.clothType == ClothTypeOnline::Сompanion) return {};
    // Both tests are needed: IsArmor accepts quick-slot gear, which cannot be upgraded, and
    // CanUpgrade accepts weapons, whose level must not add armour here.
    const int32_t upgrade = IsArmor(item) && CanUpgrade(item) ? UpgradeStatBonus(upgradeLevel) : 0;
    const GearCategoryBonus::Bonus category = GearCategoryBonus::For(item, upgrade);
    // A Legendary body piece with 10 armour, no barter branch and level 20 gives 10 + 50 + 2 * 25
    // = 110.
    return {.armor = item.armore + upgrade + category.armor,
            .maxHealth = category.maxHealth,
            .regen = category.regen,
            .moveSpeed = category.moveSpeed};
}

}  // namespace cinder::WornGear

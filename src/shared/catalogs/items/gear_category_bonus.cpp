/*
 * Computes the extra figure of a piece of gear. A known barter branch decides it by tier, any
 * other item falls back to slot and rarity, and the same upgrade multiplier scales both.
 */
#include "shared/catalogs/items/gear_category_bonus.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"

namespace cinder::GearCategoryBonus {
namespace {

// By rarity.
constexpr float HeadMaxHealth[] = {15, 30, 45, 60, 75};
constexpr float BodyArmor[] = {5, 10, 15, 20, 25};
constexpr float LegsRegen[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
constexpr float BootsMoveSpeed[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};

constexpr int32_t kTopBarterTier = 8;
// A stat bonus of 25 multiplies by 1.5 and one of 50 by 2.
constexpr float kUpgradeThatDoubles = 50;

float ToHundredths(float value) {
    return static_cast<float>(Round(double{value} * 100) / 100);
}

}  // namespace

float UpgradeMultiplier(int32_t upgradeStatBonus) {
    // A negative bonus counts as 0, so the multiplier is never below 1.
    return static_cast<float>(std::max(0, upgradeStatBonus)) / kUpgradeThatDoubles + 1;
}

Bonus For(ClothTypeOnline clothType, ItemRarity rarity, int32_t upgradeStatBonus) {
    // The grade is clamped to 0 to 4, which keeps it inside the five-entry tables.
    const int32_t grade = RarityGrade(rarity);
    const float upgrade = UpgradeMultiplier(upgradeStatBonus);
    switch (clothType) {
        case ClothTypeOnline::Head: return {.maxHealth = RoundToInt(upgrade * HeadMaxHealth[grade])};
        case ClothTypeOnline::Body: return {.armor = RoundToInt(upgrade * BodyArmor[grade])};
        case ClothTypeOnline::Legs: return {.regen = ToHundredths(upgrade * LegsRegen[grade])};
        case ClothTypeOnline::Boots: return {.moveSpeed = ToHundredths(upgrade * BootsMoveSpeed[grade])};
        default: return {};
    }
}

Bonus For(const ItemDef& item, int32_t upgradeStatBonus) {
    // Tier 0, the default of an item, counts as tier 1.
    const auto tier = static_cast<float>(std::clamp(item.barterTier, 1, kTopBarterTier));
    const float upgrade = UpgradeMultiplier(upgradeStatBonus);
    // At tier 8 with a stat bonus of 50 this gives 2 * (24 + 5) = 58 health.
    if (item.barterBranch == "health") return {.maxHealth = RoundToInt(upgrade * (3 * tier + 5))};
    if (item.barterBranch == "armor") return {.armor = RoundToInt(upgrade * (2 * tier + 2))};
    if (item.barterBranch == "speed") return {.moveSpeed = ToHundredths(upgrade * (0.05f * tier + 0.05f))};
    return For(item.clothType, item.itemRarity, upgradeStatBonus);
}

}  // namespace cinder::GearCategoryBonus

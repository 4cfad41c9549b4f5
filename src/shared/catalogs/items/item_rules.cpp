/*
 * Answers what may be done with an item: cooldowns, explosives, building, shotguns, auction trade,
 * ammunition boxes and upgrades. Each answer comes from the arguments and the fixed tables here,
 * with nothing remembered between calls.
 */
#include "shared/catalogs/items/item_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/text.h"

namespace cinder {
namespace {

using enum ItemTypeOnline;

constexpr std::array kCooldownTypes = {Food,          Medicine,         Other,      VipToken, ExperienceBook, Energetic,
                                       DefenseTicket, ExperienceScroll, CombatStim, LootBag,  BattlePassToken};
constexpr std::array kExplosiveTypes = {Grenade, C4Charge, C4Detonator, Mine};
constexpr std::array kBuildTypes = {Turret,        MedicalСenter, Bonfire,  Fence, StoragePrivate,
                                    StoragePublic, Workbench,     Recycler, Decor};

constexpr std::array kUnorderableTypes = {Wepon, Ammunition, Backpack, LootBag};
// Checked besides the types, so an item in one of these slots is refused even if its type is
// allowed.
constexpr std::array kUnorderableSlots = {ClothTypeOnline::Weapon, ClothTypeOnline::Transport,
                                          ClothTypeOnline::Сompanion};
constexpr std::array ExcludedOrderIds = {133, 214};
constexpr std::array ExcludedAmmoIds = {133};

constexpr std::string_view kShotgunCaliber = "12-калибр";
constexpr int32_t kFewestSpreadTargets = 2;
constexpr int32_t kMostSpreadTargets = 5;

bool IsAmong(auto value, const auto& values) {
    return std::ranges::find(values, value) != values.end();
}

}  // namespace

bool ConsumableCooldownRules::HasCooldown(ItemTypeOnline type) {
    return IsAmong(type, kCooldownTypes);
}

bool ExplosiveRules::IsExplosiveType(ItemTypeOnline type) {
    return IsAmong(type, kExplosiveTypes);
}

bool BuildRules::IsBuildType(ItemTypeOnline type) {
    return IsAmong(type, kBuildTypes);
}

bool ShotgunRules::IsShotgun(const ItemDef& item) {
    // Matching only the start, without regard to case, also accepts names that add something after
    // the calibre.
    const auto isShell = [](std::string_view ammo) { return StartsWithIgnoreCase(ammo, kShotgunCaliber); };
    return item.dist_damage && std::ranges::any_of(item.ammoNames, isShell);
}

int32_t ShotgunRules::GetSpreadTargets(const ItemDef& item) {
    // Common hits 2, Standard 3, Rare 4 and Valuable 5; Legendary would reach 6 and is held at 5.
    return std::min(kFewestSpreadTargets + RarityGrade(item.itemRarity), kMostSpreadTargets);
}

bool BuyOrderRules::CanOrder(const ItemDef& item) {
    if (item.itemName.empty() || item.block || item.goldAmount > 0) return false;
    if (IsAmong(item.itemType, kUnorderableTypes) || IsAmong(item.clothType, kUnorderableSlots)) return false;
    // Whatever can be ordered can therefore also be sold as a lot, but not the reverse.
    return !IsAmong(item.id, ExcludedOrderIds) && CanSellLot(item);
}

bool BuyOrderRules::CanSellLot(const ItemDef& item) {
    return item.isAuctionable && !item.isCraftBarter;
}

int32_t BuyOrderRules::MaxOrderAmount(const ItemDef& item) {
    return std::max(1, item.maximumAmount);
}

bool AmmoBoxRules::CanPickFromAmmoBox(const ItemDef& ammo, int32_t boxTip) {
    return ammo.itemType == Boezopas && ammo.tipBoezopas == boxTip && !IsAmong(ammo.id, ExcludedAmmoIds);
}

int32_t UpgradeRules::MutagenCost(int32_t level) {
    // The level is the one before the try: from 4 it costs 1, from 5 already 2, and from 15 on 4.
    if (level < 5) return 1;
    if (level < 10) return 2;
    if (level < 15) return 3;
    return 4;
}

float UpgradeRules::SuccessChance(int32_t level) {
    if (level < 1) return 1;
    // Without this exit the 3% floor below would apply at the top level too.
    if (level >= kTopLevel) return 0;
    // The chance falls fastest at the start: about 78% at level 1, 50% at 5 and 3% at 19, where
    // the root is exactly 1.
    return std::max(0.03f, 1 - 0.97f * std::sqrt(static_cast<float>(level) / (kTopLevel - 1)));
}

}  // namespace cinder

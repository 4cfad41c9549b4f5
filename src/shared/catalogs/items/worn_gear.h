#pragma once

#include <cstdint>

#include "shared/catalogs/items/item_def.h"

/// What a piece of gear adds to its wearer, figure by figure as its item card shows it: its own armour, its
/// category's bonus and the bonus of its upgrade level.
namespace cinder::WornGear {

struct Stats {
    int32_t armor = 0;
    int32_t maxHealth = 0;
    float regen = 0;
    float moveSpeed = 0;

    Stats& operator+=(const Stats& other);
    bool operator==(const Stats&) const = default;
};

inline constexpr int32_t kMaxUpgradeLevel = 20;

/// Weapons, and worn gear other than quick-slot things.
bool CanUpgrade(const ItemDef& item);
/// The stat bonus of an upgrade level: one a level for levels 1 to 5, two for 6 to 10, three for 11 to 15 and four
/// for 16 to 20.
int32_t UpgradeStatBonus(int32_t level);
/// Gear whose upgrades raise its armour: worn things other than weapons.
bool IsArmor(const ItemDef& item);
Stats Of(const ItemDef& item, int32_t upgradeLevel);

}  // namespace cinder::WornGear

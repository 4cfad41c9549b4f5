#pragma once

#include <cstdint>

#include "shared/catalogs/items/item_def.h"

// What may be done with an item, as the server decides it.
namespace cinder {

namespace ConsumableCooldownRules {
/// Whether using an item of this type starts, and waits for, the cooldown that all consumables share.
bool HasCooldown(ItemTypeOnline type);
}  // namespace ConsumableCooldownRules

namespace ExplosiveRules {
bool IsExplosiveType(ItemTypeOnline type);
}  // namespace ExplosiveRules

namespace BuildRules {
/// Turrets, medical centres, bonfires, fences, storages, workbenches, recyclers and decor: what is placed on the
/// build grid.
bool IsBuildType(ItemTypeOnline type);
}  // namespace BuildRules

namespace ShotgunRules {
bool IsShotgun(const ItemDef& item);
/// How many targets one shot may hit.
int32_t GetSpreadTargets(const ItemDef& item);
}  // namespace ShotgunRules

namespace BuyOrderRules {
bool CanOrder(const ItemDef& item);
bool CanSellLot(const ItemDef& item);
int32_t MaxOrderAmount(const ItemDef& item);
}  // namespace BuyOrderRules

namespace AmmoBoxRules {
/// `boxTip` is the box's own `tipBoezopas`.
bool CanPickFromAmmoBox(const ItemDef& ammo, int32_t boxTip);
}  // namespace AmmoBoxRules

namespace UpgradeRules {
/// Upgrades go from level 0 up to this one.
inline constexpr int32_t kTopLevel = 20;
/// The mutagens that one try from `level` takes.
int32_t MutagenCost(int32_t level);
/// How likely a try from `level` is to succeed, from 0 to 1: sure at level 0, 3% at 19, never from the top level.
float SuccessChance(int32_t level);
}  // namespace UpgradeRules

}  // namespace cinder

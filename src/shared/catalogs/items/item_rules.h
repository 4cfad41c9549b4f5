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

}  // namespace cinder

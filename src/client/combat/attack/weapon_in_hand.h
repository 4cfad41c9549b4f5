#pragma once

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/scene/service.h"

namespace cinder::WeaponInHand {

/// The equipment slot of the weapon in the hand.
inline constexpr size_t kSlot = 4;

/// Null until the inventory has its equipment slots.
inline SlotCanvas* Slot() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory || inventory->EquipmentSlots().size() <= kSlot) return nullptr;
    return inventory->EquipmentSlots()[kSlot];
}

/// Null for bare hands.
inline const ItemScriptblObjectsOnline* Item() {
    const SlotCanvas* slot = Slot();
    return slot ? slot->item().get() : nullptr;
}

/// The administrator's switch that spends no ammunition.
inline bool InfiniteAmmo() {
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    return hud && hud->AdminInfiniteAmmoEnabled();
}

inline bool IsLocalSwimming() {
    return PlayerSwimVisual::IsLocalSwimming();
}

/// Riding with a weapon that is no use on a vehicle, or swimming.
inline bool CannotAttackHere() {
    return (Service<VehicleOutlet>().IsLocalPlayerMounted() && !InventoryUI::IsEquippedWeaponUsableOnTransport()) ||
           IsLocalSwimming();
}

}  // namespace cinder::WeaponInHand

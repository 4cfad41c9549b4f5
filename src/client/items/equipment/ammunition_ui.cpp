/*
 * Equips the item selected in the inventory window, takes it off into the bag, or swaps the main
 * and spare weapons. Each move goes through the window's ExchangeSlotData, and a refused one
 * leaves the slots as they were. Moves of weapons are held back during a reload, and the swap also
 * while the attack button is dragged. Equipping and taking off end by clearing the selection, so
 * it does not point at a slot whose content has changed.
 */
#include "client/items/equipment/ammunition_ui.h"

#include <array>

#include "base/log.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr std::array<int, 4> kQuickSlots = {5, 7, 8, 9};

bool IsReloading() {
    return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->perezaradka;
}

// Null when the window has no equipment list or the list is too short: with 6 slots, id 7 gives
// null. The id must not be negative, as only the upper end is checked.
SlotCanvas* Worn(InventoryUI& window, int slotId) {
    auto* slots = window.GetSlotListByType(SlotType::Equipment);
    return slots && slotId < std::ssize(*slots) ? (*slots)[slotId] : nullptr;
}

// A missing slot does not count as free, so a caller may use the slot without a null check once
// this is true.
bool IsFree(const SlotCanvas* slot) {
    return slot && !slot->item();
}

/// The HUD's ammunition line follows the weapon in hand.
void UpdateReloadText() {
    if (AttackUI* attack = AttackUI::Instance()) attack->UpdateReloadText();
}

// Reads the item lying in the slot now, so it has to be called after the exchange. An empty slot
// leaves the distance unchanged.
void SetAttackDistanceFrom(const SlotCanvas& weapon) {
    if (weapon.item() && PlayerClientRegistry::Instance) {
        PlayerClientRegistry::Instance->SetDistAtak(static_cast<float>(weapon.item()->itemInfo.radius_damag));
    }
}

}  // namespace

void AmmunitionUI::Describe(TypeBuilder<AmmunitionUI>& type) {
    type.Field("button_perezaridka", &AmmunitionUI::button_perezaridka);
    type.Field("button_smena_wepon", &AmmunitionUI::button_smena_wepon);
    type.Field("iamge_smena_wepon", &AmmunitionUI::iamge_smena_wepon);
    type.Method("NadetPredmet", &AmmunitionUI::NadetPredmet);
    type.Method("SniatPredmet", &AmmunitionUI::SniatPredmet);
    type.Method("SmenaOrydgia", &AmmunitionUI::SmenaOrydgia);
}

void AmmunitionUI::OnCreate() {
    ClaimInstance(instance, *this);
}

void AmmunitionUI::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void AmmunitionUI::NadetPredmet() {
    InventoryUI* window = InventoryUI::Instance.Get();
    SlotCanvas* selected = window ? window->SelectedSlot() : nullptr;
    if (!selected || !selected->item() || !FindItem(selected->item()->itemName)) return;

    SlotCanvas* target = nullptr;
    switch (selected->item()->itemInfo.clothType) {
        // These four slots need not be free: a piece already worn changes places with the selected
        // one. The other types go only into an empty slot.
        case ClothTypeOnline::Head: target = Worn(*window, 0); break;
        case ClothTypeOnline::Body: target = Worn(*window, 1); break;
        case ClothTypeOnline::Legs: target = Worn(*window, 2); break;
        case ClothTypeOnline::Boots: target = Worn(*window, 3); break;
        case ClothTypeOnline::Weapon:
            // Checked before either weapon slot is tried, so a reload blocks filling the spare
            // slot as well.
            if (IsReloading()) {
                Log::Info("[Items] Идет перезарядка ! нельзя надеть орудие");
                return;
            }
            // The main slot comes first, and only filling it changes the attack distance and the
            // HUD line, since the spare weapon is not in hand.
            if (SlotCanvas* main = Worn(*window, MainWeaponSlot); IsFree(main)) {
                window->ExchangeSlotData(main, selected);
                SetAttackDistanceFrom(*main);
                UpdateReloadText();
                window->ClearSelectedSlotAndInfo();
                return;
            }
            if (SlotCanvas* spare = Worn(*window, SpareWeaponSlot); IsFree(spare)) target = spare;
            break;
        case ClothTypeOnline::Slot_fast:
            // The first free slot in the listed order wins: with 5 taken and 7 free the item goes
            // to 7. When all are taken, the target stays null and nothing moves.
            for (int id : kQuickSlots) {
                if (SlotCanvas* quick = Worn(*window, id); IsFree(quick)) {
                    target = quick;
                    break;
                }
            }
            break;
        case ClothTypeOnline::Transport:
            if (SlotCanvas* transport = Worn(*window, TransportSlot); IsFree(transport)) target = transport;
            break;
        case ClothTypeOnline::Сompanion:
            if (SlotCanvas* companion = Worn(*window, CompanionSlot); IsFree(companion)) target = companion;
            break;
        default: break;
    }
    if (!target) return;
    window->ExchangeSlotData(target, selected);
    // The card's own equip handler runs after this one; without a selection it leaves the item where it went.
    window->ClearSelectedSlotAndInfo();
}

void AmmunitionUI::SniatPredmet() {
    InventoryUI* window = InventoryUI::Instance.Get();
    SlotCanvas* selected = window ? window->SelectedSlot() : nullptr;
    if (!selected || !selected->item() || !FindItem(selected->item()->itemName)) return;
    // Taking off needs an empty bag slot; with a full bag the item stays worn and selected.
    SlotCanvas* target = window->FindEmptySlot(SlotType::Inventory);
    if (!target) return;
    // Noted before the exchange, because afterwards the selected slot no longer holds this item.
    const bool weapon = selected->item()->itemInfo.clothType == ClothTypeOnline::Weapon;
    // Serves as a list of the types that may be taken off; the target is the same for all of them.
    switch (selected->item()->itemInfo.clothType) {
        case ClothTypeOnline::Head:
        case ClothTypeOnline::Body:
        case ClothTypeOnline::Legs:
        case ClothTypeOnline::Boots:
        case ClothTypeOnline::Slot_fast:
        case ClothTypeOnline::Transport:
        case ClothTypeOnline::Сompanion: break;
        case ClothTypeOnline::Weapon:
            if (IsReloading()) return Service<NotificationOutlet>().Say("ammo.reload_cant_remove");
            break;
        default: Log::Info("[Items] Не удалось добавить предмет в инвентарь"); return;
    }
    window->ExchangeSlotData(target, selected);
    if (weapon) UpdateReloadText();
    window->ClearSelectedSlotAndInfo();
}

void AmmunitionUI::SmenaOrydgia() {
    if (const AttackButtonHandler* attack = AttackButtonHandler::Instance.Get(); attack && attack->isDragging) {
        Service<NotificationOutlet>().Say("ammo.attack_cant_switch");
        Log::Info("[Items] Идёт атака , сменить орудие нельзя");
        return;
    }
    if (IsReloading()) {
        Service<NotificationOutlet>().Say("ammo.reload_cant_switch");
        Log::Info("[Items] Идет перезарядка, сменить нельзя");
        return;
    }
    InventoryUI* window = InventoryUI::Instance.Get();
    SlotCanvas* main = window ? Worn(*window, MainWeaponSlot) : nullptr;
    SlotCanvas* spare = window ? Worn(*window, SpareWeaponSlot) : nullptr;
    // Only a missing slot stops the swap. An empty one takes part in it, so a single weapon can be
    // moved between the two.
    if (!main || !spare) {
        Service<NotificationOutlet>().Say("ammo.slot_not_exist");
        Log::Info("[Items] Слот не существует");
        return;
    }
    window->ExchangeSlotData(main, spare);
    // The main slot now holds the former spare: if that weapon's radius_damag is 8, the attack
    // distance becomes 8.
    SetAttackDistanceFrom(*main);
}

}  // namespace cinder

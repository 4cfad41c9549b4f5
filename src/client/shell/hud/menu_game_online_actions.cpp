// The context buttons, transport and companion, and the ammunition read-out of the HUD.

#include "client/combat/attack/attack_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/fishing_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

// Presses of the transport button closer together than this count once.
constexpr double kTransportButtonGuard = 0.5;

VehicleOutlet& Vehicles() {
    return Service<VehicleOutlet>();
}

// Null while there is no registry or the registry has no local input. The lookup runs afresh on
// each call, so callers test the result before using it.
PlayerInputClient* LocalInput() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->LocalInput() : nullptr;
}

}  // namespace

// Both flags start out false, so without a local input both buttons end up hidden.
void MenuGameOnline::RefreshContextButtons() {
    const PlayerInputClient* input = LocalInput();
    bool interact = false;
    bool pickUp = false;
    // While mounted, pickUp is left false, so a build can't be picked up from a vehicle. A
    // passenger gets the interaction button even with no object in reach; a driver needs an object
    // that passes one of the tests below.
    if (input && Vehicles().IsLocalPlayerMounted()) {
        const Object* current = input->CurrentInteractionObject();
        interact = Vehicles().IsPassenger() || (current && (Service<ModesOutlet>().IsDungeonDoor(*current) ||
                                                            Service<BuildingOutlet>().IsWorkbench(*current) ||
                                                            Service<FishingOutlet>().IsInFishingZone(*current) ||
                                                            input->CanInteractWithCurrentObject()));
    } else if (input) {
        interact = input->CanInteractWithCurrentObject();
        pickUp = input->CanPickupCurrentBuild();
    }
    SetShown(button_vzaimodeistvie, interact);
    SetShown(button_zabrat_postroiku, pickUp);
}

// A capture point takes precedence: it is collected and the method returns, so one press never
// also triggers the ordinary interaction with the same object.
void MenuGameOnline::Button_vzaimodeistvie() {
    PlayerInputClient* input = LocalInput();
    if (!input) return;
    if (const Object* current = input->CurrentInteractionObject()) {
        if (const auto point = Service<ModesOutlet>().CapturePointOf(*current)) {
            Service<ModesOutlet>().CollectCapturePoint(*point);
            return;
        }
    }
    input->TryInteractCurrentObject();
}

void MenuGameOnline::Button_zabrat_postroiku() {
    if (PlayerInputClient* input = LocalInput()) input->TryPickupCurrentBuild();
}

// The checks run in a fixed order: a passenger gets off first, then a locked driver is told to
// wait, then the guard drops quick repeats. The first two return before the time is stamped, so
// such presses don't start the guard.
void MenuGameOnline::SpawnMotorcycle() {
    VehicleOutlet& vehicles = Vehicles();
    if (vehicles.IsPassenger() && vehicles.IsLocalPlayerMounted()) {
        vehicles.TryDismount();
        return;
    }
    if (vehicles.IsDriverDismountLocked()) {
        ShowNotification(NoticeText::Of("action.transport_dismount_wait"));
        return;
    }
    const double now = Time::UnscaledNow();
    // The gap is measured from the last press that got through, as a dropped one leaves the stamp
    // alone. After a press at 10.0 s, one at 10.3 is ignored and one at 10.6 counts. Unscaled time
    // keeps this independent of the game's speed.
    if (now - _lastTransportButtonAt < kTransportButtonGuard) return;
    _lastTransportButtonAt = now;

    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const bool hasLocalInput = registry && registry->LocalInput();
    const bool nearWater = vehicles.IsNearWater();
    // Past this test the player has an input, is not mounted, and is near water or has a boat in
    // the slot. That is also what makes the registry safe to dereference in the boarding branch.
    if (!hasLocalInput || vehicles.IsLocalPlayerMounted() || !(nearWater || IsBoatInTransportSlot())) {
        // The server decides whether this spawns, leaves or gets off the bike.
        if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendBikeSpawnRequest();
        return;
    }
    if (nearWater) {
        registry->LocalInput()->StartBoatBoarding();
        return;
    }
    // Reached only with a boat in the slot and no water near, so neither boarding nor a bike
    // request applies.
    ShowNotification(NoticeText::Of("boat.to_water"));
}

bool MenuGameOnline::IsBoatInTransportSlot() {
    if (!InventoryUI::Instance) return false;
    const auto* equipment = InventoryUI::Instance->GetSlotListByType(SlotType::Equipment);
    // The slot id is used as an index, so the list must be longer than it: id 5 would need at
    // least six entries. A shorter list counts as no boat.
    if (!equipment || std::ssize(*equipment) <= InventoryUI::TransportEquipSlotId) return false;
    const SlotCanvas* transport = (*equipment)[InventoryUI::TransportEquipSlotId];
    return transport->item() && transport->item()->itemInfo.waterOnly;
}

// The shown kind is remembered only once its sprite was found. If the sprite is missing, the old
// icon stays and the next call tries again.
void MenuGameOnline::ShowTransportKind() {
    Image* icon = transportIcon.Get();
    if (!icon) return;
    const bool boat = IsBoatInTransportSlot();
    if (_transportShowsBoat == boat) return;
    if (const Asset<Sprite> sprite = Resources::Probe<Sprite>(boat ? "UI/Icons/Boat" : "UI/Icons/Bike")) {
        icon->SetSprite(sprite);
        _transportShowsBoat = boat;
    }
}

void MenuGameOnline::SpawnCompanion() {
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->SendCompanionSpawnRequest();
}

// The ammunition

void MenuGameOnline::SetAmmoText(std::string_view text) {
    _ammo.SetText(text);
}

void MenuGameOnline::SetAmmoMelee(bool melee) {
    _ammo.ShowMelee(melee);
}

void MenuGameOnline::SetAmmoFill(float fill) {
    _ammo.SetFill(fill);
}

void MenuGameOnline::SetAmmoLayers(std::span<const AmmoLayer> bottomFirst, int32_t capacity) {
    _ammo.SetLayers(bottomFirst, capacity);
}

void MenuGameOnline::HideAmmoLayers() {
    _ammo.HideLayers();
}

bool MenuGameOnline::HasAmmoHud() const {
    return _ammo.HasText();
}

// Takes the same joystick setting as UnusedAmmoLayout, so the two agree on which layout is in use.
// The reload text is refreshed after the switch, and only when the layers are shown.
void MenuGameOnline::ApplyAmmoHudLayout() {
    _ammo.ShowLayout(SettingsMenuUi::ShouldHideJoysticks());
    if (AttackUI* attack = AttackUI::Instance(); attack && _ammo.LayersShown()) attack->UpdateReloadText();
}

Object* MenuGameOnline::UnusedAmmoLayout() const {
    return _ammo.UnusedLayout(SettingsMenuUi::ShouldHideJoysticks());
}

}  // namespace cinder

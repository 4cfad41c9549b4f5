// The combat HUD's reloads: the requests, the reload bar and the ammunition read-out.

#include "client/combat/attack/attack_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/reload_ammo_picker.h"
#include "client/combat/attack/reload_audio_pool.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/log_text.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

// Starts reloads of the weapon in hand, animates the reload bar and draws the ammunition read-out.
// A reload passes the local checks, goes to the server as a message and starts the bar at once,
// without waiting for an answer. Starting, resetting and cancelling share one routine handle and
// the isReloading_1 flag, and a start always resets first. Every frame retries the message
// subscriptions until a connection exists, and draws the melee cooldown while no reload bar runs.
constexpr float kBareHandsReload = 1;
constexpr int32_t kIncendiary = 1;
constexpr int32_t kArmourPiercing = 2;

void Notify(std::string_view key) {
    Log::Info("[AttackUI] {}", LogText::T(key));
    Service<NotificationOutlet>().Say(key);
}

// Without an inventory or a name the count is 0, so callers can treat both as nothing carried.
int Carried(std::string_view ammoName) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    return inventory && !ammoName.empty() ? inventory->GetCarriedAmmoCount(ammoName) : 0;
}

}  // namespace

void AttackUI::Describe(TypeBuilder<AttackUI>& type) {
    type.Field("standartAttack", &AttackUI::standartAttack);
    type.Field("Perezaradka", &AttackUI::Perezaradka);
    type.Method("Perezaridka", &AttackUI::Perezaridka);
}

void AttackUI::OnCreate() {
    ClaimInstance(_instance, *this);
}

void AttackUI::OnStart() {
    TrySubscribe();
}

void AttackUI::TrySubscribe() {
    // A HUD may come up before the connection does; it then listens from the frame the connection appears.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // A filled list marks the work as done, which keeps the call from OnFrame cheap and the
    // handlers and reload buttons attached once.
    if (!client || !_subscriptions.empty()) return;
    ReloadAmmoPicker::AttachToReloadButtons();
    _subscriptions.push_back(client->OnPlayerDamage.Subscribe(*this, &AttackUI::OnPlayerDamageMsg));
    _subscriptions.push_back(client->OnPlayerDeath.Subscribe(*this, &AttackUI::OnPlayerDeathMsg));
    _subscriptions.push_back(client->OnPlayShootSound.Subscribe(*this, &AttackUI::OnPlayShootSoundMsg));
    _subscriptions.push_back(client->OnPlayReloadSound.Subscribe(*this, &AttackUI::OnPlayReloadSoundMsg));
    _subscriptions.push_back(client->OnStopReloadSound.Subscribe(*this, &AttackUI::OnStopReloadSoundMsg));
}

void AttackUI::OnDestroy() {
    if (ReloadAudioPool* pool = _reloadPool.Get()) pool->Dispose();
    _reloadSounds.clear();
    _subscriptions.clear();
    for (auto& [id, routine] : _shootVisuals) routine.Stop();
    _shootVisuals.clear();
    ReleaseInstance(_instance, *this);
}

void AttackUI::OnFrame() {
    TrySubscribe();
    // The bar and the melee cooldown write the same fill, so the cooldown waits until the bar has
    // ended.
    if (!_reloadRoutine.IsRunning()) RefreshMeleeCooldownUi();
}

// Reload requests -----------------------------------------------------------------------------------------------------

void AttackUI::SendReloadRequest(std::string_view preferredAmmo) {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->Send(ReloadWeaponRequestMsg{.ammoName = std::string(preferredAmmo)});
    }
}

// The first failing check decides, so at most one notice appears. A missing player and a fallen
// one are refused without a notice.
bool AttackUI::MayStartReload() {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* player = players ? players->LocalInput() : nullptr;
    if (!player) {
        Log::Warning("[AttackUI] LocalPlayer == null");
        return false;
    }
    // Neither the downed nor the dead reload; a bar would promise what the server will not do.
    if (players->IsLocalPlayerFallen()) return false;
    if (Service<VehicleOutlet>().IsLocalPlayerMounted() && !InventoryUI::IsEquippedWeaponUsableOnTransport()) {
        Notify("attack.no_reload_on_vehicle");
        return false;
    }
    // This flag belongs to the registry and is separate from isReloading_1, which tracks only the
    // bar.
    if (players->perezaradka) {
        Notify("attack.already_reloading");
        return false;
    }
    if (player->isTimerRunning) {
        Notify("attack.no_reload_while_placing");
        return false;
    }
    return true;
}

bool AttackUI::LoadsCarriedAmmo(SlotCanvas& slot, const ItemDef& def) {
    // The kind already in the magazine wins while any of it is carried, even if another kind
    // stands earlier in ammoNames.
    if (!slot.nameBoezopas.empty() && Carried(slot.nameBoezopas) > 0) return true;
    const auto carried = std::ranges::find_if(def.ammoNames, [](const std::string& key) { return Carried(key) > 0; });
    if (carried == def.ammoNames.end()) {
        Notify("attack.no_matching_ammo");
        return false;
    }
    // The order of ammoNames is the priority: with kinds A and B, none of A and 12 of B carried,
    // the slot takes B. Name and type change together because the read-out uses the name for the
    // carried count and the type for the suffix.
    slot.nameBoezopas = *carried;
    slot.typeBoezopas = AmmoTypeOf(*carried);
    return true;
}

void AttackUI::PerezaridkaInternal(std::string preferredAmmo) {
    if (WeaponInHand::InfiniteAmmo() || !MayStartReload()) return;
    SlotCanvas* slot = WeaponInHand::Slot();
    if (!slot) {
        Log::Warning("[AttackUI] нет слота амуниции 4");
        return;
    }
    const ItemScriptblObjectsOnline* weapon = slot->item().get();
    // An empty slot still sends a request, with no ammunition named, and runs the bar for one
    // second.
    if (!weapon) {
        SendReloadRequest({});
        StartReloadVisual(kBareHandsReload);
        return;
    }
    const ItemDef& def = weapon->itemInfo;
    // Lets a full magazine reload when another kind is asked for. With 30 of 30 rounds of A
    // loaded, asking for B goes on, while asking for A, or for nothing, ends in the full notice
    // below.
    const bool switching = !preferredAmmo.empty() && def.dist_damage && slot->slotFmmunitionSafety > 0 &&
                           slot->nameBoezopas != preferredAmmo;
    if (slot->slotFmmunitionSafety >= def.cartridges && !switching) {
        Notify("attack.magazine_full");
        return;
    }
    if (def.dist_damage && !preferredAmmo.empty()) {
        // A kind asked for by name has no fallback: if none of it is carried, the reload ends here
        // rather than taking another kind.
        if (Carried(preferredAmmo) <= 0) {
            Notify("attack.no_matching_ammo");
            return;
        }
        SendReloadRequest(preferredAmmo);
        StartReloadVisual(def.time_perezaridka);
        return;
    }
    if (def.dist_damage && !LoadsCarriedAmmo(*slot, def)) return;
    SendReloadRequest({});
    StartReloadVisual(def.time_perezaridka);
}

std::vector<std::tuple<std::string, int, bool>> AttackUI::GetAvailableAmmoForWeapon() const {
    std::vector<std::tuple<std::string, int, bool>> choices;
    const SlotCanvas* slot = WeaponInHand::Slot();
    const ItemScriptblObjectsOnline* weapon = slot ? slot->item().get() : nullptr;
    if (!weapon || !weapon->itemInfo.dist_damage) return choices;
    for (const std::string& key : weapon->itemInfo.ammoNames) {
        if (key.empty()) continue;
        const int count = Carried(key);
        // The loaded kind is listed even when none is carried, as a count of 0 marked loaded;
        // other kinds need at least one carried.
        const bool loaded = slot->slotFmmunitionSafety >= 1 && key == slot->nameBoezopas;
        if (count >= 1 || loaded) choices.emplace_back(key, count, loaded);
    }
    return choices;
}

int32_t AttackUI::AmmoTypeOf(std::string_view ammoName) {
    const ItemAsset item = FindItem(ammoName);
    // An unknown item gives 0, which matches neither special type, so the read-out adds no suffix.
    return item ? item->itemInfo.tipBoezopas : 0;
}

// The reload bar ------------------------------------------------------------------------------------------------------

void AttackUI::StartReloadVisual(float totalReloadTime) {
    StartReloadVisual(totalReloadTime, Time::RealNow());
}

void AttackUI::StartReloadVisual(float totalReloadTime, double start) {
    // The reset has to come first: it stops the former routine and clears isReloading_1, without
    // which the new routine would return at its first line.
    ResetReloadBar();
    _reloadRoutine = StartRoutine(CurPerezaradkaBarCyr(totalReloadTime, start));
}

Routine AttackUI::CurPerezaradkaBarCyr(float total, double start) {
    if (isReloading_1) co_return;
    isReloading_1 = true;
    // A time of zero or less becomes one second, so the bar still shows instead of ending on its
    // first step.
    if (total <= 0) total = 1;
    while (true) {
        // The HUD is looked up anew on each step, as it may come or go between frames; the timing
        // runs on without it.
        MenuGameOnline* hud = MenuGameOnline::Instance.Get();
        const double now = Time::RealNow();
        // With start 10 and total 2, the fill is 0.25 at 10.5 and 1 from 12 on. A start in the
        // past makes the bar begin partly filled.
        if (now >= start + total) {
            if (hud) hud->SetAmmoFill(1);
            _reloadRoutine = {};
            isReloading_1 = false;
            co_return;
        }
        // Clearing the flag from outside also ends the bar, at its next step and without filling
        // it.
        if (!isReloading_1) co_return;
        if (hud) hud->SetAmmoFill(static_cast<float>((now - start) / total));
        co_await NextFrame();
    }
}

void AttackUI::ResetReloadBar() {
    _reloadRoutine.Stop();
    _reloadRoutine = {};
    isReloading_1 = false;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->SetAmmoFill(0);
    // This may replace the zero fill just set: a gun with 15 of 30 rounds of one kind goes to 0.5
    // until a new bar starts.
    UpdateReloadText();
}

// Works on this client only and sends no message: besides the bar it ends the local player's
// reload pose and sound.
void AttackUI::CancelReloadVisual() {
    ResetReloadBar();
    if (PlayerView* view = ResolveShootPlayerView(LocalConnId())) view->EndReloadPose();
    StopReloadSound(LocalConnId());
}

// The ammunition read-out ---------------------------------------------------------------------------------------------

void AttackUI::UpdateReloadText() {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) {
        Log::Warning("[AttackUI] InventoryUI.Instance == null, не могу обновить текст перезарядки");
        return;
    }
    // The list must be longer than kSlot before it is indexed below.
    if (inventory->EquipmentSlots().size() <= WeaponInHand::kSlot) {
        Log::Warning("[AttackUI] slotsAmynitions.Count = {}, а нужен индекс 4", inventory->EquipmentSlots().size());
        return;
    }
    const SlotCanvas* slot = inventory->EquipmentSlots()[WeaponInHand::kSlot];
    const ItemScriptblObjectsOnline* weapon = slot ? slot->item().get() : nullptr;
    // Bare hands and melee weapons have no magazine to show and get the cooldown display instead.
    if (!weapon || !weapon->itemInfo.dist_damage) {
        RefreshMeleeCooldownUi();
        return;
    }
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) return;
    // Undoes the melee mode that RefreshMeleeCooldownUi sets, for both the endless and the counted
    // read-out.
    hud->SetAmmoMelee(false);
    if (WeaponInHand::InfiniteAmmo()) {
        hud->SetAmmoText("∞ / ∞");
        hud->SetAmmoFill(1);
        return;
    }
    const int32_t capacity = weapon->itemInfo.cartridges;
    const std::string suffix = slot->typeBoezopas == kIncendiary       ? L::T("attack.ammo_type_incendiary")
                               : slot->typeBoezopas == kArmourPiercing ? L::T("attack.ammo_type_armor_piercing")
                                                                       : std::string();
    // With 12 rounds in a magazine of 30 and 90 more carried, this reads "12/30 (90)", followed by
    // the suffix if there is one.
    hud->SetAmmoText(fmt::format("{}/{} ({}){}", slot->slotFmmunitionSafety, capacity,
                                 inventory->GetCarriedAmmoCount(slot->nameBoezopas), suffix));
    const auto layers = MagazineLayers::TopFirst(slot->slotFmmunitionSafety, slot->nameBoezopas, slot->ammoUnder);
    if (layers.size() >= 2) {
        // The layers arrive top first and the HUD is given them bottom first, so the loop counts
        // down. It tests the index before lowering it, so three layers are visited as 2, 1, 0 and
        // the unsigned index never wraps within the body.
        std::vector<AmmoLayer> bottomFirst;
        bottomFirst.reserve(layers.size());
        // The slot holds the type of the top layer, the one fired next.
        for (size_t i = layers.size(); i-- > 0;) {
            bottomFirst.push_back(
                {.count = layers[i].count, .type = i == 0 ? slot->typeBoezopas : AmmoTypeOf(layers[i].name)});
        }
        hud->SetAmmoLayers(bottomFirst, capacity);
        return;
    }
    // Layers drawn for an earlier mixed magazine would otherwise stay over the plain fill.
    hud->HideAmmoLayers();
    // A weapon without a magazine shows it empty rather than dividing by nothing.
    hud->SetAmmoFill(capacity > 0 ? static_cast<float>(slot->slotFmmunitionSafety) / static_cast<float>(capacity) : 0);
}

void AttackUI::RefreshMeleeCooldownUi() {
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud || !hud->HasAmmoHud()) return;
    const SlotCanvas* slot = WeaponInHand::Slot();
    if (!slot) return;
    const ItemScriptblObjectsOnline* weapon = slot->item().get();
    // OnFrame calls this all the time, so without this return the cooldown would overwrite a gun's
    // round count.
    if (weapon && weapon->itemInfo.dist_damage) return;
    const AttackButtonHandler* attack = AttackButtonHandler::Instance.Get();
    hud->SetAmmoMelee(true);
    // Without an attack handler the weapon counts as ready: "1/1" and a full bar.
    hud->SetAmmoText(!attack || attack->IsAttackReady() ? "1/1" : "0/1");
    hud->SetAmmoFill(attack ? attack->AttackCooldownProgress() : 1);
}
}  // namespace cinder

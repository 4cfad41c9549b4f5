#include "client/combat/attack/attack_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/reload_ammo_picker.h"
#include "client/combat/attack/reload_audio_pool.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/game_audio.h"
#include "client/shell/audio/sfx_limiter.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/log_text.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "shared/catalogs/items/magazine_layers.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

constexpr float kBareHandsReload = 1;
constexpr float kSoundShare = 0.2f;
constexpr double kShootPose = 0.12;
constexpr int32_t kIncendiary = 1;
constexpr int32_t kArmourPiercing = 2;

void Notify(std::string_view key) {
    Log::Info("[AttackUI] {}", LogText::T(key));
    Service<NotificationOutlet>().ShowNotification(L::T(key));
}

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
    if (_instance && _instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    _instance = *this;
}

void AttackUI::OnStart() {
    TrySubscribe();
}

void AttackUI::TrySubscribe() {
    // A HUD may come up before the connection does; it then listens from the frame the connection appears.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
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
    if (_instance.Get() == this) _instance = nullptr;
}

void AttackUI::OnFrame() {
    TrySubscribe();
    if (!_reloadRoutine.IsRunning()) RefreshMeleeCooldownUi();
}

// Reload requests -----------------------------------------------------------------------------------------------------

void AttackUI::SendReloadRequest(std::string_view preferredAmmo) {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->Send(ReloadWeaponRequestMsg{.ammoName = std::string(preferredAmmo)});
    }
}

void AttackUI::PerezaridkaInternal(std::string preferredAmmo) {
    if (WeaponInHand::InfiniteAmmo()) return;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* player = players ? players->LocalInput() : nullptr;
    if (!player) {
        Log::Warning("[AttackUI] LocalPlayer == null");
        return;
    }
    // Neither the downed nor the dead reload; a bar would promise what the server will not do.
    if (players->IsLocalPlayerFallen()) return;
    if (Service<VehicleOutlet>().IsLocalPlayerMounted() && !InventoryUI::IsEquippedWeaponUsableOnTransport()) {
        Notify("attack.no_reload_on_vehicle");
        return;
    }
    if (players->perezaradka) {
        Notify("attack.already_reloading");
        return;
    }
    if (player->isTimerRunning) {
        Notify("attack.no_reload_while_placing");
        return;
    }
    SlotCanvas* slot = WeaponInHand::Slot();
    if (!slot) {
        Log::Warning("[AttackUI] нет слота амуниции 4");
        return;
    }
    const ItemScriptblObjectsOnline* weapon = slot->item().get();
    if (!weapon) {
        SendReloadRequest({});
        StartReloadVisual(kBareHandsReload);
        return;
    }
    const ItemDef& def = weapon->itemInfo;
    const bool switching = !preferredAmmo.empty() && def.dist_damage && slot->slotFmmunitionSafety > 0 &&
                           slot->nameBoezopas != preferredAmmo;
    if (slot->slotFmmunitionSafety >= def.cartridges && !switching) {
        Notify("attack.magazine_full");
        return;
    }
    if (def.dist_damage && !preferredAmmo.empty()) {
        if (Carried(preferredAmmo) <= 0) {
            Notify("attack.no_matching_ammo");
            return;
        }
        SendReloadRequest(preferredAmmo);
        StartReloadVisual(def.time_perezaridka);
        return;
    }
    if (def.dist_damage && (slot->nameBoezopas.empty() || Carried(slot->nameBoezopas) <= 0)) {
        const auto carried =
            std::ranges::find_if(def.ammoNames, [](const std::string& key) { return Carried(key) > 0; });
        if (carried == def.ammoNames.end()) {
            Notify("attack.no_matching_ammo");
            return;
        }
        slot->nameBoezopas = *carried;
        slot->typeBoezopas = AmmoTypeOf(*carried);
    }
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
        const bool loaded = slot->slotFmmunitionSafety >= 1 && key == slot->nameBoezopas;
        if (count >= 1 || loaded) choices.emplace_back(key, count, loaded);
    }
    return choices;
}

int32_t AttackUI::AmmoTypeOf(std::string_view ammoName) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return 0;
    const ItemAsset item = client->GetItem(ammoName);
    return item ? item->itemInfo.tipBoezopas : 0;
}

// The reload bar ------------------------------------------------------------------------------------------------------

void AttackUI::StartReloadVisual(float totalReloadTime) {
    StartReloadVisual(totalReloadTime, Time::RealNow());
}

void AttackUI::StartReloadVisual(float totalReloadTime, double start) {
    ResetReloadBar();
    _reloadRoutine = StartRoutine(CurPerezaradkaBarCyr(totalReloadTime, start));
}

Routine AttackUI::CurPerezaradkaBarCyr(float total, double start) {
    if (isReloading_1) co_return;
    isReloading_1 = true;
    if (total <= 0) total = 1;
    while (true) {
        MenuGameOnline* hud = MenuGameOnline::Instance.Get();
        const double now = Time::RealNow();
        if (now >= start + total) {
            if (hud) hud->SetAmmoFill(1);
            _reloadRoutine = {};
            isReloading_1 = false;
            co_return;
        }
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
    UpdateReloadText();
}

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
    if (inventory->EquipmentSlots().size() <= WeaponInHand::kSlot) {
        Log::Warning("[AttackUI] slotsAmynitions.Count = {}, а нужен индекс 4", inventory->EquipmentSlots().size());
        return;
    }
    const SlotCanvas* slot = inventory->EquipmentSlots()[WeaponInHand::kSlot];
    const ItemScriptblObjectsOnline* weapon = slot ? slot->item().get() : nullptr;
    if (!weapon || !weapon->itemInfo.dist_damage) {
        RefreshMeleeCooldownUi();
        return;
    }
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    if (!hud) return;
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
    hud->SetAmmoText(fmt::format("{}/{} ({}){}", slot->slotFmmunitionSafety, capacity,
                                 inventory->GetCarriedAmmoCount(slot->nameBoezopas), suffix));
    const auto layers = MagazineLayers::TopFirst(slot->slotFmmunitionSafety, slot->nameBoezopas, slot->ammoUnder);
    if (layers.size() >= 2) {
        std::vector<AmmoLayer> bottomFirst;
        bottomFirst.reserve(layers.size());
        for (size_t i = layers.size(); i-- > 0;) {
            const bool first = bottomFirst.empty();
            bottomFirst.push_back(
                {.count = layers[i].count, .type = first ? slot->typeBoezopas : AmmoTypeOf(layers[i].name)});
        }
        hud->SetAmmoLayers(bottomFirst, capacity);
        return;
    }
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
    if (weapon && weapon->itemInfo.dist_damage) return;
    const AttackButtonHandler* attack = AttackButtonHandler::Instance.Get();
    hud->SetAmmoMelee(true);
    hud->SetAmmoText(!attack || attack->IsAttackReady() ? "1/1" : "0/1");
    hud->SetAmmoFill(attack ? attack->AttackCooldownProgress() : 1);
}

// Players' shots, reloads, hits and death -----------------------------------------------------------------------------

int32_t AttackUI::LocalConnId() {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerView* view = players ? players->LocalView() : nullptr;
    return view ? view->ConnId() : 0;
}

PlayerView* AttackUI::ResolveShootPlayerView(int32_t connectionId) {
    const auto& views = PlayerView::ById();
    if (const auto found = views.find(connectionId); found != views.end() && found->second) return found->second.Get();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerView* local = players ? players->LocalView() : nullptr;
    return local && local->ConnId() == connectionId ? local : nullptr;
}

Object* AttackUI::ResolveSoundAnchor(int32_t connectionId) const {
    if (PlayerView* view = ResolveShootPlayerView(connectionId)) return &view->Owner();
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    return input ? &input->Owner() : nullptr;
}

void AttackUI::OnPlayShootSoundMsg(const PlayShootSoundMsg& msg) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    if (!input) return;
    PlayShootAnimation(msg.conn);
    const bool own = msg.conn == LocalConnId();
    PlayShootSound(msg.nameItem, input->Owner().Position2D(),
                   own ? SfxLimiter::kOwnShotPriority : SfxLimiter::kPlayerShotPriority);
}

void AttackUI::PlayShootAnimation(int32_t connectionId) {
    Ref<PlayerView> view = ResolveShootPlayerView(connectionId);
    if (!view) return;
    const int32_t id = view->ConnId();
    if (auto running = _shootVisuals.find(id); running != _shootVisuals.end()) running->second.Stop();
    view->SetShootVisualActive(true);
    _shootVisuals[id] = StartRoutine([this, view, id]() -> Routine {
        co_await Delay(kShootPose);
        if (view) view->SetShootVisualActive(false);
        _shootVisuals.erase(id);
    });
}

void AttackUI::PlayShootSound(std::string_view nameItem, Vec2 position, int priority) {
    const float saved = SfxVolume::SavedVolume();
    if (!nameItem.empty()) {
        const TcpGameClient* client = TcpGameClient::Instatnce.Get();
        const ItemAsset item = client ? client->GetItem(nameItem) : ItemAsset();
        if (item) {
            if (Asset<AudioClip> clip = item->audioClip.Get()) {
                SfxLimiter::Play(clip, position, saved * kSoundShare, priority);
                return;
            }
            if (!item->itemInfo.dist_damage) return;
        }
    }
    const GameAudio* table = GameAudio::Instance.Get();
    if (const GameSoundEntry* entry = table ? table->TryGet(GameSoundId::StandartAttack) : nullptr) {
        SfxLimiter::Play(entry->clip, position, entry->volume * kSoundShare * saved, priority);
    } else if (standartAttack) {
        SfxLimiter::Play(standartAttack, position, saved * kSoundShare, priority);
    }
}

void AttackUI::OnPlayReloadSoundMsg(const PlayReloadSoundMsg& msg) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const int64_t rtt = client ? client->LastPingRttMs() : 0;
    const double allowance =
        rtt < 1 ? 0.0 : std::min(static_cast<double>(rtt) * 0.0005, std::max(0.0, static_cast<double>(msg.reloadTime)));
    const double start = Time::RealNow() - allowance;
    if (PlayerView* view = ResolveShootPlayerView(msg.conn)) view->BeginReloadPose(msg.nameItem, msg.reloadTime, start);
    Object* anchor = ResolveSoundAnchor(msg.conn);
    PlayPerezaradka(msg.conn, msg.nameItem, anchor ? anchor->Position2D() : Vec2(0, 0), anchor);
    if (msg.conn == LocalConnId() && msg.reloadTime > 0) StartReloadVisual(msg.reloadTime, start);
}

void AttackUI::OnStopReloadSoundMsg(const PlayReloadSoundMsg& msg) {
    if (PlayerView* view = ResolveShootPlayerView(msg.conn)) view->EndReloadPose();
    if (msg.conn == LocalConnId()) ResetReloadBar();
    StopReloadSound(msg.conn);
}

void AttackUI::PlayPerezaradka(int32_t connectionId, std::string_view nameItem, Vec2 position, Object* followTarget) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const float saved = SfxVolume::SavedVolume();
    const ItemAsset item = client ? client->GetItem(nameItem) : ItemAsset();
    if (Asset<AudioClip> clip = item ? item->audioClip_2.Get() : nullptr) {
        return PlayReloadClip(connectionId, clip, followTarget, position, saved * kSoundShare);
    }
    const GameSoundEntry* entry = GameAudio::Instance ? GameAudio::Instance->TryGet(GameSoundId::Perezaradka) : nullptr;
    if (entry && entry->clip) {
        return PlayReloadClip(connectionId, entry->clip, followTarget, position,
                              std::clamp(entry->volume * kSoundShare * saved, 0.0f, 1.0f));
    }
    PlayReloadClip(connectionId, Perezaradka, followTarget, position, saved * kSoundShare);
}

void AttackUI::PlayReloadClip(int32_t connectionId, const Asset<AudioClip>& clip, Object* followTarget, Vec2 position,
                              float volume) {
    if (!clip) return;
    StopReloadSound(connectionId);
    if (!_reloadPool) {
        Object& holder = Object::Create("ReloadAudioPool");
        if (Owner().GetScene() == &Scenes::Persistent()) holder.MakePersistent();
        ReloadAudioPool& pool = holder.Add<ReloadAudioPool>();
        pool.Returned = [this](const Object* voice) { OnReloadVoiceReturned(voice); };
        _reloadPool = pool;
    }
    Object& voice = _reloadPool->Play(clip, followTarget, Vec3(position, 0), volume);
    if (connectionId != 0) _reloadSounds[connectionId] = {.voice = voice, .identity = &voice};
}

void AttackUI::StopReloadSound(int32_t connectionId) {
    if (connectionId == 0) return;
    const auto found = _reloadSounds.find(connectionId);
    if (found == _reloadSounds.end()) return;
    const Ref<Object> voice = found->second.voice;
    _reloadSounds.erase(found);
    if (voice && _reloadPool) _reloadPool->Release(*voice);
}

void AttackUI::OnReloadVoiceReturned(const Object* voice) {
    const auto found =
        std::ranges::find_if(_reloadSounds, [voice](const auto& entry) { return entry.second.identity == voice; });
    if (found != _reloadSounds.end()) _reloadSounds.erase(found);
}

void AttackUI::CloseBlockingUiOnDamage() {
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->CloseInventoryForCombat();
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->CloseJournalForCombat();
}

void AttackUI::OnPlayerDamageMsg(const PlayerDamageMsg& msg) {
    local_Damage(msg.damage);
}

void AttackUI::local_Damage(int32_t /*damage*/) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = players ? players->LocalInput() : nullptr;
    if (!input) return;
    CloseBlockingUiOnDamage();
    if (!input->myCoroutine.IsRunning()) return;
    // The routine cleans up its own pose, sound and panel as it stops.
    input->myCoroutine.Stop();
    input->myCoroutine = {};
    PlayerInputClient::SetLootAnim(input->anim.Get(), false);
    input->isTimerRunning = false;
    input->EndWorldActionUI();
    Service<BuildingOutlet>().CancelPlacement();
    Service<NotificationOutlet>().ShowNotification(L::T("attack.action_blocked_attacked"));
}

void AttackUI::OnPlayerDeathMsg(const PlayerDeathMsg& msg) {
    // The owner's state that the server sent before the death may still wait in the registry's queue; the loss is
    // counted from it.
    if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->RunQueuedActions();
    TrgDeatch_1(msg.nameDeatch, msg.lostItems, msg.savedByItemSaver);
}

void AttackUI::TrgDeatch_1(std::string_view nameDeatch, const std::optional<std::vector<std::string>>& lostItems,
                           bool savedByItemSaver) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return;
    const bool duelLoss = Service<ModesOutlet>().ConsumeRecentLocalDuelLoss();
    const bool lostNothing = duelLoss || savedByItemSaver;
    int32_t lostExperience = lostNothing ? 0 : static_cast<int32_t>(static_cast<float>(players->Experience()) * 0.05f);
    // Until the player respawns, the server tells his death again after every reconnect. It took the experience
    // once, and the bar it has sent since is the smaller one: the panel keeps the loss it told first.
    if (const std::optional<int32_t> told = DeathUi::ShownLoss()) lostExperience = *told;
    std::string items;
    std::string logged;
    std::string_view reason;
    if (lostItems && !lostItems->empty()) {
        // The server names each item by its key; the player reads the catalog's name in his language.
        for (const std::string& key : *lostItems) {
            if (!items.empty()) items += '\n';
            if (!logged.empty()) logged += ", ";
            const ItemAsset item = ClientItemsBootstrap::GetItemByName(key);
            items += ItemNaming::GetDisplayName(item, key);
            logged += item ? LogText::ItemName({.itemName = item->itemName,
                                                .itemNameTranslations = item->itemInfo.itemNameTranslations})
                           : key;
        }
        reason = "attack.items_lost_pvp";
    } else if (savedByItemSaver) {
        reason = lostItems ? "attack.items_saved_by_rescuer" : "attack.exp_saved_by_rescuer_safe";
    } else if (!lostItems || duelLoss) {
        reason = "attack.items_kept_safe";
    } else {
        reason = "attack.nothing_to_lose_pvp";
    }
    const std::string reasonText = L::T(reason);
    if (items.empty()) {
        Log::Info("[AttackUI] Killed by {}: {} experience lost, no items lost ({})", LogText::CreatureName(nameDeatch),
                  lostExperience, LogText::T(reason));
    } else {
        Log::Info("[AttackUI] Killed by {}: {} experience lost, items lost: {} ({})", LogText::CreatureName(nameDeatch),
                  lostExperience, logged, LogText::T(reason));
    }
    if (DeathUi* death = DeathUi::Instance.Get()) {
        death->deatch_paneL(lostExperience, nameDeatch, items, !items.empty(), reasonText);
    }
}

}  // namespace cinder

// The player tables: snapshots and deltas of every player, the public caches, and the views made from them.

#include <set>
#include <vector>

#include "base/text.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/companions/companion_client_registry.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// Views --------------------------------------------------------------------------------------------------------------

std::string_view PlayerClientRegistry::TemplateFor(const PlayerStateNet& s) const {
    // A missing name becomes an empty view, which LoadPlayerPrefab answers with the default
    // prefab. The view points into the entry, so it must not outlive it.
    return s.viewPrefabName ? std::string_view(*s.viewPrefabName) : std::string_view();
}

// The default prefab stands in for a blank name as well as for a name that could not be loaded.
Asset<Template> PlayerClientRegistry::ResolveTemplate(const PlayerStateNet& s) {
    Asset<Template> found = LoadPlayerPrefab(TemplateFor(s));
    return found ? found : defaultPlayerViewPrefab;
}

Asset<Template> PlayerClientRegistry::LoadPlayerPrefab(std::string_view name) {
    if (IsBlank(name)) return defaultPlayerViewPrefab;
    if (const auto cached = _prefabCache.find(name); cached != _prefabCache.end()) return cached->second;
    Asset<Template> loaded = Resources::Probe<Template>(prefabResourcePath + "/" + std::string(name));
    // The result is stored even when nothing was found, so a missing prefab is probed once per
    // name. ResolveTemplate then swaps the empty result for the default on each call.
    _prefabCache.emplace(std::string(name), loaded);
    return loaded;
}

Object* PlayerClientRegistry::ParentFor(const PlayerStateNet&) const {
    Object* root = viewsRoot.Get();
    // The root only serves as parent while it belongs to the active scene; otherwise the answer is
    // null, as it is without a root.
    return root && root->GetScene() == &Scenes::Active() ? root : nullptr;
}

void PlayerClientRegistry::OnCreated(PlayerView& view, const PlayerStateNet& s) {
    if (AudioListener* listener = view.Owner().FindInChildren<AudioListener>(Include::Inactive)) {
        listener->SetEnabled(false);
    }
    std::string displayName;
    // Public info may not have arrived yet. The name is then empty and player 7's object is called
    // "Player_Unknown_#7"; ApplyCachedPublicToView or a later info message fills in the view.
    if (const auto info = _publicInfo.find(s.connectionId); info != _publicInfo.end()) {
        displayName = info->second.displayName.value_or("");
    }
    view.Init(s.connectionId, displayName);
    view.Owner().SetName(fmt::format("Player_{}_#{}", displayName.empty() ? "Unknown" : displayName, s.connectionId));
}

// Tries the sources in order: the local nickname for the local view, the cached display name, and
// last whatever the view's label shows. An empty name counts as absent and falls through to the
// next source.
std::string PlayerClientRegistry::NameOf(const PlayerView& view) const {
    if (&view == _localView.Get() && !nickName.empty()) return nickName;
    if (const auto info = _publicInfo.find(view.ConnId()); info != _publicInfo.end()) {
        if (const std::string& name = info->second.displayName.value_or(""); !name.empty()) return name;
    }
    return view.nameText ? std::string(view.nameText->Text()) : "";
}

// Lets go of what refers to the departing view: its seat on a bike and, if it is the local
// player's, the _localView pointer.
void PlayerClientRegistry::OnRemoving(int32_t id, PlayerView& view) {
    Service<VehicleOutlet>().DetachRiderFromAnyBike(id);
    if (_localView == &view) _localView = nullptr;
}

// Snapshots and deltas -----------------------------------------------------------------------------------------------

void PlayerClientRegistry::HandlePlayerFullSnapshot(const PlayerFullSnapshotMsg& msg) {
    _hasWorldSnapshot = true;
    // A message without a list wipes the tables and the local connection id. A list that is
    // present but empty goes on below and only removes the views.
    if (!msg.items) {
        ClearAll();
        TryFinishLoading();
        return;
    }
    // Hidden marks are server times, so they lose their meaning when the clock jumps. If the
    // server's time fell from 500 to 3, a mark at 500 would block that player's delta entries
    // until the time climbed past it again.
    if (_clock.Sample(Time::RealNow(), msg.serverTime)) _hiddenAtServerTime.clear();

    std::set<int32_t> listed;
    for (const PlayerStateNet& entry : *msg.items) listed.insert(entry.connectionId);
    // Ids are gathered first because RemoveView changes the table that this loop is walking.
    std::vector<int32_t> leaving;
    for (const auto& [id, view] : Views()) {
        if (!view || !listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) RemoveView(id);

    for (const PlayerStateNet& entry : *msg.items) {
        // A listed player who is not alive has no view either. Unlike a delta, a full snapshot
        // leaves no hidden mark here.
        if (!entry.alive) {
            RemoveView(entry.connectionId);
            continue;
        }
        ApplyEntry(entry, msg.serverTime, true);
    }
    TryFinishLoading();
}

// Applies changes only: players who are not in the list keep their views. The clock sample is
// taken even when the message carries no list.
void PlayerClientRegistry::HandlePlayerDelta(const PlayerDeltaMsg& msg) {
    if (_clock.Sample(Time::RealNow(), msg.serverTime)) _hiddenAtServerTime.clear();
    if (!msg.items) return;
    _hasWorldSnapshot = true;

    for (const PlayerStateNet& entry : *msg.items) {
        const int32_t id = entry.connectionId;
        if (!entry.alive) {
            RemoveView(id);
            // Keeps the latest time at which the player was reported gone. With a mark at 12.0, a
            // late message from 11.5 leaves it at 12.0.
            auto [mark, added] = _hiddenAtServerTime.try_emplace(id, msg.serverTime);
            if (!added && mark->second < msg.serverTime) mark->second = msg.serverTime;
            continue;
        }
        if (const auto mark = _hiddenAtServerTime.find(id); mark != _hiddenAtServerTime.end()) {
            // An entry from before the player was reported gone is stale.
            if (mark->second >= msg.serverTime) continue;
            // A newer entry brings the player back: with a mark at 12.0, an entry from 12.0 is
            // skipped, while one from 12.1 drops the mark and is applied.
            _hiddenAtServerTime.erase(mark);
        }
        ApplyEntry(entry, msg.serverTime, false);
    }
    TryFinishLoading();
}

// Both message handlers end here for a living player: find or create the view, bind it if it is
// the local player's, then apply position and looks. Only full snapshots ask for the rider's
// overhead info to be refreshed.
void PlayerClientRegistry::ApplyEntry(const PlayerStateNet& entry, double serverTime, bool refreshRider) {
    bool created = false;
    PlayerView* view = UpsertGetView(entry, created);
    if (!view) return;
    // Binding runs scene and local start-up code that could destroy the view. The Ref reveals
    // that, where the raw pointer would dangle.
    const Ref<PlayerView> alive(view);
    BindLocalIfNeeded(entry, *view);
    if (!alive) return;
    // The position is stamped in local time, converted with the offset that the handler has just
    // sampled.
    view->ApplyFromServer({entry.x, entry.y}, ServerToLocal(serverTime));
    view->ApplyVisual(entry);
    auto& vehicles = Service<VehicleOutlet>();
    if (refreshRider) vehicles.RefreshRiderOverheadInfo(entry.connectionId);
    // Public records and vehicle occupants can arrive before the player's view does. A new view
    // therefore catches up from the caches, and the vehicles try again to seat occupants whose
    // view was missing.
    if (created) {
        ApplyCachedPublicToView(entry.connectionId, view);
        vehicles.RetryAttachVisibleOccupants();
    }
    if (const auto light = _lightCache.find(entry.connectionId); light != _lightCache.end() && alive) {
        view->SetLightMode(static_cast<LightMode>(light->second));
    }
}

// Does nothing until a positive local id is known. The full binding runs only when _localView
// points elsewhere, so repeated entries for a bound player just set the local flag again.
void PlayerClientRegistry::BindLocalIfNeeded(const PlayerStateNet& s, PlayerView& view) {
    if (LocalConnectionId <= 0) return;
    const bool isLocal = s.connectionId == LocalConnectionId;
    if (isLocal && _localView != &view) {
        // StartDefenseSpectator clears _localView, so the next entry for the local player lands
        // here and ends spectating. Stopping comes first because it reassigns _localView and the
        // camera itself.
        if (_defenseSpectator) StopDefenseSpectator();
        _localView = &view;
        // If another registry is the current instance, it must point to the same view as this one.
        if (PlayerClientRegistry* current = Instance.Get(); current && current != this) current->_localView = &view;
        RebindSceneRuntime();
        StartRoutine(RebindSceneRuntimeDelayed());
        // Replaces the name given at creation, which came from public info and may have been
        // empty. The nickname is used only once the owner state has arrived.
        if (_hasOwnerCore) view.Init(LocalConnectionId, nickName);
        view.SetLocal(true);
        view.StartLocalSystems();
        return;
    }
    view.SetLocal(isLocal);
}

// Shows whatever the caches hold for this player and leaves the rest of the view as it was. The
// bar colour is updated last, after the records it may depend on.
void PlayerClientRegistry::ApplyCachedPublicToView(int32_t id, PlayerView* view) {
    if (!view) return;
    if (const auto info = _publicInfo.find(id); info != _publicInfo.end()) view->ApplyPublicInfo(info->second);
    if (const auto vitals = _publicVitals.find(id); vitals != _publicVitals.end()) {
        view->ApplyPublicVitals(vitals->second);
    }
    if (const auto look = _publicAppearance.find(id); look != _publicAppearance.end()) {
        view->ApplyPublicAppearance(look->second);
    }
    view->UpdateHealthBarColor();
}

// Drops the views, the caches and the pointers into them but keeps LocalConnectionId, so the local
// player can be bound again from the next entry. ClearAll also zeroes the id, after which
// BindLocalIfNeeded binds nobody until a new one is set.
void PlayerClientRegistry::ResetTables() {
    Clear();
    _publicInfo.clear();
    _publicVitals.clear();
    _publicAppearance.clear();
    _lightCache.clear();
    _hiddenAtServerTime.clear();
    blTarget = nullptr;
    distance_bl = 0;
    _localView = nullptr;
    ResetLoadFlags();
}

void PlayerClientRegistry::ClearAll() {
    ResetTables();
    LocalConnectionId = 0;
}

// Public caches ------------------------------------------------------------------------------------------------------

namespace {

/// Empties `cache`, files the records by id (a later duplicate wins), and shows each on its player's live view.
template <class Record, class Apply>
void ReplaceCache(std::map<int32_t, Record>& cache, const std::optional<std::vector<Record>>& items,
                  const PlayerClientRegistry& registry, Apply apply) {
    cache.clear();
    // Without a list the cache stays empty. Views that have no record in it are not touched and
    // keep what they last showed.
    if (items) {
        for (const Record& record : *items) cache.insert_or_assign(record.connectionId, record);
    }
    registry.ForEachView([&](int32_t id, PlayerView& view) {
        if (const auto found = cache.find(id); found != cache.end()) apply(view, found->second);
    });
}

}  // namespace

void PlayerClientRegistry::HandlePublicInfoSnapshot(const PlayerPublicInfoSnapshotMsg& msg) {
    ReplaceCache(_publicInfo, msg.items, *this, [](PlayerView& view, const auto& r) { view.ApplyPublicInfo(r); });
    RepaintAllHealthBars();
}

void PlayerClientRegistry::HandlePublicInfoDelta(const PlayerPublicInfoDeltaMsg& msg) {
    if (!msg.items) return;
    for (const PlayerPublicInfoState& record : *msg.items) {
        _publicInfo.insert_or_assign(record.connectionId, record);
        // The local player's own record also updates the registry's group and clan, and the social
        // outlet is told the clan name. A record without a clan name clears it.
        if (record.connectionId == LocalConnectionId) {
            groupId = record.groupId;
            clan_name = record.clan_name.value_or("");
            Service<SocialOutlet>().SetCurrentClanName(clan_name);
        }
        // The record is cached whether or not a view exists; a view created later picks it up in
        // ApplyCachedPublicToView.
        if (PlayerView* view = Find(record.connectionId)) view->ApplyPublicInfo(record);
    }
    // Runs once after the loop, because a change to the local group or clan midway can affect bars
    // that were handled earlier.
    RepaintAllHealthBars();
}

void PlayerClientRegistry::HandlePublicVitalsSnapshot(const PlayerPublicVitalsSnapshotMsg& msg) {
    ReplaceCache(_publicVitals, msg.items, *this, [](PlayerView& view, const auto& r) { view.ApplyPublicVitals(r); });
}

void PlayerClientRegistry::HandlePublicVitalsDelta(const PlayerPublicVitalsDeltaMsg& msg) {
    if (!msg.items) return;
    for (const PlayerPublicVitalsState& record : *msg.items) {
        _publicVitals.insert_or_assign(record.connectionId, record);
        if (PlayerView* view = Find(record.connectionId)) view->ApplyPublicVitals(record);
    }
}

void PlayerClientRegistry::HandlePublicAppearanceSnapshot(const PlayerPublicAppearanceSnapshotMsg& msg) {
    ReplaceCache(_publicAppearance, msg.items, *this,
                 [](PlayerView& view, const auto& r) { view.ApplyPublicAppearance(r); });
}

void PlayerClientRegistry::HandlePublicAppearanceDelta(const PlayerPublicAppearanceDeltaMsg& msg) {
    if (!msg.items) return;
    for (const PlayerPublicAppearanceState& record : *msg.items) {
        _publicAppearance.insert_or_assign(record.connectionId, record);
        if (PlayerView* view = Find(record.connectionId)) view->ApplyPublicAppearance(record);
    }
}

void PlayerClientRegistry::HandleLightDelta(const PlayerLightDeltaMsg& msg) {
    // The mode is remembered for players without a view, and ApplyEntry applies it again with each
    // entry.
    _lightCache[msg.connectionId] = msg.mode;
    if (PlayerView* view = Find(msg.connectionId)) view->SetLightMode(static_cast<LightMode>(msg.mode));
}

// Covers the other kinds of unit besides players, since their bars are recoloured on the same
// occasions. The ally and companion registries may be absent and are then passed over.
void PlayerClientRegistry::RepaintAllHealthBars() {
    ForEachView([](int32_t, PlayerView& view) { view.UpdateHealthBarColor(); });
    Service<VehicleOutlet>().RepaintHealthBars();
    Service<BuildingOutlet>().RepaintHealthBars();
    if (const AllyNpcClientRegistry* allies = AllyNpcClientRegistry::Instance.Get()) {
        for (const auto& [id, view] : allies->Views()) {
            if (view) view->UpdateHealthBarColor();
        }
    }
    if (CompanionClientRegistry* companions = CompanionClientRegistry::Instance.Get()) {
        companions->RefreshAllHealthColors();
    }
}

}  // namespace cinder

/*
 * Turns the server's ally messages into views and keeps the occupied build-grid cells in step with
 * them. Full snapshots and spawns go through SpawnAll, deltas go straight to Apply, and removals
 * go through Remove, which drops both the view and its cells. Each batch stores its server time
 * before any state is applied, because Apply reads it from the member. New views get their
 * template from ResolveTemplate, which prefers a prefab named after the ally.
 */
#include "client/combat/allies/ally_npc_client_registry.h"

#include <exception>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {
namespace {

constexpr std::string_view kDefaultPrefab = "Prefabs/Объекты/Турель Mk-I";

BuildingOutlet& Grid() {
    return Service<BuildingOutlet>();
}

/// Runs one message's handling; a failure skips the rest of that message and keeps what was there.
template <class Handle>
void Guarded(std::string_view failedWith, Handle&& handle) {
    // The CodecError handler must stand first, since handlers are tried in order. It drops the
    // NotFinite kind without a log entry; other failures are logged with the caller's prefix.
    try {
        handle();
    } catch (const CodecError& failure) {
        if (failure.ErrorKind() != CodecError::Kind::NotFinite) Log::Error("{}{}", failedWith, failure.what());
    } catch (const std::exception& failure) {
        Log::Error("{}{}", failedWith, failure.what());
    }
}

}  // namespace

void AllyNpcClientRegistry::Describe(TypeBuilder<AllyNpcClientRegistry>& type) {
    type.Field("viewsRoot", &AllyNpcClientRegistry::viewsRoot);
    type.Field("defaultNpcViewPrefab", &AllyNpcClientRegistry::defaultNpcViewPrefab);
    type.Field("prefabResourcePath", &AllyNpcClientRegistry::prefabResourcePath);
}

void AllyNpcClientRegistry::OnCreate() {
    Instance = *this;
    // Views and cells are emptied together here, as on a disconnect.
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void AllyNpcClientRegistry::OnStart() {
    _net = TcpGameClient::Instatnce;
    // Without the client nothing is subscribed, so the registry stays idle.
    if (!_net) {
        Log::Error("[AllyNpcClientRegistry] TcpGameClient.Instatnce is null");
        return;
    }
    // A default prefab set in the field wins; the built-in path is probed only when the field is
    // empty.
    if (!defaultNpcViewPrefab) defaultNpcViewPrefab = Resources::Probe<Template>(kDefaultPrefab);
    // For the registry's whole life: switching it off and on again neither ends nor repeats them.
    _net->OnAllyNpcFullSnapshot.Subscribe(*this, &AllyNpcClientRegistry::OnFull);
    _net->OnAllyNpcDelta.Subscribe(*this, &AllyNpcClientRegistry::OnDelta);
    _net->OnAllyNpcSpawn.Subscribe(*this, &AllyNpcClientRegistry::OnSpawn);
    _net->OnAllyNpcDespawn.Subscribe(*this, &AllyNpcClientRegistry::OnDespawn);
    _net->OnAllyNpcFloatText.Subscribe(*this, &AllyNpcClientRegistry::OnFloatText);
    _net->OnConnected.Subscribe(*this, &AllyNpcClientRegistry::OnConnected);
    _net->OnDisconnected.Subscribe(*this, &AllyNpcClientRegistry::OnDisconnected);
}

// Messages.

void AllyNpcClientRegistry::OnFull(const AllyNpcFullSnapshotMsg& msg) {
    Guarded("[AllyNpcClientRegistry] OnFull exception: ", [&] {
        // A full snapshot is the complete list, so a missing or empty one means that no allies are
        // left.
        if (!msg.items || msg.items->empty()) return ClearAll();
        // Allies absent from the list go first, which frees their cells before the listed ones
        // claim theirs.
        for (const int32_t id : Unlisted(*msg.items)) Remove(id);
        SpawnAll(*msg.items, msg.serverTime);
    });
}

void AllyNpcClientRegistry::OnDelta(const AllyNpcDeltaMsg& msg) {
    // Only views that exist move on; a dead ally stays, dead, until it is despawned.
    if (!msg.items) return;
    Guarded("[AllyNpcClientRegistry] OnDelta exception: ", [&] {
        // Has to precede the loop: Apply passes this time on with each position.
        _serverTime = msg.serverTime;
        for (const AllyNpcState& state : *msg.items) {
            if (AllyNpcView* view = Find(state.id)) Apply(*view, state, false);
        }
    });
}

void AllyNpcClientRegistry::OnSpawn(const AllyNpcSpawnMsg& msg) {
    if (!msg.items) return;
    Guarded("[AllyNpcClientRegistry] OnSpawn exception: ", [&] { SpawnAll(*msg.items, msg.serverTime); });
}

void AllyNpcClientRegistry::OnDespawn(const AllyNpcDespawnMsg& msg) {
    if (!msg.ids) return;
    // Remove is called even for ids without a view, because cells may still be held under that id.
    for (const int32_t id : *msg.ids) Remove(id);
}

void AllyNpcClientRegistry::OnFloatText(const AllyNpcFloatTextMsg& msg) {
    if (AllyNpcView* view = Find(msg.npcId)) view->SpawnFloatText(msg.text, {msg.r, msg.g, msg.b, msg.a});
}

void AllyNpcClientRegistry::SpawnAll(std::span<const AllyNpcState> states, double serverTime) {
    // Set before the first Spawn, since the Apply override has no parameter for the time.
    _serverTime = serverTime;
    for (const AllyNpcState& state : states) Spawn(state);
}

void AllyNpcClientRegistry::Apply(AllyNpcView& view, const AllyNpcState& state, bool /*created*/) {
    // Position comes before visuals: a first sample places the object at once, so a shot sound
    // that ApplyVisual starts is played from the right spot.
    view.ApplyFromServer(state.pos, _serverTime);
    view.ApplyVisual(state);
    SyncOccupancy(state);
}

void AllyNpcClientRegistry::Remove(int32_t id) {
    // The two steps are independent; releasing the cells does not rely on a view being found.
    Despawn(id);
    Grid().ReleaseOccupancy(_occupied, id);
}

void AllyNpcClientRegistry::ClearAll() {
    Clear();
    Grid().ClearOccupancy(_occupied);
}

void AllyNpcClientRegistry::SyncOccupancy(const AllyNpcState& state) {
    // Runs with each applied state. A turret that dies gives up its cells here, although its view
    // stays until the despawn, and one that is alive again takes them back.
    if (state.isTurret && state.alive) {
        Grid().RefreshOccupancy(_occupied, state.id, state.displayName, state.pos, false);
    } else {
        Grid().ReleaseOccupancy(_occupied, state.id);
    }
}

// Questions.

AllyNpcView* AllyNpcClientRegistry::FindRepairableAllyAroundPlayer(Vec2 playerPos, float radius) const {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // 0 stands for an unknown local connection. The owner test is then skipped, so allies of any
    // owner qualify.
    const int32_t local = players ? players->LocalConnectionId : 0;
    return NearestWithin(playerPos, radius, [local](const AllyNpcView& view) {
        if (!view.IsAlive() || (local != 0 && view.OwnerConnId != local)) return false;
        const auto fill = view.HealthFill();
        // A view without a health bar has no fill and is passed over. A fill of 0.999 or more
        // counts as whole: 998 of 1000 is still repairable, 1000 of 1000 is not.
        return fill && !(*fill >= 0.999f);
    });
}

// Views.

Asset<Template> AllyNpcClientRegistry::ResolveTemplate(const AllyNpcState& state) {
    Asset<Template> source = LoadNpcPrefab(state.displayName);
    // A prefab found by name is of use only with an AllyNpcView on its root; otherwise the default
    // replaces it.
    if (source && source->Root().Get<AllyNpcView>()) return source;
    if (!defaultNpcViewPrefab) {
        // The two messages tell a name that matched no prefab from a prefab that lacks the
        // component.
        if (!source) {
            Log::Error("[AllyNpcClientRegistry] No prefab for '{}' and no default prefab. id={}", state.displayName,
                       state.id);
        } else {
            Log::Error("[AllyNpcClientRegistry] Prefab '{}' has no AllyNpcView and no default. id={}",
                       source->Root().Name(), state.id);
        }
        return nullptr;
    }
    return defaultNpcViewPrefab;
}

void AllyNpcClientRegistry::OnCreated(AllyNpcView& view, const AllyNpcState& state) {
    view.Id = state.id;
    // Clears the samples, so the next position places the view directly instead of sliding it
    // there. The object's name ends in the id, as in "Tower_ALLY#7", which keeps allies with equal
    // names apart.
    view.ResetInterpolationState();
    view.Owner().SetName(
        fmt::format("{}_ALLY#{}", IsBlank(state.displayName) ? "AllyTurret" : state.displayName, state.id));
}

std::vector<std::string> AllyNpcClientRegistry::EnumeratePrefabRoots() const {
    std::vector<std::string> roots;
    // The configured root is searched first and skipped in the fixed list. With its default value,
    // which is also the first fixed root, the result is just the three fixed roots in their order.
    if (!prefabResourcePath.empty()) roots.push_back(prefabResourcePath);
    for (const std::string_view root : NpcPrefabRoots) {
        if (root != prefabResourcePath) roots.emplace_back(root);
    }
    return roots;
}

Asset<Template> AllyNpcClientRegistry::LoadNpcPrefab(const std::string& displayName) {
    if (IsBlank(displayName)) return nullptr;
    // The key is the name exactly as received, so spellings that differ in outer spaces get
    // separate entries.
    if (const auto cached = _prefabCache.find(displayName); cached != _prefabCache.end()) return cached->second;
    const std::string trimmed = Trim(displayName);
    for (const std::string& root : EnumeratePrefabRoots()) {
        if (root.empty()) continue;
        Asset<Template> found = RemoteNpcPrefabs::Load(root + "/" + displayName);
        // Both spellings are tried in one root before the next root. For " Tower " that means the
        // name with its spaces first, then "Tower".
        if (!found && trimmed != displayName) found = RemoteNpcPrefabs::Load(root + "/" + trimmed);
        if (found) {
            // Misses are looked for again next time: a pack may have arrived meanwhile.
            _prefabCache.emplace(displayName, found);
            return found;
        }
    }
    return nullptr;
}

}  // namespace cinder

#include "client/combat/allies/ally_npc_client_registry.h"

#include <exception>
#include <set>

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
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void AllyNpcClientRegistry::OnStart() {
    _net = TcpGameClient::Instatnce;
    if (!_net) {
        Log::Error("[AllyNpcClientRegistry] TcpGameClient.Instatnce is null");
        return;
    }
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
        if (!msg.items || msg.items->empty()) return ClearAll();
        const auto& items = *msg.items;
        std::set<int32_t> listed;
        for (const AllyNpcState& state : items) listed.insert(state.id);
        std::vector<int32_t> leaving;
        for (const auto& [id, view] : _views) {
            if (!view || !listed.contains(id)) leaving.push_back(id);
        }
        for (const int32_t id : leaving) Remove(id);
        for (const AllyNpcState& state : items) {
            if (AllyNpcView* view = UpsertGetView(state)) Apply(*view, state, msg.serverTime);
        }
    });
}

void AllyNpcClientRegistry::OnDelta(const AllyNpcDeltaMsg& msg) {
    // Only views that exist move on; a dead ally stays, dead, until it is despawned.
    if (!msg.items) return;
    Guarded("[AllyNpcClientRegistry] OnDelta exception: ", [&] {
        for (const AllyNpcState& state : *msg.items) {
            const auto found = _views.find(state.id);
            if (found == _views.end() || !found->second) continue;
            Apply(*found->second, state, msg.serverTime);
        }
    });
}

void AllyNpcClientRegistry::OnSpawn(const AllyNpcSpawnMsg& msg) {
    if (!msg.items) return;
    Guarded("[AllyNpcClientRegistry] OnSpawn exception: ", [&] {
        for (const AllyNpcState& state : *msg.items) {
            if (AllyNpcView* view = UpsertGetView(state)) Apply(*view, state, msg.serverTime);
        }
    });
}

void AllyNpcClientRegistry::OnDespawn(const AllyNpcDespawnMsg& msg) {
    if (!msg.ids) return;
    for (const int32_t id : *msg.ids) Remove(id);
}

void AllyNpcClientRegistry::OnFloatText(const AllyNpcFloatTextMsg& msg) {
    const auto found = _views.find(msg.npcId);
    if (found != _views.end() && found->second) found->second->SpawnFloatText(msg.text, {msg.r, msg.g, msg.b, msg.a});
}

void AllyNpcClientRegistry::Apply(AllyNpcView& view, const AllyNpcState& state, double serverTime) {
    view.ApplyFromServer(state.pos, serverTime);
    view.ApplyVisual(state);
    SyncOccupancy(state);
}

void AllyNpcClientRegistry::Remove(int32_t id) {
    if (const auto found = _views.find(id); found != _views.end()) {
        if (AllyNpcView* view = found->second.Get()) view->Owner().Destroy();
        _views.erase(found);
    }
    Grid().ReleaseOccupancy(_occupied, id);
}

void AllyNpcClientRegistry::ClearAll() {
    std::vector<Ref<AllyNpcView>> leaving;
    for (const auto& [id, view] : std::exchange(_views, {})) {
        if (view) leaving.push_back(view);
    }
    Grid().ClearOccupancy(_occupied);
    for (const Ref<AllyNpcView>& view : leaving) {
        if (view) view->Owner().Destroy();
    }
}

void AllyNpcClientRegistry::SyncOccupancy(const AllyNpcState& state) {
    if (state.isTurret && state.alive) {
        Grid().RefreshOccupancy(_occupied, state.id, state.displayName, state.pos, false);
    } else {
        Grid().ReleaseOccupancy(_occupied, state.id);
    }
}

// Questions.

AllyNpcView* AllyNpcClientRegistry::FindRepairableAllyAroundPlayer(Vec2 playerPos, float radius) const {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const int32_t local = players ? players->LocalConnectionId : 0;
    AllyNpcView* nearest = nullptr;
    float best = radius * radius;
    for (const auto& [id, ref] : _views) {
        AllyNpcView* view = ref.Get();
        if (!view || !view->IsAlive()) continue;
        if (local != 0 && view->OwnerConnId != local) continue;
        const auto fill = view->HealthFill();
        if (!fill || *fill >= 0.999f) continue;
        const float distance = LengthSquared(view->Owner().Position2D() - playerPos);
        if (distance < best) {
            best = distance;
            nearest = view;
        }
    }
    return nearest;
}

// Views.

AllyNpcView* AllyNpcClientRegistry::UpsertGetView(const AllyNpcState& state) {
    if (const auto found = _views.find(state.id); found != _views.end()) {
        if (AllyNpcView* live = found->second.Get()) return live;
        _views.erase(found);
    }
    Asset<Template> source = LoadNpcPrefab(state.displayName);
    if (!source) {
        if (!defaultNpcViewPrefab) {
            Log::Error("[AllyNpcClientRegistry] No prefab for '{}' and no default prefab. id={}", state.displayName,
                       state.id);
            return nullptr;
        }
        source = defaultNpcViewPrefab;
    } else if (!source->Root().Get<AllyNpcView>()) {
        if (!defaultNpcViewPrefab) {
            Log::Error("[AllyNpcClientRegistry] Prefab '{}' has no AllyNpcView and no default. id={}",
                       source->Root().Name(), state.id);
            return nullptr;
        }
        source = defaultNpcViewPrefab;
    }
    Object& object = source->Instantiate(Vec3(state.pos, 0), Quat(1, 0, 0, 0), viewsRoot.Get());
    AllyNpcView* view = object.Get<AllyNpcView>();
    if (!view) {
        object.Destroy();
        return nullptr;
    }
    view->Id = state.id;
    view->ResetInterpolationState();
    object.SetName(fmt::format("{}_ALLY#{}", IsBlank(state.displayName) ? "AllyTurret" : state.displayName, state.id));
    _views[state.id] = view;
    return view;
}

std::vector<std::string> AllyNpcClientRegistry::EnumeratePrefabRoots() const {
    std::vector<std::string> roots;
    if (!prefabResourcePath.empty()) roots.push_back(prefabResourcePath);
    for (const std::string_view root : NpcPrefabRoots) {
        if (root != prefabResourcePath) roots.emplace_back(root);
    }
    return roots;
}

Asset<Template> AllyNpcClientRegistry::LoadNpcPrefab(const std::string& displayName) {
    if (IsBlank(displayName)) return nullptr;
    if (const auto cached = _prefabCache.find(displayName); cached != _prefabCache.end()) return cached->second;
    const std::string trimmed = Trim(displayName);
    for (const std::string& root : EnumeratePrefabRoots()) {
        if (root.empty()) continue;
        Asset<Template> found = RemoteNpcPrefabs::Load(root + "/" + displayName);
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

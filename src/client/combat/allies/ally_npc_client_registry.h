#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/outlets/building_outlet.h"
#include "client/world/registry/world_registry.h"
#include "engine/assets/asset.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {

class TcpGameClient;
class Template;

/// Mirrors the fighters and turrets on the players' side: one view per server id, made from the template named after
/// the item, and the build-grid cells that living turrets take. It hears the server for its whole life, switched off
/// or not, and empties the table when the connection is lost or the active scene changes. A despawned turret's cells
/// are released whether or not its view is still there.
class AllyNpcClientRegistry final : public WorldRegistry<AllyNpcState, AllyNpcView> {
public:
    static inline Ref<AllyNpcClientRegistry> Instance;
    static constexpr std::string_view NpcPrefabRoots[] = {"Prefabs/Объекты", "Prefabs/СоюзныеНПС",
                                                          "Prefabs/Мобы/Дружественные"};

    static void Describe(TypeBuilder<AllyNpcClientRegistry>& type);

    /// The nearest wounded ally of the local player strictly within the radius of the point.
    AllyNpcView* FindRepairableAllyAroundPlayer(Vec2 playerPos, float radius) const;

    void OnFull(const AllyNpcFullSnapshotMsg& msg);
    void OnDelta(const AllyNpcDeltaMsg& msg);
    void OnSpawn(const AllyNpcSpawnMsg& msg);
    void OnDespawn(const AllyNpcDespawnMsg& msg);
    void OnFloatText(const AllyNpcFloatTextMsg& msg);
    void OnConnected() {}
    void OnDisconnected() { ClearAll(); }
    void ClearAll();

private:
    void OnCreate() override;
    void OnStart() override;

    int32_t IdOf(const AllyNpcState& state) const override { return state.id; }
    /// Unused: the template is found by `ResolveTemplate`.
    std::string_view TemplateFor(const AllyNpcState& /*state*/) const override { return {}; }
    /// The template named after the ally when it has a view, else the default one.
    Asset<Template> ResolveTemplate(const AllyNpcState& state) override;
    void OnCreated(AllyNpcView& view, const AllyNpcState& state) override;
    void Apply(AllyNpcView& view, const AllyNpcState& state, bool created) override;
    /// Its own subscriptions last its whole life, and it empties the table itself.
    bool EmptiesItself() const override { return true; }

    /// Takes the entries of one message at the server time that it gives.
    void SpawnAll(std::span<const AllyNpcState> states, double serverTime);
    void Remove(int32_t id);
    Asset<Template> LoadNpcPrefab(const std::string& displayName);
    std::vector<std::string> EnumeratePrefabRoots() const;
    void SyncOccupancy(const AllyNpcState& state);

    Asset<Template> defaultNpcViewPrefab;
    std::string prefabResourcePath = "Prefabs/Объекты";

    std::map<std::string, Asset<Template>, std::less<>> _prefabCache;
    BuildingOutlet::OccupiedCells _occupied;
    Ref<TcpGameClient> _net;
    /// The server time of the message being applied.
    double _serverTime = 0;
};

}  // namespace cinder

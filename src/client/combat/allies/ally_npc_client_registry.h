#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/outlets/building_outlet.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AllyNpcView;
class TcpGameClient;
class Template;
struct AllyNpcDeltaMsg;
struct AllyNpcDespawnMsg;
struct AllyNpcFloatTextMsg;
struct AllyNpcFullSnapshotMsg;
struct AllyNpcSpawnMsg;
struct AllyNpcState;

/// Mirrors the fighters and turrets on the players' side: one view per server id, made from the template named after
/// the item, and the build-grid cells that living turrets take.
class AllyNpcClientRegistry final : public Component {
public:
    static inline Ref<AllyNpcClientRegistry> Instance;
    static constexpr std::string_view NpcPrefabRoots[] = {"Prefabs/Объекты", "Prefabs/СоюзныеНПС",
                                                          "Prefabs/Мобы/Дружественные"};

    static void Describe(TypeBuilder<AllyNpcClientRegistry>& type);

    const std::map<int32_t, Ref<AllyNpcView>>& Views() const { return _views; }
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

    void Apply(AllyNpcView& view, const AllyNpcState& state, double serverTime);
    void Remove(int32_t id);
    AllyNpcView* UpsertGetView(const AllyNpcState& state);
    Asset<Template> LoadNpcPrefab(const std::string& displayName);
    std::vector<std::string> EnumeratePrefabRoots() const;
    void SyncOccupancy(const AllyNpcState& state);

    Ref<Object> viewsRoot;
    Asset<Template> defaultNpcViewPrefab;
    std::string prefabResourcePath = "Prefabs/Объекты";

    std::map<int32_t, Ref<AllyNpcView>> _views;
    std::map<std::string, Asset<Template>, std::less<>> _prefabCache;
    BuildingOutlet::OccupiedCells _occupied;
    Ref<TcpGameClient> _net;
};

}  // namespace cinder

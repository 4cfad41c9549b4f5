#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "client/building/grid/grid_client.h"
#include "client/building/stations/workbench_view.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/world/registry/world_registry.h"
#include "shared/protocol/messages/building/workbench_recycler.h"

namespace cinder {

/// Mirrors the server's workbenches and decor builds in the active scene. Each marks the cells of its item's footprint,
/// mirrored by swapping the axes of its offsets.
class WorkbenchClientRegistry final : public WorldRegistry<WorkbenchState, WorkbenchView> {
public:
    static constexpr std::string_view DefaultWorkbenchPath = "Prefabs/Объекты/Верстак";
    static constexpr std::string_view DefaultItemName = "Верстак";

    static void Describe(TypeBuilder<WorkbenchClientRegistry>& type);
    static inline Ref<WorkbenchClientRegistry> Instance;

    /// The item of a name, from the connection's catalogue or the built-in one; an empty name is "Верстак".
    static ItemAsset FindItem(std::string_view itemName);

    void OnFull(const WorkbenchFullSnapshotMsg& msg);
    void OnSpawn(const WorkbenchSpawnMsg& msg);
    void OnDespawn(const WorkbenchDespawnMsg& msg);
    void OnState(const WorkbenchStateMsg& msg);
    void ClearAll();
    WorkbenchView* Upsert(const WorkbenchState& state);
    bool TryGet(int32_t id, WorkbenchView*& view) const;
    /// The nearest station strictly within the radius; of equal distances the first by id.
    WorkbenchView* FindWorkbenchAroundPlayer(Vec2 position, float radius) const;
    /// The template of an item's workbench, by the `WorkbenchView` on its world template; the default otherwise.
    Asset<Template> ResolveWorkbenchPrefab(std::string_view itemName);

    Asset<Template> defaultWorkbenchPrefab;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Subscribe() override;
    bool EmptiesItself() const override { return true; }

    int32_t IdOf(const WorkbenchState& state) const override { return state.id; }
    std::string_view TemplateFor(const WorkbenchState& /*state*/) const override { return DefaultWorkbenchPath; }
    Asset<Template> ResolveTemplate(const WorkbenchState& state) override {
        return ResolveWorkbenchPrefab(state.itemName);
    }
    void Apply(WorkbenchView& view, const WorkbenchState& state, bool /*created*/) override { view.Apply(state); }

    void FreeCells(int32_t id);
    void MarkCells(const WorkbenchState& state);
    void Remove(int32_t id);

    std::map<std::string, Asset<Template>, std::less<>> _prefabByItem;
    std::map<int32_t, std::vector<GridCell>> _occupiedByWorkbench;
};

}  // namespace cinder

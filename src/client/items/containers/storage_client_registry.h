#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/math.h"
#include "client/items/containers/storage_view.h"
#include "client/world/registry/placed_object_registry.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {

/// Mirrors the placed storages of the location, with their labels and the build-grid cells that they cover. Each
/// location scene that can hold storages carries one; the latest made is the instance.
class StorageClientRegistry final : public PlacedObjectRegistry<StorageState, StorageView> {
public:
    static inline Ref<StorageClientRegistry> Instance;

    static void Describe(TypeBuilder<StorageClientRegistry>& type);

    /// The label as received, or empty.
    std::string GetLabel(int32_t id) const;
    StorageView* FindStorageAroundPlayer(Vec2 playerPos, float radius) const { return FindAround(playerPos, radius); }

    /// Also forgets every label.
    void ClearAll() override;
    void OnFull(const StorageFullSnapshotMsg& msg) { ReplacePlaced(msg.items); }
    void OnSpawn(const StorageSpawnMsg& msg) { Upsert(msg.state); }
    void OnDespawn(const StorageDespawnMsg& msg);
    void OnLabels(const StorageLabelsMsg& msg);
    void OnDisconnected() { ClearAll(); }
    void Upsert(const StorageState& state) { Spawn(state); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void Subscribe() override;
    int32_t IdOf(const StorageState& state) const override { return state.id; }
    std::string_view TemplateFor(const StorageState& state) const override;
    Asset<Template> ResolveTemplate(const StorageState& state) override;
    void OnCreated(StorageView& view, const StorageState& state) override;
    void Apply(StorageView& view, const StorageState& state, bool created) override;

    Asset<Template> privatePrefab;
    Asset<Template> publicPrefab;
    std::map<int32_t, std::string> _labels;
};

}  // namespace cinder

#pragma once

#include <cstdint>

#include "base/math.h"
#include "client/items/containers/recycler_view.h"
#include "client/world/registry/placed_object_registry.h"
#include "shared/protocol/messages/building/workbench_recycler.h"

namespace cinder {

/// Mirrors the placed recyclers of the location and the build-grid cells that they cover. It lives on the client
/// root, so it outlasts the scenes that it clears.
class RecyclerClientRegistry final : public PlacedObjectRegistry<RecyclerState, RecyclerView> {
public:
    static inline Ref<RecyclerClientRegistry> Instance;

    static void Describe(TypeBuilder<RecyclerClientRegistry>& type);

    void OnFull(const RecyclerFullSnapshotMsg& msg) { ReplacePlaced(msg.items); }
    void OnSpawn(const RecyclerSpawnMsg& msg) { Upsert(msg.state); }
    void OnDespawn(const RecyclerDespawnMsg& msg);
    void OnState(const RecyclerStateMsg& msg);
    void OnDisconnected() { ClearAll(); }
    void Upsert(const RecyclerState& state) { Spawn(state); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    void Subscribe() override;
    int32_t IdOf(const RecyclerState& state) const override { return state.id; }
    std::string_view TemplateFor(const RecyclerState& state) const override;
    Asset<Template> ResolveTemplate(const RecyclerState& state) override;
    void Apply(RecyclerView& view, const RecyclerState& state, bool created) override;

    Asset<Template> recyclerPrefab;
};

}  // namespace cinder

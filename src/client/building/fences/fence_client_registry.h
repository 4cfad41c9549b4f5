#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "client/building/fences/fence_view.h"
#include "client/world/registry/placed_object_registry.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {

struct FenceFloatTextMsg;

/// Mirrors the server's fences, and the clan objects drawn like them, in the active scene; the cells that each one
/// covers are marked on the build grid.
class FenceClientRegistry final : public PlacedObjectRegistry<FenceState, FenceView> {
public:
    static constexpr std::string_view DefaultFencePath = "Prefabs/Объекты/Забор";

    static void Describe(TypeBuilder<FenceClientRegistry>& type);
    static inline Ref<FenceClientRegistry> Instance;

    void OnFull(const FenceFullSnapshotMsg& msg);
    void OnDelta(const FenceDeltaMsg& msg);
    void OnDespawn(const FenceDespawnMsg& msg);
    void OnFloatText(const FenceFloatTextMsg& msg);
    FenceView* Upsert(const FenceState& state);
    /// The template of an item's fence, by the `FenceView` on its world template; the fallback fence otherwise.
    Asset<Template> ResolveFencePrefab(std::string_view itemName);
    /// The nearest fence below full health strictly within the radius; of equal distances the first by id.
    FenceView* FindRepairableFenceAroundPlayer(Vec2 playerPos, float radius) const;

    Asset<Template> fencePrefab;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void Subscribe() override;

    int32_t IdOf(const FenceState& state) const override { return state.id; }
    std::string_view TemplateFor(const FenceState& /*state*/) const override { return DefaultFencePath; }
    Asset<Template> ResolveTemplate(const FenceState& state) override;
    void Apply(FenceView& view, const FenceState& state, bool created) override;

    std::map<std::string, Asset<Template>, std::less<>> _prefabByItem;
};

}  // namespace cinder

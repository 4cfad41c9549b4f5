#pragma once

#include <cstdint>
#include <string_view>

#include "base/ref.h"
#include "client/building/stations/bonfire_view.h"
#include "client/world/registry/placed_object_registry.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

/// Mirrors the server's bonfires in the active scene; each one marks the grid cell under it.
class BonfireClientRegistry final : public PlacedObjectRegistry<BonfireState, BonfireView> {
public:
    static constexpr std::string_view DefaultBonfirePath = "Prefabs/Объекты/Костер";

    static void Describe(TypeBuilder<BonfireClientRegistry>& type);
    static inline Ref<BonfireClientRegistry> Instance;

    void OnFull(const BonfireFullSnapshotMsg& msg);
    void OnDelta(const BonfireDeltaMsg& msg);
    void OnDespawn(const BonfireDespawnMsg& msg);
    BonfireView* Upsert(const BonfireState& state);
    /// Asks for the location's bonfires while connected.
    void RequestFullSnapshotClient() const;
    /// Asks the server to light or put out a bonfire while connected.
    void ToggleBonfireClient(int32_t bonfireId, bool turnOn, float minBurnIfOn) const;

    Asset<Template> bonfirePrefab;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Subscribe() override;

    int32_t IdOf(const BonfireState& state) const override { return state.id; }
    std::string_view TemplateFor(const BonfireState& /*state*/) const override { return DefaultBonfirePath; }
    Asset<Template> ResolveTemplate(const BonfireState& /*state*/) override;
    void Apply(BonfireView& view, const BonfireState& state, bool /*created*/) override { view.Apply(state); }
};

}  // namespace cinder

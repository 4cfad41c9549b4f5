#pragma once

#include <cstdint>
#include <string_view>

#include "base/ref.h"
#include "client/building/stations/medical_center_view.h"
#include "client/world/registry/placed_object_registry.h"
#include "shared/protocol/messages/building/fortification.h"

namespace cinder {

/// Mirrors the server's medical centres in the active scene; each marks the cells of its item's footprint. A centre
/// leaves when the server says it is no longer alive, or a full snapshot omits it.
class MedicalCenterClientRegistry final : public PlacedObjectRegistry<MedicalCenterState, MedicalCenterView> {
public:
    static constexpr std::string_view DefaultViewPath = "Prefabs/Объекты/Медкомплект";

    static void Describe(TypeBuilder<MedicalCenterClientRegistry>& type);
    static inline Ref<MedicalCenterClientRegistry> Instance;

    void OnFull(const MedicalCenterFullSnapshotMsg& msg);
    void OnDelta(const MedicalCenterDeltaMsg& msg);
    void ClearAll() override;
    void OnActiveSceneChanged() { ClearAll(); }
    /// Asks for the location's medical centres while connected.
    void RequestFullSnapshot() const;
    /// The view of a living centre, made when new; none for a dead one, which is removed.
    MedicalCenterView* UpsertGetView(const MedicalCenterState& state);

    Asset<Template> defaultViewPrefab;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Subscribe() override;

    int32_t IdOf(const MedicalCenterState& state) const override { return state.id; }
    std::string_view TemplateFor(const MedicalCenterState& /*state*/) const override { return DefaultViewPath; }
    Asset<Template> ResolveTemplate(const MedicalCenterState& state) override;
    void OnCreated(MedicalCenterView& view, const MedicalCenterState& state) override;
    void Apply(MedicalCenterView& /*view*/, const MedicalCenterState& /*state*/, bool /*created*/) override {}
    void Show(MedicalCenterView& view, const MedicalCenterState& state, double serverTime);
};

}  // namespace cinder

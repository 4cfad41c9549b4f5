#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.h"
#include "client/building/stations/radio_station_view.h"
#include "client/world/registry/world_registry.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {

/// Mirrors the server's radio stations of the active scene, and shows the defense HUD's waves while the local
/// player's activation runs. A station leaves only by a full snapshot that omits it.
class RadioStationClientRegistry final : public WorldRegistry<RadioStationState, RadioStationView> {
public:
    static void Describe(TypeBuilder<RadioStationClientRegistry>& type);
    static inline Ref<RadioStationClientRegistry> Instance;

    static constexpr std::string_view TemplatePath = "Prefabs/Объекты/РадиостанцияЦентр";

    Asset<Template> radioPrefab;

    void OnFull(const RadioStationFullSnapshotMsg& msg);
    void OnDelta(const RadioStationDeltaMsg& msg);
    void ClearAll();
    RadioStationView* UpsertState(const RadioStationState& state);

    void RequestFullSnapshotClient() const;
    void DamageRadioStationClient(int32_t stationId, int32_t damage, const std::string& source) const;
    void ActivateRadioStationClient(int32_t stationId) const;
    /// The nearest station that may be activated, at the radius too; of equal ones the last.
    RadioStationView* FindActivatableRadioAroundPlayer(Vec2 position, float radius) const;
    /// The nearest hurt station, by the same rule.
    RadioStationView* FindRepairableRadioAroundPlayer(Vec2 position, float radius) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Subscribe() override;
    bool EmptiesItself() const override { return true; }
    int32_t IdOf(const RadioStationState& state) const override { return state.id; }
    std::string_view TemplateFor(const RadioStationState& /*state*/) const override { return TemplatePath; }
    Asset<Template> ResolveTemplate(const RadioStationState& /*state*/) override { return radioPrefab; }
    void Apply(RadioStationView& view, const RadioStationState& state, bool /*created*/) override { view.Apply(state); }
    void OnRemoving(int32_t id, RadioStationView& view) override;
    void FollowOwnedStation(const RadioStationState& state);
    void ForgetOwnedStation();

    int32_t _ownedActiveStationId = 0;
};

}  // namespace cinder

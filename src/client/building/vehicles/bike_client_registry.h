#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/building/vehicles/bike_view.h"
#include "client/world/registry/world_registry.h"
#include "shared/protocol/messages/world/bike.h"

namespace cinder {

class Button;
class Canvas;
class Image;
class PlayerView;

/// The bikes and boats of the location, and how the local player rides: on foot (`currentBikeId` 0), driving, or as
/// a passenger (`isPassenger`). The server decides everything; this sends the requests and the steering, seats the
/// riders as the server reports them, and frees a local player left half mounted. Other code reads the riding state
/// here: `IsLocalPlayerMounted`, `IsDriverDismountLocked`, `currentBikeId` and `isPassenger`.
class BikeClientRegistry final : public WorldRegistry<BikeState, BikeView> {
public:
    static void Describe(TypeBuilder<BikeClientRegistry>& type);
    static inline Ref<BikeClientRegistry> Instance;

    static constexpr std::string_view TemplateFolder = "Prefabs/Транспорт/";
    /// Shown for a type without a template of its own.
    static constexpr std::string_view FallbackType = "Мопед";
    static constexpr float DriverDismountLockSeconds = 0.25f;
    static constexpr float ButtonDebounceSeconds = 0.5f;
    static constexpr float DespawnTombstoneSeconds = 2.0f;
    static constexpr float MountStateAuthoritySeconds = 3.0f;
    static constexpr float BodyHealInterval = 0.5f;
    /// The riding pose of the animator's "Тело".
    static constexpr int RidingBodyPose = 2;

    /// The twenty vehicle types: motorbikes, the bicycle and the boats.
    static const std::vector<std::string_view>& VehicleTypes();

    /// Driving or riding along, by this registry or by the local player's view.
    static bool IsLocalPlayerMounted();
    bool IsDriverDismountLocked() const;

    Ref<Canvas> mountCanvas;
    Ref<Object> mountJoystick;
    Ref<Button> mountButton;
    Ref<Button> dismountButton;
    float inputDeadzone = 0.08f;
    float stopResendDuration = 0.15f;
    float resendInterval = 0.04f;
    Ref<PlayerView> localPlayer;
    /// The vehicle that the local player is on; 0 on foot.
    int32_t currentBikeId = 0;
    /// The local player rides on the passenger seat of `currentBikeId`.
    bool isPassenger = false;

    Vec2 CurrentInput() const { return currentInput; }
    int32_t GetLocalConnId() const;
    BikeView* GetBikeView(int32_t bikeId) const { return Find(bikeId); }
    void SetLocalPlayer(PlayerView* view);

    void TryMount();
    void TryDismount();
    void TryMountAsPassenger(int32_t bikeId);
    void OnMountButtonClick() { TryMount(); }
    void OnDismountButtonClick() { TryDismount(); }

    bool IsMountClaimAllowed(int32_t connId, int32_t bikeId) const;
    void RememberMountState(int32_t connId, int32_t bikeId);
    /// A view's state names the local player as driver or passenger while on foot here.
    void ClaimLocalFromState(int32_t bikeId, bool asPassenger);

    // Seats of all vehicles.
    void RetryAttachVisibleOccupants();
    void RefreshRiderOverheadInfo(int32_t riderConnId);
    void DetachRiderFromAnyBike(int32_t connId);
    void ReleaseFromOtherBikes(int32_t connId, const BikeView* except);
    void ForceDetachLocalFromBike(int32_t bikeId);
    void EnsureLocalDismounted(int32_t localConn);
    /// Returns bodies left on a vehicle by players who are on foot.
    void HealStrayBodies();

    void OnFull(const BikeFullSnapshotMsg& msg);
    void OnDelta(const BikeDeltaMsg& msg);
    void OnDespawn(const BikeDespawnMsg& msg);
    void OnMountResponse(const MountResponseMessage& msg);
    void OnDismountResponse(const DismountResponseMessage& msg);
    void OnPlayerMountState(const PlayerMountStateMessage& msg);
    void OnBikeSpawnedForPlayer(const BikeSpawnedForPlayerMessage& msg);
    void OnBikeCooldownState(const BikeCooldownStateMsg& msg);
    void OnPassengerMountResponse(const PassengerMountResponseMsg& msg);
    void OnEntityHealthState(const EntityHealthStateMsg& msg);
    void ClearAll();

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Subscribe() override;
    bool EmptiesItself() const override { return true; }
    int32_t IdOf(const BikeState& state) const override { return state.id; }
    std::string_view TemplateFor(const BikeState& state) const override;
    Asset<Template> ResolveTemplate(const BikeState& state) override;
    Object* ParentFor(const BikeState& state) const override;
    void Apply(BikeView& /*view*/, const BikeState& /*state*/, bool /*created*/) override {}
    void OnRemoving(int32_t id, BikeView& view) override;

    void Upsert(const BikeState& state, double serverTime);
    bool IsRecentlyDespawned(int32_t bikeId);
    void ResetSteering(bool withWindow);
    void CloseChestPanelsOnMount();
    void SetLocalViewBike(int32_t bikeId);
    void RefreshContextButtons();
    void UpdateUI();
    void UpdateCooldownImage();
    void TickSteering();
    void TickStuckDismountWatchdog();
    static double Now();

    std::map<std::string, Asset<Template>, std::less<>> _templatesByType;
    float _localMountedAt = -100;
    Vec2 lastInput{};
    Vec2 currentInput{};
    float forceStopResendUntil = 0;
    float lastSendTime = 0;
    double bikeCooldownServerTimeBase = 0;
    float bikeCooldownLocalRealtimeBase = 0;
    double bikeCooldownEndTime = 0;
    double bikeCooldownDuration = 0;
    bool bikeCooldownActive = false;
    float stuckDismountSince = 0;
    std::map<int32_t, float> _despawnedAt;
    std::vector<int32_t> _expiredDespawns;
    std::map<int32_t, int32_t> _remoteMountBike;
    std::map<int32_t, float> _remoteMountTime;
    float _nextBodyHealTime = 0;
    std::vector<int32_t> _strayBodyIds;
};

}  // namespace cinder

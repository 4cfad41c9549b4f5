#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/building/vehicles/bike_motion.h"
#include "client/building/vehicles/pedal_leg.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioClip;
class AudioSource;
class Canvas;
class Image;
class Label;
class PlayerView;
class RigidBody2D;
class Template;
struct BikeState;

/// One vehicle in the world: it follows the server's positions smoothly, faces where it goes, shows its health, its
/// rider's nameplate and its engine, and carries its driver and passenger on its seats.
class BikeView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<BikeView>& type);

    /// The bar's colour when no tie to the local player applies.
    static constexpr Color FriendlyNeutralHpColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    /// The type whose rider pedals.
    static constexpr std::string_view PedalBicycleType = "Велосипед";

    static constexpr float PedalMinCyclesPerSecond = 0.9f;
    static constexpr float PedalMaxCyclesPerSecond = 3.2f;
    static constexpr float PedalCyclesPerWorldUnit = 0.38f;
    static constexpr float PedalBlendSpeed = 7.0f;
    static constexpr float PedalThighAngle = 24.0f;
    static constexpr float PedalShinAngle = 18.0f;
    static constexpr float PedalBootAngle = 10.0f;

    int32_t Id = 0;
    /// The driver of the last applied state.
    int32_t OwnerConnId = 0;
    /// The driver as seated here: cleared when the rider is detached on this side.
    int32_t riderConnId = 0;
    /// The passenger of the last applied state.
    int32_t passengerConnId = 0;

    BikeMotion motion;
    /// Smoothing after interpolation; off when not above 0.0001 s.
    float postSmoothTime = 0;

    Ref<Label> nameText;
    Ref<Label> clanNameText;
    Ref<Label> levelNadGolovoi;  ///< "Nad golovoi" is "overhead".
    Ref<Image> rankInsigniaImage;
    float moveSpeed = 0;
    float sampleRadius = 0;
    int32_t maxHealth = 0;
    int32_t health = 0;
    Ref<Image> BarHelch;  ///< The health bar.
    Ref<Label> hpText;
    Asset<Template> damageTextPrefab;
    Ref<Canvas> uiCanvas;
    /// The art, turned to the direction of travel.
    Ref<Object> image_nps;
    Ref<Animator> anim;
    Ref<Object> seat;
    Ref<Object> passengerSeat;
    /// Where the seated players' objects hang.
    Ref<Object> GlobalObject;
    Ref<AudioSource> bikeAudioSource;
    Asset<AudioClip> bikeMoveClip;
    float bikeMoveVolume = 0.3f;
    float bikePitchIdle = 0.95f;
    float bikePitchMove = 1.1f;

    int32_t lastRiderNetId = 0;
    int32_t lastPassengerNetId = 0;

    void Init(int32_t id);
    void Apply(const BikeState& state, double serverTime);
    void UpdateHealthBarColor();
    void RefreshRiderOverheadInfo();
    void ClearRiderOverheadInfo();
    static void ApplyTextState(Label* text, const std::string& value, bool active);
    void ApplyRiderNameColor(std::optional<Color> color);
    void ApplyRiderRank(int32_t rankId);
    bool IsOccupied() const { return riderConnId != 0; }
    static double ClientNow();

    // Seats.
    void AttachRiderClient(int32_t connId);
    void AttachPassengerClient(int32_t connId);
    void DetachRiderClient(int32_t connId);
    void ForceDetachRider(int32_t connId);
    void ReleaseIfHeld(int32_t connId);
    void DetachAllOccupants();
    void RetryAttachOccupants();
    /// Riding, and its body on that seat (or no seat or body to tell by).
    static bool IsSeatedOn(const PlayerView& player, const Object* seatObject);
    bool IsOwnSeat(const Object& object) const { return &object == seat.Get() || &object == passengerSeat.Get(); }
    Object* PassengerSeatOrDefault() const { return passengerSeat ? passengerSeat.Get() : seat.Get(); }
    bool MountClaimAllowed(int32_t connId) const;
    void ClearPedalRigCache();
    /// Whether the player's body hangs on one of this vehicle's seats.
    bool HoldsBodyOf(const PlayerView& player) const;

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Bike; }
    int32_t InteractableId() const override { return Id; }
    int32_t RiderConnectionId() const override { return riderConnId; }
    int32_t PassengerConnectionId() const override { return passengerConnId; }
    /// Takes the free passenger seat.
    void OnInteractButton() override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// Places the vehicle: at once, or for a dynamic body in the next physics step.
    void SetWorldPosition(Vec2 position, bool immediate);
    /// Where the vehicle is or is about to be.
    Vec2 GetWorldPosition() const;
    void OnFixedStep() override;
    void ResetSmoothing();
    void UpdateEngineSound();
    void ApplySeats();
    void Seat(int32_t connId, Object* seatObject, bool rebuildNameplate);
    void RememberBodyHome(int32_t connId, const PlayerView& player, Object& body);
    void FollowWithOccupants();
    void UpdatePedalling();
    bool TryCachePedalRig(int32_t connId);
    void ForgetBodyOf(int32_t connId);

    // Seating records, by connection id.
    std::map<int32_t, Ref<Object>> origBodyParent;
    std::map<int32_t, Vec3> origBodyLocalPos;
    std::map<int32_t, Quat> origBodyLocalRot;
    std::map<int32_t, Vec3> origBodyLocalScale;
    std::map<int32_t, Ref<Object>> attachedBody;
    /// Scratch list of the sweep over all player views, kept to spare its allocation.
    std::vector<int32_t> _sweepIds;

    int32_t _riderRankId = -1;
    /// The vehicle's body, when its template gives it one.
    Ref<RigidBody2D> _rb;
    Vec2 _pendingWorldPosition{};
    bool _hasPendingWorldPosition = false;
    Vec2 _smoothPos{};
    Vec2 _smoothVel{};
    bool _isMovingNet = false;
    bool _isPedalBicycle = false;
    bool _hasAppliedHealthSnapshot = false;
    int32_t _lastAppliedHealth = 0;
    Vec2 _lastPositionClient{};
    bool _defaultNameColorCaptured = false;
    Color _defaultNameColor{1, 1, 1, 1};

    float _pedalPhase = 0;
    float _pedalBlend = 0;
    int32_t _pedalRigRiderId = 0;
    PedalLeg _pedalLeft;
    PedalLeg _pedalRight;
    bool _pedalRigWarned = false;
};

}  // namespace cinder

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"

namespace cinder {

class PlayerView;
struct ItemScriptblObjectsOnline;
struct PlayerStateNet;
enum class BodyState : uint8_t;

/// The two animator values of a figure: "Ноги" (legs) and "Тело" (body).
struct AnimatorState {
    int legs = 0;
    int body = 0;
    bool operator==(const AnimatorState&) const = default;
};

/// Turns the body state that the server reports into animation: poses, facing, and the playback speed that follows
/// the visible motion. It also keeps the reload that the support arm plays.
class PlayerPose {
public:
    // Values of "Ноги".
    static constexpr int LegsWalkAnim = 1;
    static constexpr int LegsKneelAnim = 3;
    static constexpr int LegsDisconnectSitAnim = 4;

    /// What decides the pose besides the server's state.
    struct Flags {
        bool shoot = false;
        bool melee = false;
    };

    static int ResolveLegs(BodyState state, int netLegs);
    /// `weapon` is the held one, or null.
    static int ResolveBody(BodyState state, Flags flags, const ItemScriptblObjectsOnline* weapon);
    /// Reloading plays on the support arm when the weapon has a motion for it, and the body keeps holding.
    static int AnimatedBody(int body, const ItemScriptblObjectsOnline* weapon);
    /// How the playback speed follows the motion; the template may carry other values.
    struct Playback {
        float idleAnimatorSpeed = 1;
        float moveAnimatorSpeed = 0.25f;
        float speedToAnimationFactor = 0.15f;
        float locomotionSpeedSmoothing = 10;
        float locomotionStopThreshold = 0.05f;  ///< Units a second.
    };

    /// 1 standing, and faster the faster the figure is seen to move.
    static float AnimatorSpeed(AnimatorState state, float visualSpeed, bool riding, const Playback& tuning);

    explicit PlayerPose(PlayerView& view);

    Playback playback;

    void ApplyState(const PlayerStateNet& state);
    void RefreshCombatAnimatorState();
    void SetShootVisualActive(bool active);
    void SetMeleeVisualActive(bool active);
    void SetLocalFacingOverride(int facingSign);
    void SetFishing(bool fishing);
    bool IsFishing() const { return _fishingActive; }
    /// Puts the fishing rod in the hand, unpainted, or nothing when the rod is not known.
    void ShowFishingRod();

    void BeginReloadPose(std::string_view weapon, float duration, double start);
    void EndReloadPose();
    /// The view took another weapon.
    void WeaponChanged();

    BodyState NetBodyState() const;
    bool IsDowned() const;
    bool IsPlayingEmote() const;
    /// What the animator was last given.
    AnimatorState Written() const { return _written; }
    bool UseRangedSupportPose() const { return _useRangedSupportPose; }
    bool AllowReloadHands() const { return _allowReloadHands; }

    /// Measures the visible motion and sets the playback speed; after the view has been placed.
    void UpdateMotion(float frameSeconds);
    void ResetMotion();
    /// Lays the hit box down with the body while he lies downed, and stands it up again after.
    void FitFigureBox();
    float SmoothedVisualSpeed() const { return _smoothedVisualSpeed; }
    /// The legs and body that the pose resolves to now.
    AnimatorState Resolved() const;

private:
    void SetAnimatorState(AnimatorState state);
    void Face(int sign);
    void ResumeObservedReload();

    PlayerView& _view;
    uint8_t _netLegsState = 0;
    uint8_t _netBodyState = 0;
    bool _shootVisualActive = false;
    bool _meleeVisualActive = false;
    bool _hasLocalFacingOverride = false;
    int _localFacingOverrideSign = 1;
    bool _fishingActive = false;
    bool _remFishingActive = false;
    bool _useRangedSupportPose = false;
    bool _allowReloadHands = false;
    AnimatorState _written;

    std::string pendingReloadWeapon;
    float pendingReloadDuration = 0;
    double pendingReloadStart = 0;
    bool reloadEventHandled = false;

    float _smoothedVisualSpeed = 0;
    Vec2 _lastVisualPosition{0};
    bool _hasLastVisualPosition = false;
};

}  // namespace cinder

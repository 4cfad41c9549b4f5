#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioClip;
class AudioSource;
class Joystick;
class LineRenderer;
class NpcView;
struct CombatTarget;

/// The local player's hands on the world: turns the stick, the keys and taps into movement messages, and drives the
/// player's own dealings with the world. Every player object carries one; only the local player's is enabled.
class PlayerInputClient final : public Component {
public:
    static void Describe(TypeBuilder<PlayerInputClient>& type);

    /// The local player's component; null while there is none.
    static PlayerInputClient* Instance();

    /// The direction worked out this frame, which the view uses for its local correction.
    Vec2 CurrentMoveInput() const { return _currentMoveInput; }

    /// Reports to the web API that the tutorial has ended.
    void EducationEnd();
    /// The looping sound of a timed action.
    void StartInteractionLoop(Asset<AudioClip> clip);
    void StopInteractionLoop();

    /// (0, 0) inside the dead zone, normalised when longer than 1, as it is otherwise.
    Vec2 ApplyDeadZoneAndNormalize(float x, float y) const;

    // Movement input.
    Ref<Joystick> joystick;  ///< From the template, else the HUD's movement stick.
    bool useKeyboardFallback = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.15f;  ///< Of the combined input, in stick units.
    Ref<Animator> anim;
    float changeThreshold = 0.02f;  ///< The least change of direction worth sending.
    float sendInterval = 0.02f;     ///< Unscaled seconds between looks at a steady direction.
    Vec2 lastSentDir{0, 0};
    float sendAcc = 0;

    // Periodic duties.
    static constexpr float EnvResyncDistance = 25;
    static constexpr float EnvResyncMinInterval = 1;
    int32_t Education1 = 0;  ///< 1 once the web API confirmed the end of the tutorial.

    // The interaction sound.
    Ref<AudioSource> interactionAudioSource;
    Asset<AudioClip> corpseLootClip;
    Asset<AudioClip> bonfireIgniteClip;
    Asset<AudioClip> berryHarvestClip;
    float interactionAudioVolume = 0.85f;

    // Targets. Line of sight goes through the walk grid; no physics query is made.
    /// Every target within the attack distance with a clear shot, nearest first: draws lines to as many as the weapon
    /// hits and makes the nearest the registry's target. Leaves all as it was while the player aims by hand.
    void UpdateTargetLines();
    void DisableAllLines();
    /// Shows the aim line from the player to the point while `distanceSqr` is below the attack distance squared.
    void UpdateLineRendererOne(Vec2 point, float distanceSqr);
    /// The creatures a melee swing reaches, nearest first, at most `maxTargets`.
    void PoiskMultipleTargets(int32_t maxTargets, std::vector<std::shared_ptr<CombatTarget>>& result);
    /// Alive, active and hostile.
    static bool IsValidNpcTarget(const NpcView* npc);
    /// No wall cell between the player and `targetPos`; `from` and `to` only say what is being aimed at.
    bool HasShotLineOfSight(Vec2 from, Vec2 to, Vec2 targetPos) const;
    /// Where the target's view stands; zero without one.
    static Vec2 GetCombatTargetGridPos(const CombatTarget* target);
    /// The reach of the aim: the held weapon's, else the reach of bare hands.
    float AimReach() const;

    // Damage requests. The server decides what they do.
    /// Sends id 0 too, a swing that hit nothing.
    void ApplyDamageToTarget(int32_t targetNpcId);
    void ApplyMultiDamage(const std::vector<int32_t>& targetNpcIds);
    void ApplyDamageToPlayer(int32_t targetClientId);
    void ApplyDamageToFence(int32_t fenceId);
    void ApplyDamageToAllyTurret(int32_t allyNpcId);
    void ApplyDamageToCompanion(int32_t companionId);
    void ApplyDamageToBarrel(int32_t barrelId);

    ItemAsset item_wepon;          ///< The held weapon of the template, if any.
    float dist_standart_atak = 2;  ///< The reach without it.
    Ref<LineRenderer> lineRenderer;
    std::vector<Ref<LineRenderer>> lineRenderers;

    /// Whether a timed world action runs; any real movement cancels it.
    bool isTimerRunning = false;
    float maxTimeObisk = 3;  ///< Seconds of a search, pick-up or planting.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    bool IsTheLocalInput() const;
    void BindMovementJoystick();
    Vec2 ReadInput();
    void ApplySendRule(Vec2 dir);
    void HoldInputAtZero();
    void Send(Vec2 dir);
    void MaybeResyncWorldObjects();
    void CheckPing();
    AudioSource& EnsureInteractionAudioSource();

    std::vector<std::pair<std::shared_ptr<CombatTarget>, float>> _validAutoTargets;
    Vec2 _currentMoveInput{0, 0};
    Vec2 _lastEnvResyncPos{0, 0};
    double _lastEnvResyncTime = 0;
    bool _envResyncInit = false;
};

}  // namespace cinder

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/combat/targeting/combat_target.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Button;
class Joystick;
class NpcClientRegistry;
class Object;
class PlayerClientRegistry;
class PlayerInputClient;
class PlayerView;
class SlotCanvas;
class Sprite;
struct ItemScriptblObjectsOnline;
struct ItemDef;
struct PlayerPublicInfoState;

/// Turns a melee sweep into the NPC ids of one multi-target hit; kept between passes so that it allocates once.
class MeleeNpcIdBuffer {
public:
    /// The ids of the NPC targets among `targets`, in their order; empty when there are none.
    const std::vector<int32_t>& Collect(const std::vector<std::shared_ptr<CombatTarget>>& targets);

private:
    std::vector<int32_t> _ids;
};

/// The attack button and stick, the attack key and the mouse: aims, picks targets and runs the attack loop that sends
/// the damage requests. The server decides every outcome; this only names targets.
class AttackButtonHandler final : public Component, public PressHandler, public HoverHandler, public DragHandler {
public:
    static void Describe(TypeBuilder<AttackButtonHandler>& type);
    static inline Ref<AttackButtonHandler> Instance;

    static constexpr float LocalMeleeVisualDuration = 0.22f;
    static constexpr float LocalMeleeWeaponVisualDuration = 0.75f;
    static constexpr float FistCooldown = 0.6f;

    /// The end of the aim line, while there is one.
    std::optional<Vec2> AimPoint() const { return _hasAimPoint ? std::optional<Vec2>(_aimPoint) : std::nullopt; }
    bool HasAimPoint() const { return _hasAimPoint; }
    void SetAimPoint(std::optional<Vec2> point);
    /// Each axis from -1 to 1; zero while the stick's object is hidden or missing, or the stick untouched.
    Vec2 StickDeflection() const;

    /// False on touch platforms; otherwise whether the player chose to play without the on-screen sticks.
    static bool UseDesktopMouseAim();
    bool IsAttackLoopRunning() const;

    /// Finds the scene's creature registry; when the local player appears, and after dungeon rooms are placed.
    void StartInisialization();
    void StartDesktopAutoAttack();
    void StopDesktopAutoAttack();
    void StartDesktopManualAttack();
    void StopDesktopManualAttack();
    /// Ends whichever of the two mouse attacks is held.
    void StopDesktopAttacks();
    void KeyAttackDown();
    void KeyAttackUp();
    static bool IsPointerOverUi();
    static bool OpensTheMenuOfAPlayerNotToShoot(Vec2 world);
    void StartAttackLoop();
    void StopAttackLoop(bool clearManualAim);

    // Aiming.
    void ResolveAimDirection(PlayerInputClient& player, Vec2 from, Vec2 dir, bool includeFences,
                             bool includeAllyTurrets);
    std::shared_ptr<CombatTarget> FindNearestAimTarget(PlayerInputClient& player, Vec2 from, Vec2 dir,
                                                       float maxDistance, bool includeFences, bool includeAllyTurrets,
                                                       std::optional<CombatGeometry::Hit>& chosenHit);
    static std::shared_ptr<CombatTarget> TryCreateAimTarget(PlayerInputClient& player, const CombatGeometry::Hit& hit,
                                                            bool includeFences, bool includeAllyTurrets);
    std::shared_ptr<CombatTarget> PickTargetAlongDirection(Vec2 from, Vec2 dir, float maxDistance, int32_t matchId);
    void SetAimLine(PlayerInputClient& player, Vec3 end);
    void ClearAimLine(PlayerInputClient* player);
    static Vec2 GetAimOrigin(const PlayerInputClient& player);
    void UpdateDesktopMouseCombat(PlayerInputClient& player);
    void UpdateDesktopAimDirection(PlayerInputClient& player, Vec2 direction);
    /// Whether the cursor, `pointed` away from the player, lies on a target that his aim, as long as his reach, falls
    /// short of, with no wall within the reach.
    bool PointsAtATargetBeyondReach(PlayerInputClient& player, Vec2 pointed);
    void CancelAimingOnTransport(PlayerInputClient& player);
    void UpdateHeldAttackFacing(PlayerInputClient& player);
    static void ClearHeldAttackFacing();

    // Who may be hit.
    static bool IsValidPvpPlayerTarget(const PlayerView* view);
    static bool IsFriendlyPvpAlly(const PlayerClientRegistry* registry, const PlayerPublicInfoState& info);
    static bool IsCaptureModeClanAlly(const PlayerClientRegistry* registry, const PlayerPublicInfoState& info);
    static Vec2 GetCombatTargetCenter(const CombatTarget* target);
    static Vec3 GetCombatTargetDrawPosition(const CombatTarget* target);
    static Object* GetCombatTargetRoot(const CombatTarget* target);

    // The attack loop.
    bool IsAttackReady() const;
    float AttackCooldownProgress() const;
    static float ComputeAttackCooldown();
    static bool CanShootDuringReload();
    static void InterruptReloadForShot();
    void StartLocalMeleeVisual();
    static bool TryAttackCombatTarget(PlayerInputClient* player, const CombatTarget* target);
    static bool TryGetManualTargetAttackPoints(PlayerInputClient* player, const CombatTarget* target, Vec2& from,
                                               Vec2& to);
    static bool IsCombatTargetStillValid(PlayerInputClient* player, const CombatTarget* target);

    // Pointer events of the attack button.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    /// The aim stick's share of the events.
    void PressFromStick(const PointerEvent& event);
    void ReleaseFromStick(const PointerEvent& event);
    void EnterStick();

    Ref<Object> attackUiRoot;
    Ref<Button> button_dist_bl;
    Ref<Joystick> joystickAttack;
    Ref<Object> stickJostick;
    Ref<NpcClientRegistry> registry;
    float attackCooldown = 1;
    double lastAttackTime = 0;
    bool isDragging = false;
    bool attackButton = false;
    Vec2 inputDirection{0, 0};
    float lineLength = 50;
    std::shared_ptr<CombatTarget> PricelNpc;
    bool keyAttackActive = false;

    bool IsDesktopAutoAttackActive() const { return desktopAutoAttackActive; }
    bool IsDesktopManualAttackActive() const { return desktopManualAttackActive; }

private:
    bool desktopAutoAttackActive = false;
    bool desktopManualAttackActive = false;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    Routine AttackLoop();
    /// One pass of the loop: the seconds to wait before the next, or none for the next frame.
    std::optional<double> AttackPass();
    std::optional<double> MeleePass(PlayerInputClient& player, SlotCanvas& weaponSlot, const ItemDef& weapon);
    std::optional<double> BareHandsPass(PlayerInputClient& player);
    std::optional<double> AfterShot(SlotCanvas& weaponSlot);
    /// Tells the player who aims himself why his shot does not go off: his target is out of reach, or something stands
    /// in the way. Once every few seconds, however long he holds the button.
    void SayWhyNoShot(PlayerInputClient& player, const CombatTarget* target);
    bool IsAimingManually() const;
    void ApplyButtonColour(bool attacking);
    /// The attack button shows what the hand holds.
    void ShowHeldWeaponIcon();
    /// The attack, reload and swap buttons, both sticks and the quick slots look switched off while the player lies
    /// downed or dead, since none of them then does anything.
    void ShowControlsUsable(bool usable);
    void ReleaseAttackButton(const PointerEvent& event);

    std::vector<std::shared_ptr<CombatTarget>> meleeTargets;
    MeleeNpcIdBuffer meleeIds;
    std::vector<CombatGeometry::Hit> _aimHits;
    RoutineHandle _attackLoop;
    RoutineHandle _meleeVisual;
    Vec2 _aimPoint{0, 0};
    bool _hasAimPoint = false;
    /// The aim found a target, but a wall or a tree stands between it and the gun.
    bool _aimBlocked = false;
    /// The aim found nothing within the reach, and the cursor lies on a target beyond it.
    bool _aimBeyondReach = false;
    double _whyNoShotSaidAt = -1e9;
    std::optional<const ItemScriptblObjectsOnline*> _iconShownFor;
    bool _controlsShownUsable = true;
    Asset<Sprite> _bareHandsIcon;
};

}  // namespace cinder

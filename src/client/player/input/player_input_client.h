#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "client/combat/targeting/combat_target.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/world/interaction/world_interaction_registry.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Canvas;
class Renderer;
class Image;
class Joystick;
class Label;
class LineRenderer;
class SpriteRenderer;
class IWorldInteractable;
class Sprite;
class AllyNpcView;
class CompanionView;
class FenceView;
class NpcView;
class PlayerView;
class NPC_Kvest;
class CorpseClientRegistry;
class CorpseView;
class LootPanelUI;
class TcpGameClient;
struct CorpseLootFinishedMsg;
struct CorpseLootSlot;
struct CorpseLootStartedMsg;
struct CorpseState;
struct CorpseTakeLootResponseMsg;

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
    /// A push against a wall or a tree, by the stick or by a tap's walk, keeps its share along it, as a walk by the
    /// keys slides along it: pushed nearly square into a wall whose cells run across the walk grid, the walk would
    /// catch in a notch between two of them and stand, and along the screen's axes into the slanting edge of a trunk
    /// or a fence it would run into the edge, or away along it against the push.
    Vec2 SlideAlongWalls(Vec2 dir);
    /// Where the walk grid is asked what stops him: where his figure stands, or where the server last said he stands
    /// when the figure stands inside a wall.
    Vec2 WalkingFrom() const;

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

    // Tap-to-move: a tap or a left click on the world walks the player there along the walk grid.
    /// Ends the walk and hides the mark.
    void ClearTapMove();
    /// The unit direction towards the next path point while a walk is active. Advances the walk's timers: call it
    /// once per frame.
    bool TryGetTapMoveDirection(Vec2& dir);
    bool HasTapTarget() const { return _hasTapTarget; }
    /// How near the mark the walk ends: `tapArriveDistance`, or farther when the player would walk on past it before
    /// the stop reaches the server, from the known speed, the round trip and the frame time.
    float TapStopDistance() const;
    /// The mark's picture when the template gives none: a ring with a dot and four strokes, made once.
    const Asset<Sprite>& GetGeneratedTargetSprite();

    bool enableTapToMove = true;
    float tapArriveDistance = 0.2f;
    float tapWaypointDistance = 0.35f;
    float tapStuckTimeout = 2.5f;     ///< 0 or less never gives up.
    float tapRepathStallTime = 0.5f;  ///< 0 or less never searches again.
    int32_t tapMaxRepathAttempts = 3;
    bool showTapMarker = true;
    Asset<Sprite> tapMarkerSprite;
    Color tapMarkerColor{0.15f, 1, 0.45f, 1};
    float tapMarkerScale = 1.1f;
    float tapMarkerPulse = 0.18f;
    float tapMarkerPulseSpeed = 5;  ///< Radians per second of game time.
    float tapMarkerSpinSpeed = 90;  ///< Degrees per second of game time.
    std::string tapMarkerSortingLayer{WorldSorting::kPlayer};
    int32_t tapMarkerSortingOrder = 100;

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
    /// hits and makes the nearest the registry's target. While the player aims by hand the lines stay as they were,
    /// save those whose target has died or gone since.
    void UpdateTargetLines();
    void DisableAllLines();
    /// Shows the line from the player to `targetPosition` while `distanceSqr` is below the attack distance squared,
    /// and hides it otherwise.
    void UpdateLineRendererAll(LineRenderer* lineRenderer, Vec3 targetPosition, float distanceSqr);
    /// The same for the aim line, to the point.
    void UpdateLineRendererOne(Vec2 point, float distanceSqr);
    /// The nearest hostile creature within the attack distance with a clear shot, which becomes the registry's target;
    /// none clears it.
    std::shared_ptr<CombatTarget> Poisk();
    /// The creatures a melee swing reaches, nearest first, at most `maxTargets`.
    void PoiskMultipleTargets(int32_t maxTargets, std::vector<std::shared_ptr<CombatTarget>>& result);
    /// The nearest other player within the attack distance who has PvP on, is not a clan mate in the capture-mode
    /// location and stands in a clear shot; duels, matches and groups are not asked.
    PlayerView* FindNearestPvpPlayer();
    /// The creatures' views by id; null without a creature registry.
    static const std::map<int32_t, Ref<NpcView>>* GetViewsDictionary();
    /// Alive, active and hostile.
    static bool IsValidNpcTarget(const NpcView* npc);
    /// An allied fighter or turret of a player that the local player may fight: alive, not its own, no clan or group
    /// mate's, and a duel opponent's or a match enemy's where those rule.
    static bool IsValidAllyTurretTarget(const AllyNpcView* ally);
    static bool IsValidFenceTarget(const FenceView* fence);
    static bool IsValidCompanionTarget(const CompanionView* companion);
    /// No wall cell between the player and `targetPos`; `from` and `to` only say what is being aimed at.
    bool HasShotLineOfSight(Vec2 from, Vec2 to, Vec2 targetPos) const;
    /// Where the target's view stands; zero without one.
    static Vec2 GetCombatTargetGridPos(const CombatTarget* target);
    /// Where a target's line ends: where the view of a creature, player, fence, fighter or turret, or companion stands,
    /// wherever its hit shapes lie; zero for a barrel or without a view.
    static Vec3 GetCombatTargetDrawPosition(const CombatTarget* target);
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

    // Things to use around the player.
    /// Looks around the player for the nearest usable object, quest NPC and transition point; on its own timer.
    void UpdateOverlapInteractions();
    /// Makes the object (or none) the current one, which the marker points at and the HUD's buttons act on.
    void SetCurrentInteractionObject(Object* target);
    Object* CurrentInteractionObject() const { return bl_game_obg.Get(); }
    /// Whether the HUD's use button has something to do, and its return-building button.
    bool CanInteractWithCurrentObject() const;
    bool CanPickupCurrentBuild() const;
    /// Its owner connection is above 0 and the local player's.
    static bool IsOwnedByLocalPlayer(const IWorldInteractable& part);
    /// The HUD's use button and return-building button.
    void TryInteractCurrentObject();
    void TryPickupCurrentBuild();
    /// The quest NPC of that character in the scene of that id within the use radius of the local player, the nearest
    /// when several are; false (and no NPC) on any other player.
    bool TryGetNearbyQuestNpc(cinder::CharacterID characterId, int32_t sceneId, NPC_Kvest*& npc);
    /// Shows the level-gate notice, or removes it for an empty text.
    void SetLocationLevelNotice(const NoticeText& text);
    /// Why the player may not travel to the scene; empty when it may.
    /// Empty when the player may go there.
    static NoticeText GetLocationLevelDeny(int32_t toScene);
    void UpdateInteractionMarker();
    /// The marker's picture when the template gives none: a triangle pointing down.
    static const Asset<Sprite>& GetGeneratedTriangleSprite();

    float interactionScanRadius = 1.25f;
    float interactionScanInterval = 0.05f;
    int32_t interactionScanCapacity = 32;
    float interactionLostGraceTime = 0.15f;
    float interactionKeepDistanceMultiplier = 1.15f;
    bool showInteractionMarker = true;
    Asset<Sprite> interactionMarkerSprite;
    Color interactionMarkerColor{1, 0.9f, 0.2f, 1};
    float interactionMarkerMargin = 0.35f;
    float interactionMarkerBounce = 0.18f;
    float interactionMarkerBounceSpeed = 4.5f;
    float interactionMarkerScale = 1;
    /// Over the heads, as the names are: on the default layer, which holds the ground, every house, tree and figure
    /// in front of the target would hide it.
    std::string interactionMarkerSortingLayer{WorldSorting::kPlayer};
    int32_t interactionMarkerSortingOrder = WorldSorting::kOverheadOrder;
    /// The target scene of the transition point in reach; empty otherwise.
    std::string nameScene;
    static constexpr float RadioActivationDistance = 2.5f;

    // Timed world actions. Only one runs at a time; moving or being hit cancels it.
    /// The progress panel, also used by the build grid, the inventory and the looting.
    /// The label is said again in the language that the player changes to while it shows.
    void BeginWorldActionUI(const NoticeText& label, float totalDuration);
    void UpdateWorldActionUI(const NoticeText& label, float progress, float remainingSeconds);
    void EndWorldActionUI();
    /// The line under his feet slides right of `window` where that window, open on the screen, would cover its start,
    /// so that it stays readable; back under his feet without one.
    void KeepWorldActionClearOf(const Object* window);
    /// Counts the panel up while `isTimerRunning` holds; never ends it.
    Routine RunWorldActionUI(NoticeText label, float duration);
    /// Cancels the timed action that runs: it sends nothing and cleans up.
    void InterruptActiveWorldAction();
    /// From the inventory, when seeds or fireworks are used from a slot.
    void StartSeedPlanting(SlotType slotType, int32_t slotId, int32_t amount);
    void StartFireworkPlanting(SlotType slotType, int32_t slotId, int32_t amount);
    /// From the HUD's transport button, near water with a boat in the transport slot.
    void StartBoatBoarding();
    /// The loot pose: kneeling while on.
    static void SetLootAnim(Animator* animator, bool on);
    // The animator's parameters of the pose, and their values.
    static constexpr std::string_view ANIM_LEGS = "Ноги";
    static constexpr std::string_view ANIM_BODY = "Тело";
    static constexpr int LEGS_KNEEL = 3;
    static constexpr int BODY_LOOT = 6;
    static constexpr int IDLE = 0;

    /// Whether a timed world action runs; any real movement cancels it.
    bool isTimerRunning = false;
    float maxTimeObisk = 3;  ///< Seconds of a search, pick-up or planting.
    float boatBoardingSeconds = 3;
    /// The running search or pick-up, which a hit stops.
    RoutineHandle myCoroutine;
    Ref<Object> panel_obisk;
    Ref<Image> bar_obisk;
    Ref<Label> text_obisk;

    // Corpses: which lootable corpse is near, its timed search, the server's loot action for the local player, and
    // the loot panel, which stays closed after the player dismissed it until he walks away.
    static constexpr float DefaultCorpseTakeDistance = 3;
    /// The state's take distance when it is above 0, else the default.
    static float EffectiveCorpseTakeDistance(const CorpseState& state);
    static bool IsPlayerInCorpseRange(Vec2 point, const CorpseState& state);
    /// Some slot holds an item; a missing list holds none.
    static bool HasCorpseLoot(const std::optional<std::vector<CorpseLootSlot>>& slots);
    static bool IsDebrisCorpseState(const CorpseState& state);
    static bool IsChestCorpseState(const CorpseState& state);
    static NoticeText GetLootProgressText(const CorpseState& state);
    static NoticeText GetLootProgressText(int32_t corpseId);
    /// Closes the loot panel from anywhere: the inventory, the build placement, mounting.
    static void CloseCorpsePanelGlobal();

    /// Fills `output` with the lootable corpses in range of the point.
    void CollectNearbyCorpses(Vec2 scanCenter, std::vector<CorpseView*>& output);
    void ReplaceNearbyBodies(const std::vector<CorpseView*>& scanned);
    bool HasNearbyCorpse() const;
    /// Makes the nearest corpse the current object and keeps its panel open.
    void RefreshNearbyCorpseInteraction();
    /// Opens an inspected corpse, or searches it first; `forceByUser` lifts the corpse's suppression.
    void TryInspectAndOpenCorpse(CorpseView* view, bool forceByUser);
    void HandleCorpseInteraction(CorpseView& view) { TryInspectAndOpenCorpse(&view, true); }
    bool CanInteractWithCorpse(const CorpseView* view) const;
    /// A companion searched the corpse for the player.
    void MarkCorpseInspected(int32_t corpseId);
    void OnLootStarted(const CorpseLootStartedMsg& msg);
    void OnLootFinished(const CorpseLootFinishedMsg& msg);
    void OnTakeLootResponse(const CorpseTakeLootResponseMsg& msg);
    void OnCorpseRemovedClient(int32_t corpseId);
    void OnCorpseUpdatedClient(int32_t corpseId, const CorpseState& state);
    /// Once a frame: range and existence of what is searched, looted and shown.
    void MonitorActiveLootState();
    /// The player closed the inventory beside a corpse: its panel stays closed until he leaves it.
    void SuppressCorpseUiUntilLeave();
    void StopLootProgress();
    /// The animator that takes a looter's pose; null for another player whose view is unknown.
    Animator* ResolveLootAnimator(int32_t looterId) const;

private:
    /// How far the line under his feet stands right of its place now, in world units, to keep clear of a window.
    float _worldActionShift = 0;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    bool IsTheLocalInput() const;
    void BindMovementJoystick();
    Vec2 ReadInput();
    void ApplySendRule(Vec2 dir);
    void HoldInputAtZero();
    void Send(Vec2 dir);
    void MaybeResyncWorldObjects();
    void CheckPing();
    AudioSource& EnsureInteractionAudioSource();

    // The interaction scan.
    Vec2 GetInteractionScanCenter() const;
    /// Room in `_interactionScanResults` for `interactionScanCapacity` hits, and never fewer than 8.
    void EnsureInteractionScanBuffer();
    /// Fills `_interactionScanResults` with what lies around the player, and returns the centre of the search.
    Vec2 ScanInteractions();
    bool IsLocalPlayer() const;

    void UpdateMountedStationInteraction();
    void UpdateNpcInteraction(Object* npc);
    void UpdateSceneTransition(Object* point);
    /// Whether a transition point lies within the scan's reach and `margin` beyond it.
    bool IsNearTransitionPoint(float margin);
    Object* ResolveStableInteractionTarget(Vec2 center, Object* candidate) const;
    bool CanKeepCurrentInteractionTarget(Vec2 center) const;
    void SetInteractionMarkerTarget(Object* target);
    void EnsureInteractionMarker();
    Vec3 ResolveMarkerAnchorWorld() const;
    /// How far the marker, drawn over `area` all the way of its bounce, moves to keep off the local player's figure.
    Vec2 MarkerOffFigure(const Rect& area) const;
    bool CanReachReadyRadio(const IWorldInteractable& station) const;
    void HandleRadioStationInteraction(IWorldInteractable& station);
    void ObiskTryp();

    // Tap-to-move.
    void DetectTapMoveInput();
    /// Whether a tap may set a mark now. Where tapping to move is off, the player is downed or dead, or he got on or
    /// off a vehicle, the mark of an earlier tap goes.
    bool TapMoveListens();
    /// Where a finger came down this frame off the interface, or else the left button went down off it; none where
    /// that is on a building being moved.
    static std::optional<Vec2> TappedPoint();
    static bool IsPointerOverUi(int pointerId);
    static bool IsBuildMoveTouch(Vec2 screenPosition);
    static Vec2 ScreenToWorld(const Camera& camera, Vec2 screenPosition);
    void SetTapDestination(Vec2 world);
    static bool TapPathAllowWater(Vec2 from, Vec2 to);
    bool TryRepathTapMove(Vec2 from);
    void ShowTapMarker(Vec2 world);
    void HideTapMarker();
    void EnsureTapMarker();
    void UpdateTapMarker();

    // Corpses.
    void HandleLootStarted(const CorpseLootStartedMsg& msg);
    void HandleLootFinished(const CorpseLootFinishedMsg& msg);
    /// What follows a take that the server allowed, or refused. `takeAllPanel` is the loot panel if its take-all
    /// asked for it.
    void AfterLootTaken(const CorpseTakeLootResponseMsg& msg, LootPanelUI* takeAllPanel);
    void AfterLootRefused(const CorpseTakeLootResponseMsg& msg, LootPanelUI* takeAllPanel);
    void MonitorOpenedCorpseState();
    void OpenCorpse(CorpseView* view);
    void CloseCorpseUI(bool suppressUntilLeave);
    void SubscribeLootEvents();
    void UnsubscribeLootEvents();
    void SubscribeCorpseRegistryEvents();
    void UnsubscribeCorpseRegistryEvents();
    void CancelPendingCorpseInspect();
    void CancelActiveLootLocal();
    void ClearCorpseInteractionTarget(int32_t corpseId);
    CorpseClientRegistry* BindCorpseRegistry();
    Routine CyrInspectCorpseAndOpen(Ref<CorpseView> view);
    Routine LootProgress(float duration, NoticeText label);

    // The timed actions.
    Routine CyrLocalObisk();
    void LocalObisk();
    Routine ActivateRadioStationWithProgress(Ref<Object> station);
    Routine CyrPickupBuild();
    void ExecutePickupCurrentBuild();
    Routine CyrSeedPlanting(SlotType slotType, int32_t slotId, int32_t amount);
    Routine CyrFireworkPlanting(SlotType slotType, int32_t slotId, int32_t amount);
    Routine CyrPlanting(NoticeText label, SlotType slotType, int32_t slotId, int32_t amount);
    Routine BoatBoardingRoutine();
    /// The flag and the loot pose.
    void BeginWorldAction();
    /// Pose, sound, flag and panel; also when a hit stops the routine.
    void EndWorldAction();
    /// The clean-up of an action that ran to its end or was cancelled by movement, with a scan at once.
    void FinishWithRescan();

    std::vector<WorldInteractionRegistry::Hit*> _interactionScanResults;
    float _interactionScanTimer = 0;
    double _interactionKeepUntil = 0;
    Ref<Object> bl_game_obg;
    /// Whether the HUD was last told of a current object: one destroyed while current empties the handle by itself.
    bool _hasInteractionObject = false;
    /// Whether he swam when the HUD's context buttons were last worked out: a swimmer may use less of the same object.
    bool _contextButtonsSwimming = false;
    Ref<Object> _interactionMarker;
    Ref<SpriteRenderer> _interactionMarkerSr;
    Ref<Object> _interactionMarkerTarget;
    Ref<Canvas> _interactionMarkerCanvas;
    std::vector<Ref<Renderer>> _interactionMarkerRenderers;
    bool _autoTransitionArmed = false;
    std::vector<WorldInteractionRegistry::Hit*> _nearTransitionPoints;
    bool _locationLevelNoticeShown = false;
    RoutineHandle _radioActivationCoroutine;
    RoutineHandle _boatBoardingCoroutine;

    Ref<CorpseView> _openedCorpse;
    int32_t _openedCorpseId = -1;
    std::set<int32_t> _inspectedCorpseIds;
    int32_t _suppressedCorpseId = -1;
    int32_t _pendingCorpseInspectId = -1;
    RoutineHandle _corpseInspectCoroutine;
    int32_t _activeLootCorpseId = -1;
    RoutineHandle _lootProgressCoroutine;
    Ref<TcpGameClient> _lootClient;
    std::vector<Subscription> _lootSubscriptions;
    Ref<CorpseClientRegistry> _corpseRegistryClient;
    std::vector<Subscription> _corpseRegistrySubscriptions;
    std::vector<CorpseView*> _scannedBodies;
    std::vector<Ref<CorpseView>> nearbyBodies;

    Ref<Object> _tapMarker;
    Ref<SpriteRenderer> _tapMarkerSr;
    Asset<Sprite> _tapMarkerGenerated;
    bool _hasTapTarget = false;
    Vec2 _tapTarget{0, 0};
    std::vector<Vec2> _tapPath;
    int32_t _tapPathIndex = 0;
    float _tapStuckBestDistSqr = 0;
    float _tapStuckTimer = 0;
    float _tapRepathTimer = 0;
    int32_t _tapRepathAttempts = 0;
    int32_t _tapLastBikeId = 0;
    bool _tapLastIsPassenger = false;

    /// What the lines point at, with their squared distances: nearest first, line by line.
    std::vector<std::pair<CombatTarget, float>> _validAutoTargets;
    /// Orders the targets of a swing: those standing nearer `origin` first.
    struct MeleeDistanceComparer {
        Vec2 origin{0};
        bool operator()(const std::shared_ptr<CombatTarget>& a, const std::shared_ptr<CombatTarget>& b) const;
    };
    MeleeDistanceComparer meleeDistanceComparer;
    /// Fills `_validAutoTargets` with every target that `UpdateTargetLines` may draw a line to.
    void CollectAutoTargets(float reach);
    void HideLinesOfFallenTargets();
    Vec2 _currentMoveInput{0, 0};
    /// The slide along an edge that the last push was sent as; zero when it was sent otherwise.
    Vec2 _edgeSlide{0, 0};
    Vec2 _lastEnvResyncPos{0, 0};
    double _lastEnvResyncTime = 0;
    bool _envResyncInit = false;
};

}  // namespace cinder

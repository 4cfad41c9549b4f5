#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "client/missions/dialogue/dialogue_tree.h"
#include "engine/scene/component.h"
#include "shared/catalogs/missions/character_id.h"

namespace cinder {

class AttackButtonHandler;
class BarterUI;
class Barter_slot;
class Button;
class Canvas;
class HudCustomizable;
class Image;
class InventoryUI;
class Label;
class NPC_Kvest;
class Object;
class SlotCanvas;
class UiRect;
struct Mission;

/// Walks a new character through the first story missions with an overlay above every window: a text plate, a pulsing
/// glow with a pointer on the control to use next, and a dimmed or input-blocking frame around it. It keeps no script:
/// each frame it reads the world (the story mission, the open windows, where the player stands, what he carries) and
/// shows the one hint that fits. After the story it tours the camp's services and the map. Its progress is kept per
/// character in the preferences.
class NewPlayerTutorial final : public Component {
public:
    enum class Phase : int32_t { Deciding = 0, Asking = 1, Running = 2, Tour = 3, Map = 4, Finishing = 5 };
    enum class MapStep : int32_t { Open = 0, Local = 1, OpenWorld = 2, PickLocation = 3, LocationInfo = 4, Travel = 5 };

    static constexpr std::string_view TemplateKey = "NewPlayerTutorial";

    static constexpr int32_t FirstMissionId = 1;
    static constexpr int32_t LastMissionId = 6;
    static constexpr int32_t MissionPanelMissionId = 2;
    static constexpr int32_t GearMissionId = 3;
    static constexpr int32_t HuntMissionId = 5;
    static constexpr std::string_view HuntItemName = "Шкура";
    static constexpr int32_t HuntItemAmount = 5;
    static constexpr int32_t CampSceneId = 10;
    static constexpr int32_t InfectedForestCampSceneId = 11;
    static constexpr std::string_view StarterWeaponName = "АК-47";
    static constexpr std::string_view UpgradeMaterialName = "Модоген";
    static constexpr int32_t NewPlayerMaxLevel = 2;
    static constexpr int32_t TutorialResumeMaxLevel = 10;
    static constexpr float MoveRequiredSeconds = 2.0f;
    static constexpr float AttackRequiredSeconds = 1.5f;
    static constexpr float MissionPanelShowSeconds = 6.0f;
    static constexpr float FinishMessageSeconds = 5.0f;
    static constexpr float EquipDoneMessageSeconds = 3.0f;
    static constexpr float SkillsMessageSeconds = 5.0f;
    static constexpr float WaitForMissionsSeconds = 60.0f;
    static constexpr float BlockTimeoutSeconds = 20.0f;
    static constexpr float RideStepGiveUpSeconds = 15.0f;
    static constexpr float TourArriveDistance = 3.0f;
    static constexpr float TourExplainSeconds = 4.0f;
    static constexpr std::string_view FlareItemName = "Фальшфейер";
    static constexpr float DragHintSwapSeconds = 1.2f;

    static constexpr std::array<int, 4> QuickSlotIds{5, 7, 8, 9};
    static constexpr std::array<std::string_view, 4> QuickSlotHudIds{"18", "19", "20", "21"};
    static constexpr std::array<CharacterID, 5> CampResidents{CharacterID::Trader, CharacterID::Storekeeper,
                                                              CharacterID::Scientist, CharacterID::Mehanic,
                                                              CharacterID::Conductor};

    static void Describe(TypeBuilder<NewPlayerTutorial>& type);

    /// After each completed load of a location: creates the tutorial for the signed-in character when he needs it and
    /// none is there yet.
    static void ShowIfNeeded();
    /// The tutorial that runs, or null.
    static NewPlayerTutorial* Active();

    /// The key of a per-character flag: `baseKey` followed by the owner's nick.
    static std::string KeyFor(std::string_view baseKey, std::string_view nick);
    /// The NPC to walk to for a chain mission whose definition names none.
    static std::optional<CharacterID> FallbackMissionNpc(int32_t missionId);
    /// The service that a camp resident's tour stop uses.
    static DialogueOptionTag GetTourServiceTag(CharacterID id);

    const std::string& NickName() const { return _ownerNickName; }
    bool IsCurrentOwner(std::string_view currentNickName) const;
    Phase CurrentPhase() const { return _phase; }
    MapStep CurrentMapStep() const { return _mapStep; }
    int TourIndex() const { return _tourIndex; }
    /// The text on the plate; empty while the plate is hidden.
    std::string PlateText() const;
    /// Whether the input-blocking frame shows.
    bool IsBlocking() const;
    /// The control the glow points at this frame, if any.
    const UiRect* GlowTarget() const { return _glowTarget.Get(); }

    void DiscardForCharacterChange();

    // The template's buttons.
    void OnAcceptClicked();
    void OnDeclineClicked();
    void SkipTutorial();
    void SkipTour();
    void OnMapNextClicked();
    void SkipMapTour();

    /// Ends the tutorial: reports it, and shows the closing message for a while.
    void Finish();
    void StartTourOrFinish();

    /// One hint for this frame. `glow` is the control pointed at, `hole` what stays clickable while input is blocked
    /// (the glow when none), `light` a region kept bright and free of the plate. The small plate beside the glow never
    /// covers `readTarget`, what the player must still read there, such as what a character says over his answers.
    void Show(std::string_view text, UiRect* glowTarget = nullptr, UiRect* holeTarget = nullptr,
              UiRect* lightTarget = nullptr, bool block = false, UiRect* readTarget = nullptr);
    /// Switches the overlay's canvas off.
    void HideAll();
    /// Hides plate, glow, pointer and frames, leaving the canvas on.
    void HideHints();

    static bool IsAfter(int32_t a, int32_t b);
    static bool IsAtOrAfter(int32_t a, int32_t b);
    static bool JoysticksVisible();

    // Finders, all of which may come back empty.
    static Button* FindButtonByPersistentMethod(std::string_view method, const Object* scope = nullptr);
    Button* FindInventoryButton();
    Button* FindEquipmentButton();
    Button* FindJournalButton();
    Button* FindMapButton();
    static UiRect* FindHudButton(std::string_view hudId);
    static std::string GetDialogueTagLabel(DialogueOptionTag tag);
    static Button* FindVisibleDialogueTagButton(DialogueOptionTag tag);
    static Button* FindVisibleStoryButton();

    // Item lookups of the tours and lessons.
    static bool HoldsItem(const SlotCanvas* slot);
    static bool HoldsItem(const SlotCanvas* slot, std::string_view name);
    static int CountBackpackItem(const InventoryUI& inventory, std::string_view name);
    static int CountItemInSlots(const std::vector<SlotCanvas*>& slots, std::string_view name);
    static SlotCanvas* FindInventoryItem(const InventoryUI& inventory, std::string_view name, bool includeInactive);
    static SlotCanvas* FindItemInSlots(const std::vector<SlotCanvas*>& slots, std::string_view name,
                                       bool includeInactive);
    static SlotCanvas* FindTutorialStorageItem(const InventoryUI& inventory);
    static SlotCanvas* FindUpgradeWeapon(const InventoryUI& inventory);
    static Barter_slot* FindFirstAffordableBarterOffer(const BarterUI& barter);

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Destroys the tutorial's object at the end of the frame; nothing runs for it after.
    void Close();
    void WriteKey(std::string_view baseKey);
    bool IsDone(std::string_view baseKey) const;
    void ShowSkipAll(bool shown);
    void ReportEnded();

    // The story.
    static void EnsureChain();
    struct StoryPosition {
        int32_t missionId = 0;
        bool passed = false;
    };
    static StoryPosition GetCurrentStoryMission();
    void Decide(int32_t missionId, bool passed);
    void RunStep(int32_t missionId);
    bool ShowKillObjective(int32_t missionId, const Mission* def, bool inCamp);
    bool ShowDismountHint(bool inCamp);
    std::optional<CharacterID> GetTargetNpc(int32_t missionId) const;
    std::string GetNpcName(CharacterID id);
    static std::string MobDisplayName(std::string_view name);
    static bool InCamp();
    /// Whether a window of the game, not of the tutorial, is open: a trader's, the shelter's...
    bool WindowOpen() const;
    bool ForeignModalOpen() const;

    // The overlay.
    bool TryGetCanvasRect(const UiRect* target, Rect& rect) const;
    std::optional<Rect> FitGlowInScroll(const UiRect& target, const Rect& rect) const;
    static void ScrollIntoView(const UiRect* target);
    void SetHighlight(const std::optional<Rect>& rect);
    void SetFrame(std::array<Ref<UiRect>, 4>& frame, const Rect& window);
    static void HideFrame(std::array<Ref<UiRect>, 4>& frame);
    void PlaceRect(UiRect* part, const Rect& rect) const;
    bool TryPlaceTooltip(const Rect& target, std::span<const Rect> clearOf);
    /// Gathers the controls and texts of the open windows beside the glow target into `_windowParts`, those of the
    /// target's fellows in its list or grid, of its own size, into `_fellowParts`, and the windows into
    /// `_windowSheets`. The notice lines shown over a window are among its texts. What the notice lines' texts take,
    /// window or none, goes into `_noticeTexts`.
    void CollectWindowParts(const std::optional<Rect>& glow);
    /// Adds to the window's parts the HUD's elements beside a glow at a HUD button, which the arrow and the plate
    /// keep off.
    void AddHudNeighbours(const Rect& glow);
    /// The wide plate, off `avoid`, and off the open `window` where it can.
    void PlacePlate(const std::optional<Rect>& avoid, const std::optional<Rect>& window);
    /// Shows the map tour's row on the plate while either of its buttons is, and gives how much taller that makes it.
    float PlateButtonsHeight();
    /// Where the open dialogue's window stands, if one is open.
    std::optional<Rect> DialogueArea() const;
    /// Sets the skip buttons under the HUD's column beneath the player's card, whose group panel comes and goes.
    void PlaceSkips();
    /// Hides the skip buttons while they would lie over the window that the hint is about, such as a dialogue, and
    /// while the column's first cards give way to what stands below the rest, as the open chat on a phone, which they
    /// would lie over too.
    void KeepSkipsOff(const std::optional<Rect>& window);
    /// Where the invitations shown at the top of the screen lie together, or none while there are none.
    std::optional<Rect> InvitationsArea();
    Rect CanvasArea() const;
    Button* FindCached(Ref<Button>& cache, double& nextScan, std::string_view method, double interval);

    // The lessons.
    bool RunEquipStep(InventoryUI& inventory, bool inventoryOpen);
    bool RunReloadStep(InventoryUI& inventory, bool inventoryOpen);
    bool RunQuickSlotStep(InventoryUI& inventory, bool inventoryOpen);
    bool RunSkillsStep();
    bool RunFlareStep(InventoryUI& inventory);
    bool RunRideAndCompanionStep(InventoryUI& inventory);
    bool RunAttackStep();
    bool RunDesktopAttackStep();
    bool RunTouchAttackStep();
    static SlotCanvas* FindNextEquippable(InventoryUI& inventory, bool quickSlotItems, int& count);
    static SlotCanvas* FindFreeQuickSlot(const InventoryUI& inventory, int& count);
    static bool IsQuickSlotItem(const SlotCanvas* slot);
    static bool IsLocalCompanionSpawned();
    static Object& GetAttackUiRoot(const AttackButtonHandler& handler);
    void StartSkillsMessage(std::string_view key, UiRect* light);
    /// The first target while the whole number of periods of the drag hint is even, the second while it is odd.
    static UiRect* Alternate(UiRect* first, UiRect* second);

    // The tours.
    void StartMapOrFinish();
    void RunTour();
    void RunMapTour();
    static NPC_Kvest* FindTourNpc(CharacterID id);
    void BeginTourStop(CharacterID id);
    void ResetTourStopState();
    void CompleteTourStop(std::string message);
    bool RunOpenedServicePanel(CharacterID id);
    bool RunTraderStop();
    bool RunScientistStop();
    bool RunMechanicStop();
    bool RunStorekeeperStop();
    static bool IsAnyServicePanelOpen();
    static std::string DescribeNpc(CharacterID id);
    static Asset<DialogueTree> GetCampDialogueTree(CharacterID id);
    static void AddTags(const DialogueNode& node, std::vector<DialogueOptionTag>& tags);
    void RememberStorageSlots(const InventoryUI& inventory);
    void ShowMapNext(bool shown);

    // The story chain, built once per process: the catalog never changes while the game runs.
    static inline bool _chainBuilt = false;
    static inline std::vector<int32_t> _chain;
    static inline int32_t _afterChainId = 0;

    std::string _ownerNickName;
    Phase _phase = Phase::Deciding;
    bool _closing = false;

    Ref<Canvas> _canvas;
    Ref<UiRect> _canvasRect;
    Ref<Object> _askWindow;
    Ref<Object> _skipTutorialButton;
    Ref<Object> _tourSkipButton;
    Ref<Object> _mapNextButton;
    Ref<Object> _mapSkipButton;
    /// The row on the plate that holds the map tour's two buttons, shown while either is.
    Ref<UiRect> _mapButtons;
    Ref<Object> _invitations;
    std::array<Ref<UiRect>, 4> _dark;
    std::array<Ref<UiRect>, 4> _blocker;
    Ref<UiRect> _glow;
    Ref<Image> _glowImage;
    Ref<UiRect> _pointer;
    Ref<UiRect> _plate;
    Ref<UiRect> _skips;
    /// Where `PlaceSkips` set them, in the overlay's units.
    Rect _skipsArea;
    Ref<UiRect> _underCard;
    double _nextUnderCardScan = 0;
    Ref<Label> _plateText;
    Vec2 _plateWideSize{760, 110};
    Vec3 _plateBaseScale{1, 1, 1};
    Ref<UiRect> _glowTarget;
    /// What `CollectWindowParts` found this frame, in the overlay's units; kept to spare the allocations.
    std::vector<Rect> _windowParts;
    std::vector<Rect> _fellowParts;
    std::vector<Rect> _windowSheets;
    std::vector<Label*> _noticeLines;
    std::vector<Rect> _noticeTexts;
    /// Where the pointer sweeps this frame, when shown.
    std::optional<Rect> _pointerSweep;

    std::string _lastShowKey;
    float _sameShowSeconds = 0;

    Ref<Button> _inventoryButton;
    double _nextInventoryButtonScan = 0;
    Ref<Button> _journalButton;
    double _nextJournalButtonScan = 0;
    Ref<Button> _equipmentButton;
    double _nextEquipmentButtonScan = 0;
    Ref<Button> _mapButton;
    double _nextMapButtonScan = 0;

    float _waitedForMissions = 0;
    float _moveProgress = 0;
    float _missionPanelLeft = -1;
    float _finishLeft = 0;
    std::string _npcNameCacheKey;
    std::string _npcNameCache;
    double _nextNpcNameScan = 0;

    // The lessons.
    bool _inventoryWasOpened = false;
    float _equipDoneMessageLeft = 0;
    int _reloadStartAmmo = -1;
    int _skillsStartPoints = -1;
    float _skillsMessageLeft = -1;
    /// The text key of the skills result message, shown in the language of the moment.
    std::string _skillsMessage;
    float _rideStepSeconds = 0;
    float _companionStepSeconds = 0;
    float _attackButtonProgress = 0;
    float _attackJoystickProgress = 0;

    // The tours.
    int _tourIndex = 0;
    std::optional<CharacterID> _tourStateNpc;
    float _tourExplainLeft = -1;
    std::string _tourExplainText;
    int _tourStartHides = -1;
    std::string _tourStorageItemName;
    int _tourStartStorageAmount = -1;
    bool _tourStorageDeposited = false;
    std::map<int, int> _tourStorageBefore;
    int _tourStorageSlotId = -1;
    int _tourStartWeaponUpgrade = -1;
    int _tourStartSuccessfulTrades = -1;
    MapStep _mapStep = MapStep::Open;
    /// The name that the map showed of its location as the pick began, and the language it was read in.
    std::optional<std::string> _mapStartLocationName;
    std::string _mapStartLanguage;
};

}  // namespace cinder

/*
 * Leads a new character through the first story missions with one hint at a time. ShowIfNeeded
 * creates a single tutorial per nick, and OnFrame drives it through its phases: Decide resumes,
 * asks or ends, RunStep picks the hint for the current mission, and Finish shows a last message
 * before Close. Progress lives in preference keys that end in the owner's nick, so a later session
 * takes up where this one stopped. The checks run in order of priority and the first that applies
 * ends the frame, so moving one changes which hint wins.
 */
#include "client/missions/tutorial/new_player_tutorial.h"

#include <algorithm>

#include "base/enum_names.h"
#include "base/format.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/economy/shop/trade_ui.h"
#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/maps/map_ui.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/tutorial/pc_controls_hint.h"
#include "client/missions/tutorial/story_chain.h"
#include "client/missions/tutorial/tutorial_targets.h"
#include "client/modes/duels/duel_ui.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/missions/mission_catalog.h"

namespace cinder {
namespace {

using namespace TutorialTargets;

Ref<NewPlayerTutorial>& Current() {
    static Ref<NewPlayerTutorial> tutorial;  // Tests false once its object is gone, in any application.
    return tutorial;
}

// The wait between two scene scans while an NPC's name has not been found.
constexpr double kNpcNameScanSeconds = 1.0;

}  // namespace

void NewPlayerTutorial::Describe(TypeBuilder<NewPlayerTutorial>& type) {
    type.Method("OnAcceptClicked", &NewPlayerTutorial::OnAcceptClicked);
    type.Method("OnDeclineClicked", &NewPlayerTutorial::OnDeclineClicked);
    type.Method("SkipTutorial", &NewPlayerTutorial::SkipTutorial);
    type.Method("SkipTour", &NewPlayerTutorial::SkipTour);
    type.Method("OnMapNextClicked", &NewPlayerTutorial::OnMapNextClicked);
    type.Method("SkipMapTour", &NewPlayerTutorial::SkipMapTour);
}

NewPlayerTutorial* NewPlayerTutorial::Active() {
    return Current().Get();
}

// The nick goes straight after the base key: "tutorial_done_" and "Max" give "tutorial_done_Max".
std::string NewPlayerTutorial::KeyFor(std::string_view baseKey, std::string_view nick) {
    std::string key(baseKey);
    key += nick;
    return key;
}

// Used when the mission's definition names no readable quest NPC. Other ids give nothing, and
// GetTargetNpc then settles on Glava.
std::optional<CharacterID> NewPlayerTutorial::FallbackMissionNpc(int32_t missionId) {
    switch (missionId) {
        case 1: return CharacterID::Glava;
        case 3: return CharacterID::Military;
        case 2:
        case 4:
        case 5:
        case 6: return CharacterID::Scientist;
        default: return std::nullopt;
    }
}

// An empty owner matches nobody. A tutorial created before a nick was known is therefore discarded
// by OnFrame once there is one.
bool NewPlayerTutorial::IsCurrentOwner(std::string_view currentNickName) const {
    return !_ownerNickName.empty() && _ownerNickName == currentNickName;
}

bool NewPlayerTutorial::IsAfter(int32_t a, int32_t b) {
    return StoryChain::IsAfter(a, b);
}

bool NewPlayerTutorial::IsAtOrAfter(int32_t a, int32_t b) {
    return StoryChain::IsAtOrAfter(a, b);
}

bool NewPlayerTutorial::JoysticksVisible() {
    return !SettingsMenuUi::ShouldHideJoysticks();
}

// Creation and the end ------------------------------------------------------------------------------------------------

void NewPlayerTutorial::ShowIfNeeded() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry || registry->nickName.empty()) return;
    const std::string& nick = registry->nickName;
    // The same character keeps the running tutorial with its progress. For another nick the old
    // one is closed first, which empties Current() for the new one.
    if (NewPlayerTutorial* existing = Active()) {
        if (existing->IsCurrentOwner(nick)) return;
        existing->DiscardForCharacterChange();
    }
    if (Service<Preferences>().GetInt(KeyFor("tutorial_done_", nick)) == 1 || registry->Education1 != 0) return;
    Object& root = UiPrefabLibrary::Create(TemplateKey);
    root.SetName(std::string(TemplateKey));
    root.MakePersistent();
    Current() = root.Add<NewPlayerTutorial>();
    root.SetActive(true);
}

void NewPlayerTutorial::OnCreate() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Kept for the tutorial's whole life: the marks are written under this nick, so they cannot
    // land on a character who signs in later.
    _ownerNickName = registry ? registry->nickName : std::string();
    Object& root = Owner();
    _canvas = root.Get<Canvas>();
    _canvasRect = root.Get<UiRect>();
    auto& controls = root.Require<JournalWindowControls>();
    Object& askWindow = controls.PartObject("AskWindow");
    _askWindow = askWindow;
    auto& question = askWindow.Require<JournalWindowControls>();
    question.Caption("Title", "tutorial.ask_title");
    question.Caption("Body", "tutorial.ask_text");
    question.Bind("First", [this] { OnAcceptClicked(); }, "tutorial.yes");
    question.Bind("Second", [this] { OnDeclineClicked(); }, "tutorial.no");
    _skipTutorialButton = controls.PartObject("SkipAll");
    _tourSkipButton = controls.PartObject("SkipTour");
    _mapNextButton = controls.PartObject("MapNext");
    _mapSkipButton = controls.PartObject("MapSkip");
    _mapButtons = controls.Rect("MapButtons");
    for (size_t i = 0; i < _dark.size(); ++i) {
        _dark[i] = controls.Rect(fmt::format("Dark{}", i));
        _blocker[i] = controls.Rect(fmt::format("Blocker{}", i));
    }
    _glow = controls.Rect("Glow");
    _glowImage = controls.PartObject("Glow").Get<Image>();
    _pointer = controls.Rect("Pointer");
    _plate = controls.Rect("Plate");
    _skips = controls.Rect("Skips");
    _plateText = controls.Part<Label>("PlateText");
    // Takes the plate's size and scale as the template has them, before the hiding calls at the
    // end touch the hint parts.
    _plateWideSize = _plate->Size();
    _plateBaseScale = _plate->Owner().LocalScale();
    // The question and these buttons start hidden, whatever the template says; the phase that
    // needs one switches it on.
    for (Ref<Object>* part : {&_askWindow, &_skipTutorialButton, &_tourSkipButton, &_mapNextButton, &_mapSkipButton}) {
        (*part)->SetActive(false);
    }
    HideHints();
    HideAll();
}

void NewPlayerTutorial::OnDestroy() {
    // After Close the reference is already empty or belongs to a newer tutorial, whose navigation
    // target must not be cleared here.
    if (Current().Get() != this) return;
    MissionNavigationController::ClearTutorialTarget();
    Current() = nullptr;
}

void NewPlayerTutorial::Close() {
    // The object may outlive this call for a while, so the flag makes OnFrame and the button
    // handlers do nothing from now on.
    if (_closing) return;
    _closing = true;
    HideAll();
    if (Current().Get() == this) {
        MissionNavigationController::ClearTutorialTarget();
        Current() = nullptr;
    }
    Owner().Destroy();
}

void NewPlayerTutorial::DiscardForCharacterChange() {
    Close();
}

void NewPlayerTutorial::WriteKey(std::string_view baseKey) {
    Service<Preferences>().SetInt(KeyFor(baseKey, _ownerNickName), 1);
}

bool NewPlayerTutorial::IsDone(std::string_view baseKey) const {
    return Service<Preferences>().GetInt(KeyFor(baseKey, _ownerNickName)) == 1;
}

void NewPlayerTutorial::ShowSkipAll(bool shown) {
    if (_skipTutorialButton && _skipTutorialButton->IsActiveSelf() != shown) _skipTutorialButton->SetActive(shown);
}

// Without a registry or a local input nothing is sent. Both callers write the done mark first, so
// on this device the tutorial stays ended either way.
void NewPlayerTutorial::ReportEnded() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (PlayerInputClient* input = registry ? registry->LocalInput() : nullptr) input->EducationEnd();
}

void NewPlayerTutorial::OnAcceptClicked() {
    if (_closing) return;
    // Lets Decide go straight to Running in a later session instead of asking again.
    WriteKey("tutorial_accepted_");
    if (_askWindow) _askWindow->SetActive(false);
    _phase = Phase::Running;
    ShowSkipAll(true);
}

void NewPlayerTutorial::OnDeclineClicked() {
    if (_closing) return;
    WriteKey("tutorial_done_");
    ReportEnded();
    Close();
}

void NewPlayerTutorial::SkipTutorial() {
    if (_closing) return;
    // Marks the tour as done as well, since skipping everything includes the tour.
    WriteKey("tutorial_tour_done_");
    Finish();
}

void NewPlayerTutorial::Finish() {
    MissionNavigationController::ClearTutorialTarget();
    if (_tourSkipButton) _tourSkipButton->SetActive(false);
    ShowMapNext(false);
    if (_mapSkipButton) _mapSkipButton->SetActive(false);
    ShowSkipAll(false);
    // Written before the closing message, so that leaving the game during it does not bring the
    // tutorial back.
    WriteKey("tutorial_done_");
    ReportEnded();
    _finishLeft = FinishMessageSeconds;
    _phase = Phase::Finishing;
}

// Each frame ----------------------------------------------------------------------------------------------------------

bool NewPlayerTutorial::InCamp() {
    return Scenes::Active().BuildIndex() == CampSceneId;
}

// Any visible title strip stands for an open window, except strips that belong to this tutorial's
// own object.
bool NewPlayerTutorial::WindowOpen() const {
    return std::ranges::any_of(TitleStrip::Shown(),
                               [this](const TitleStrip* strip) { return !strip->Owner().IsWithin(Owner()); });
}

// Covers the death panels, a trade with its invitation, and a duel invitation. OnFrame hides the
// hints while one of them is up.
bool NewPlayerTutorial::ForeignModalOpen() const {
    if (const DeathUi* death = DeathUi::Instance.Get()) {
        if (IsShown(death->panelDeatch) || IsShown(death->panelDeatchOborona)) return true;
    }
    if (const TradeUI* trade = TradeUI::Instance.Get()) {
        if (IsShown(trade->invitePanel) || IsShown(trade->tradePanel)) return true;
    }
    if (const DuelUI* duel = DuelUI::Instance.Get(); duel && IsShown(duel->invitePanel)) return true;
    return false;
}

void NewPlayerTutorial::OnFrame() {
    if (_closing) return;
    PlaceSkips();
    // Unscaled time, so the countdown also runs on while the game's time is slowed or stopped.
    const float delta = Time::UnscaledDelta();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry || registry->nickName.empty()) return HideAll();
    if (!IsCurrentOwner(registry->nickName)) return DiscardForCharacterChange();
    // Stands before the checks for the player's view and the missions, so the closing message runs
    // out and the tutorial closes even without them.
    if (_phase == Phase::Finishing) {
        _finishLeft -= delta;
        Show(L::T("tutorial.done"));
        if (_finishLeft < 0) Close();
        return;
    }
    if (!registry->LocalView() || Service<ModesOutlet>().IsDefenseActive()) return HideAll();
    if (!MissionsUI::Instance) return HideAll();
    const StoryPosition story = GetCurrentStoryMission();
    if (_phase == Phase::Asking) {
        // A moment without the player's view switches the canvas off; the question comes back with him.
        if (_canvas && !_canvas->IsEnabled()) _canvas->SetEnabled(true);
        HideHints();
        return;
    }
    // Decide runs before the check for foreign windows, so a trade or a death panel does not hold
    // up the choice between asking, resuming and ending.
    if (_phase == Phase::Deciding) return Decide(story.missionId, story.passed);
    if (ForeignModalOpen() || (PcControlsHint::IsShowing() && !JoysticksVisible())) return HideAll();
    if (_phase == Phase::Map) return RunMapTour();
    if (_phase == Phase::Tour) return RunTour();
    if (_phase == Phase::Running) {
        if (story.passed) return StartTourOrFinish();
        if (story.missionId > 0) {
            MissionsUI& missions = *MissionsUI::Instance;
            // Checked on each running frame, so navigation for the story mission comes back on if
            // the player turns it off.
            if (!missions.IsMissionNavigationEnabled(story.missionId)) {
                missions.SetMissionNavigationEnabled(story.missionId, true);
            }
            return RunStep(story.missionId);
        }
    }
    // Reached in Running while no story mission is known yet: the hints are hidden and the next
    // frame tries again.
    HideAll();
}

// The story -----------------------------------------------------------------------------------------------------------

void NewPlayerTutorial::EnsureChain() {
    // Built once from the catalog and then reused, because GetCurrentStoryMission asks for it on
    // nearly every frame.
    if (_chainBuilt) return;
    StoryChain::Chain built = StoryChain::Build(MissionCatalog::Defs(), FirstMissionId, LastMissionId);
    _chain = std::move(built.ids);
    _afterChainId = built.afterChainId;
    _chainBuilt = true;
}

NewPlayerTutorial::StoryPosition NewPlayerTutorial::GetCurrentStoryMission() {
    EnsureChain();
    const MissionsUI* missions = MissionsUI::Instance.Get();
    if (!missions) return {};
    // The callback gives three answers: nothing for a mission without a state, false for one still
    // under way, true for one that has ended.
    const StoryChain::Position position = StoryChain::Find(
        {.ids = _chain, .afterChainId = _afterChainId}, LastMissionId, [missions](int32_t id) -> std::optional<bool> {
            const std::optional<MissionState> state = missions->TryGetState(id);
            if (!state) return std::nullopt;
            return state->mission_end != 0;
        });
    return {.missionId = position.missionId, .passed = position.passed};
}

// Decides once what becomes of the tutorial; while it can't tell, the phase stays Deciding. A
// passed story, a set Education1 or a level above TutorialResumeMaxLevel ends it for good. An
// earlier yes resumes it, and so does a mission further along the chain, without a question. The
// question is left for the first mission at a level up to NewPlayerMaxLevel. Everything else is
// marked done.
void NewPlayerTutorial::Decide(int32_t missionId, bool passed) {
    HideAll();
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    if (passed || registry.Education1 != 0 || registry.level > TutorialResumeMaxLevel) {
        WriteKey("tutorial_done_");
        return Close();
    }
    // Id 0 means that no story mission is known yet, which is not a reason to end the tutorial for
    // good.
    if (missionId == 0) {
        _waitedForMissions += Time::UnscaledDelta();
        // Given up without a mark: the next completed load tries again.
        if (_waitedForMissions > WaitForMissionsSeconds) Close();
        return;
    }
    if (IsDone("tutorial_accepted_")) {
        _phase = Phase::Running;
        return ShowSkipAll(true);
    }
    const bool inChain = std::ranges::find(_chain, missionId) != _chain.end();
    // Being past the first mission counts as a yes, which is stored so that later sessions take
    // the shorter way above.
    if (missionId != FirstMissionId && inChain) {
        WriteKey("tutorial_accepted_");
        _phase = Phase::Running;
        return ShowSkipAll(true);
    }
    if (missionId != FirstMissionId || registry.level > NewPlayerMaxLevel) {
        WriteKey("tutorial_done_");
        return Close();
    }
    _phase = Phase::Asking;
    if (_canvas) _canvas->SetEnabled(true);
    if (_askWindow) _askWindow->SetActive(true);
    HideHints();
}

// False also when the transport button is not on screen, as there is nothing to point at; the
// caller then goes on to its own hint.
bool NewPlayerTutorial::ShowDismountHint(bool inCamp) {
    if (inCamp || !Service<VehicleOutlet>().IsLocalPlayerMounted() ||
        InventoryUI::IsEquippedWeaponUsableOnTransport()) {
        return false;
    }
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    UiRect* transport = inventory ? ShownRect(inventory->buttonTransport.Get()) : nullptr;
    if (!transport) return false;
    Show(L::T("tutorial.dismount_to_attack"), transport, transport);
    return true;
}

bool NewPlayerTutorial::ShowKillObjective(int32_t missionId, const Mission* def, bool inCamp) {
    // The hunt is left out because RunStep counts its items instead of kills.
    if (missionId == HuntMissionId || !def || def->killNps <= 0) return false;
    if (ShowDismountHint(inCamp)) return true;
    const std::optional<MissionState> state = MissionsUI::Instance->TryGetState(missionId);
    // Capped at the goal, so 7 kills of 5 read as 5 of 5; a mission without a state counts 0.
    const int32_t kills = std::min(def->killNps, state ? state->killNps : 0);
    Show(L::T("tutorial.kill_mission", MobDisplayName(def->nickNameNpc), kills, def->killNps));
    return true;
}

// Picks one hint for the frame. Steps the player can do now come first: walking, the open
// dialogue, the gear lessons, skills, then the flare and ride steps. Only after those, with no
// window open, comes the mission's own goal, and last the way to its NPC. A lesson that returns
// false has nothing to show and lets the next one try.
void NewPlayerTutorial::RunStep(int32_t missionId) {
    const DialoguesUI* dialogues = DialoguesUI::Instance.Get();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    const bool dialogueOpen = dialogues && IsShown(dialogues->panel_window_original);
    const bool inventoryOpen = inventory && (inventory->InventoryItem() && inventory->InventoryItem()->IsActive());
    const bool inCamp = InCamp();
    const float delta = Time::UnscaledDelta();
    // The journal, the map and every other window cover the world and the HUD.
    const JournalUI* journal = JournalUI::Instance.Get();
    const MapUI* map = MapUI::Instance.Get();
    const bool windowOpen = (journal && journal->IsOpen()) || (map && map->IsOpen()) || WindowOpen();

    // Walking with the stick.
    Object* stickObject = hud ? hud->jostick.Get() : nullptr;
    // Needs the stick on screen. Without it the step is passed over unmarked, so it can still come
    // up once the stick is shown.
    if (!IsDone("tutorial_move_done_") && stickObject && stickObject->IsActive() && !dialogueOpen) {
        if (const Joystick* stick = stickObject->Get<Joystick>()) {
            const Vec2 deflection = stick->Direction();
            // Only time with the stick pushed counts, and letting go does not reset it, so several
            // short walks add up.
            if (deflection.x * deflection.x + deflection.y * deflection.y > kStickDeadZone) _moveProgress += delta;
        }
        if (_moveProgress < MoveRequiredSeconds) {
            if (windowOpen) return HideAll();
            UiRect* rect = RectOf(stickObject);
            return Show(L::T("tutorial.move"), rect, rect);
        }
        WriteKey("tutorial_move_done_");
    }

    if (dialogueOpen) {
        UiRect* window = RectOf(dialogues->panel_window_original.Get());
        if (Button* story = FindVisibleStoryButton()) {
            // The plate keeps clear of what the character says, which the answer is chosen by.
            UiRect* said = dialogues->scrollRect_0 ? RectOf(&dialogues->scrollRect_0->Owner()) : nullptr;
            return Show(L::T("tutorial.pick_story", L::T("dlgtag.story")), story->Owner().Get<UiRect>(), nullptr,
                        window, false, said);
        }
        return Show(L::T("tutorial.read_dialog"), nullptr, nullptr, window);
    }

    const bool afterGear = IsAfter(missionId, GearMissionId);
    if (afterGear && inventory && !IsDone("tutorial_equip_done_")) {
        if (RunEquipStep(*inventory, inventoryOpen)) return;
    }
    // Reloading and quick slots wait for the equip mark. If the reload step has nothing to show,
    // the quick slot step gets its turn in the same frame.
    if (afterGear && inventory && IsDone("tutorial_equip_done_") && !IsDone("tutorial_reload_done_")) {
        if (RunReloadStep(*inventory, inventoryOpen)) return;
    }
    if (afterGear && inventory && IsDone("tutorial_equip_done_") && !IsDone("tutorial_quick_done_")) {
        if (RunQuickSlotStep(*inventory, inventoryOpen)) return;
    }
    if (IsAfter(missionId, HuntMissionId) && !inventoryOpen && !IsDone("tutorial_skills_done_")) {
        if (RunSkillsStep()) return;
    }
    if (inventoryOpen) {
        // The message's time runs only while the bag is open, so closing the bag early keeps the
        // rest for the next opening.
        if (_equipDoneMessageLeft > 0) {
            _equipDoneMessageLeft -= delta;
            return Show(L::T("tutorial.equip_done"), nullptr, nullptr, RectOf(inventory->InventoryItem()));
        }
        return HideAll();
    }
    if (inventory && RunFlareStep(*inventory)) return;
    if (inventory && IsAtOrAfter(missionId, HuntMissionId) && RunRideAndCompanionStep(*inventory)) return;
    // What is left tells of the world, which the open windows cover, as the bag does, and which are not covered.
    if (windowOpen) return HideAll();

    const Mission* def = MissionsUI::Instance->GetMissionDef(missionId);
    if (ShowKillObjective(missionId, def, inCamp)) return;

    const std::optional<CharacterID> target = GetTargetNpc(missionId);

    // Too few items in camp sends the player to the forest. Outside, the attack lesson comes
    // first, with the dismount hint before it, and then the plain count. With enough items the
    // hint is to return, and back in camp the code goes on to the NPC part below.
    if (missionId == HuntMissionId) {
        const int have = inventory ? CountBackpackItem(*inventory, HuntItemName) : 0;
        // Whether the hunt is complete is asked of the missions; the backpack count is there for
        // the text.
        if (!MissionsUI::Instance->HasRequiredTurnInItems(HuntItemName, HuntItemAmount)) {
            if (inCamp) return Show(L::T("tutorial.hunt_go_forest", have, HuntItemAmount));
            if (!IsDone("tutorial_attack_done_")) {
                if (ShowDismountHint(inCamp)) return;
                if (RunAttackStep()) return;
            }
            return Show(L::T("tutorial.hunt", have, HuntItemAmount));
        }
        if (!inCamp) return Show(L::T("tutorial.hunt_return"));
    }

    // Going to the NPC.
    if (dialogues && target) {
        Object* talk = dialogues->Interaction_Button.Get();
        const NPC_Kvest* inReach = dialogues->npc_dialog.Get();
        // The talk button alone is not enough: next to another NPC it is active too, and pressing
        // it would not help this mission.
        if (talk && talk->IsActive() && inReach && inReach->CharacterID == *target) {
            UiRect* rect = RectOf(talk);
            return Show(L::T("tutorial.press_dialog"), rect, rect);
        }
    }
    // The tracked mission's own panel, which the HUD's active-mission part holds: shown only while both are, and
    // without the guidance line beside it.
    Object* missionPanel = MissionsUI::Instance->missionPanelHud.Get();
    if (!missionPanel && hud) missionPanel = hud->panelActivMission.Get();
    if (IsAtOrAfter(missionId, MissionPanelMissionId) && !IsDone("tutorial_mission_panel_done_") &&
        IsShown(missionPanel)) {
        // A value below zero means that the timer has not started. Once it runs out, the mark is
        // written in the same frame, so it cannot start over, and the hint about the NPC follows
        // at once.
        if (_missionPanelLeft < 0) _missionPanelLeft = MissionPanelShowSeconds;
        _missionPanelLeft -= delta;
        if (_missionPanelLeft > 0) return Show(L::T("tutorial.mission_panel"), RectOf(missionPanel));
        WriteKey("tutorial_mission_panel_done_");
    }
    const std::string name = target ? GetNpcName(*target) : std::string();
    // No name was found, for example because the NPC is not in this scene, so the hint speaks of
    // the target in general.
    if (name.empty()) return Show(L::T("tutorial.go_to_target"));
    Show(L::T("tutorial.go_to_npc", name));
}

std::optional<CharacterID> NewPlayerTutorial::GetTargetNpc(int32_t missionId) const {
    const MissionsUI* missions = MissionsUI::Instance.Get();
    const Mission* def = missions ? missions->GetMissionDef(missionId) : nullptr;
    // The definition's own NPC comes first. A key that cannot be parsed falls through to the fixed
    // table, then to Glava, so each path gives a value.
    if (def && def->navigationTargetType == MissionNavigationTargetType::QuestNpc) {
        if (const std::optional<CharacterID> named = ParseCharacterID(def->navigationQuestNpcKey)) return named;
    }
    if (const std::optional<CharacterID> fallback = FallbackMissionNpc(missionId)) return fallback;
    return CharacterID::Glava;
}

// Caches the name by NPC, scene and language, so a change of any of them starts a new scan. A
// found name stays until then. An empty result is kept for one second only, as the NPC may appear
// later and scanning the scene on each frame would be wasteful.
std::string NewPlayerTutorial::GetNpcName(CharacterID id) {
    const std::string key =
        fmt::format("{}_{}_{}", NameOf(id), Scenes::Active().BuildIndex(), LocalizationManager::CurrentLanguage());
    const double now = Time::UnscaledNow();
    if (key == _npcNameCacheKey) {
        if (!_npcNameCache.empty() || now < _nextNpcNameScan) return _npcNameCache;
    }
    _npcNameCacheKey = key;
    _npcNameCache.clear();
    _nextNpcNameScan = now + kNpcNameScanSeconds;
    Scenes::VisitObjects(Include::ActiveOnly, [&](Object& object) {
        const NPC_Kvest* npc = object.Get<NPC_Kvest>();
        // An NPC without a name is passed over, and the scan goes on to other objects with the
        // same id.
        if (!npc || npc->CharacterID != id || npc->name_nps.empty()) return false;
        _npcNameCache = Localized::PickFromJson(npc->name_nps, npc->name_nps_translations);
        return true;
    });
    return _npcNameCache;
}

// Turns the name in a mission's definition into the one shown to the player, by finding the
// catalog entry whose displayName is exactly equal. A name the catalog does not hold is shown as
// it is.
std::string NewPlayerTutorial::MobDisplayName(std::string_view name) {
    if (name.empty()) return {};
    for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
        if (entry.displayName == name) return NpcNaming::GetDisplayName(&entry);
    }
    return std::string(name);
}

}  // namespace cinder

/*
 * Connects missions and dialogues to the rest of the client. The Missions adapter keeps no state:
 * it passes calls from the core game on to the mission and dialogue components, mostly through
 * their current instances. Where such an instance is absent, commands do nothing and queries give
 * an empty or default answer. InstallMissions registers the components, provides the adapter as a
 * service and routes the server's mission messages to the window and the board.
 */
#include "client/missions/install.h"

#include "client/combat/peaceful/npc_kvest.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogue_portrait.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/mission_reward_item_ui.h"
#include "client/missions/model/mission_trigger_zone.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/model/tracked_mission_panel_button.h"
#include "client/missions/navigation/mission_board.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/navigation/mission_navigation_graph.h"
#include "client/missions/navigation/mission_path_line.h"
#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/missions/tutorial/education.h"
#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/missions/tutorial/pc_controls_hint.h"
#include "client/net/message_routes.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/protocol/messages/progression/mission.h"

namespace cinder {
namespace {

/// What the core game asks of missions.
struct Missions final : MissionsOutlet {
    std::optional<AvailableMissions> CountAvailableMissions() const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        // An empty result says that there is no missions window to ask, which differs from a
        // window that counts zero missions.
        if (!ui) return std::nullopt;
        return AvailableMissions{.daily = ui->GetAvailableDailyCount(),
                                 .weekly = ui->GetAvailableWeeklyCount(),
                                 .dailyTaken = ui->CountTaken(MissionCategory::kDaily),
                                 .weeklyTaken = ui->CountTaken(MissionCategory::kWeekly)};
    }
    void SetMissionCategory(std::string_view category) override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->SetCategory(category);
    }
    void OpenDailyMissions() override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->OpenDailyMissions();
    }
    void OpenWeeklyMissions() override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->OpenWeeklyMissions();
    }
    void InstallMissionBoard(Scene& scene) override { MissionBoardBootstrap::Install(scene); }
    void ShowArrivalGuidance() override {
        // The hints are started from the callback, which leaves their moment to the chooser. The
        // joystick setting is read inside it too, so a control scheme picked before the callback
        // runs is taken into account.
        ControlSchemeChooser::ShowIfNeeded([] {
            if (SettingsMenuUi::ShouldHideJoysticks()) PcControlsHint::ShowIfNeeded();
            NewPlayerTutorial::ShowIfNeeded();
        });
    }
    void CloseMissionBoard() override {
        // A board that exists but is not shown is left alone, so Close runs only on an open one.
        if (MissionBoardPanel* board = MissionBoardPanel::Instance.Get(); board && board->IsShown()) board->Close();
    }
    void RegisterLocalNpcHit(int32_t npcId) override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->RegisterLocalNpcHit(npcId);
    }
    void TryCompleteInventoryCollectionMissions() override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->TryCompleteInventoryCollectionMissions();
    }
    bool HasMissionsWindow() const override { return MissionsUI::Instance.Get() != nullptr; }
    // Needs no instance: the answer is yes as soon as this adapter is the one provided.
    bool HasMissionGuidance() const override { return true; }
    std::optional<Vec3> CurrentWorldTarget() const override {
        // Asked first, so that a position is passed on only while there is a target.
        if (!MissionNavigationController::HasWorldTarget()) return std::nullopt;
        return MissionNavigationController::CurrentTargetWorldPosition();
    }
    void UpdateRuntimeTransitions(int32_t sceneId, const std::vector<SceneTransitionEntry>& zones) override {
        MissionNavigationGraph::UpdateRuntimeTransitions(sceneId, zones);
    }
    std::optional<LocalMissionState> MissionState(int32_t missionId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        // Only a mission with a state counts as taken, which is why `taken` is always true in the
        // result. A missing window and a mission without state look the same to the caller.
        const std::optional<cinder::MissionState> state = ui->TryGetState(missionId);
        if (!state) return std::nullopt;
        return LocalMissionState{.taken = true, .missionEnd = state->mission_end};
    }
    bool HasDialogueWindow() const override { return DialoguesUI::Instance.Get() != nullptr; }
    bool IsDialogueOpen() const override {
        const DialoguesUI* ui = DialoguesUI::Instance.Get();
        return ui && ui->IsOpen();
    }
    void StartDialogue(Object& questNpc) override {
        DialoguesUI* ui = DialoguesUI::Instance.Get();
        if (!ui) return;
        // Set before the button call, which reads it. This bypasses SetNpcInReach, so the talk
        // button's visibility does not change.
        ui->npc_dialog = questNpc.Get<NPC_Kvest>();
        ui->Dialogue_button();
    }
    void CloseDialogue() override {
        // Hides the window without telling the manager, unlike CloseByPlayer, which ends the
        // conversation.
        if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->Dialogue_ex();
    }
    void SetDialogueNpc(Object* npc) override {
        // A null object means that nobody is in reach, which also ends a dialogue that is still
        // open.
        if (DialoguesUI* ui = DialoguesUI::Instance.Get()) ui->SetNpcInReach(npc ? npc->Get<NPC_Kvest>() : nullptr);
    }
    Object* DialogueNpc() const override {
        const DialoguesUI* ui = DialoguesUI::Instance.Get();
        // The object belongs to the scene, not to the caller; null stands for both no window and
        // no NPC.
        return ui && ui->npc_dialog ? &ui->npc_dialog->Owner() : nullptr;
    }
    std::optional<MapSymbol> QuestMarker(std::string_view characterKey, int32_t sceneId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        // The same lookup as in QuestMarkerInfo, so the symbol given here agrees with the one in
        // the full text.
        const std::optional<QuestMarkerMissionInfo> info = ui->TryGetQuestMarkerInfo(characterKey, sceneId);
        if (!info) return std::nullopt;
        return info->Symbol();
    }
    std::optional<QuestMarkerText> QuestMarkerInfo(std::string_view characterKey, int32_t sceneId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        const std::optional<QuestMarkerMissionInfo> info = ui->TryGetQuestMarkerInfo(characterKey, sceneId);
        if (!info) return std::nullopt;
        // Copied field by field into the outlet's own type, so that the core game does not depend
        // on the mission model's type.
        return QuestMarkerText{.missionId = info->missionId,
                               .isTurnIn = info->isTurnIn,
                               .isInProgress = info->isInProgress,
                               .hasAvailable = info->hasAvailable,
                               .title = info->title,
                               .region = info->region,
                               .description = info->description,
                               .symbol = info->Symbol()};
    }
    SideMissionProgress SideMissionProgressForScene(int32_t sceneId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        // This result is not optional, so a missing window reads as default progress and cannot be
        // told apart by the caller.
        if (!ui) return {};
        const MissionsUI::SideProgress progress = ui->GetSideMissionProgressForScene(sceneId);
        return {.completed = progress.completed, .total = progress.total};
    }
};

}  // namespace

void InstallMissions(Application& app) {
    app.RegisterComponents<MissionsUI, MissionTriggerZone, MissionRewardItemUI, TrackedMissionPanelButton>();
    app.RegisterComponents<MissionBoardPanel, MissionBoardRowUI, MissionBoardView, MissionBoardBootstrap>();
    // The function is handed over, not called: it runs in the phase after the first scene, not
    // during installation.
    app.AddStartupStep(StartupPhase::AfterFirstScene, MissionBoardBootstrap::Boot);
    app.RegisterComponents<MissionNavigationController, MissionPathLine>();
    app.RegisterComponents<ControlSchemeChooser, PcControlsHint, Education, NewPlayerTutorial>();
    // The instance is looked up at each call, so this can be set before any Education exists and
    // follows the current one. The written return type turns the Education pointer into the panel
    // type that the manager asks for; without it the lambda would return the derived type.
    DialogueManager::FindTutorialTips = []() -> TutorialTipPanel* { return Education::Instatnce.Get(); };
    app.RegisterComponents<DialogueManager, DialoguesUI, CharacterDialogueManager, DialoguePortrait,
                           DialoguePortraitLayer>();
    // From here on, code that knows only the MissionsOutlet interface reaches missions through
    // this adapter.
    ProvideService<MissionsOutlet, Missions>();
    MessageRoutes& routes = Service<MessageRoutes>();
    // The routes are given the `Instance` holder and not an object taken from it, since the window
    // need not exist during installation.
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionListMessage);
    // The mission list has two receivers, the window and the board, so a change to that message
    // affects both handlers. The kill, reward, refusal and end messages below go to the window
    // alone.
    routes.To(MissionBoardPanel::Instance, &MissionBoardPanel::OnMissionListMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionKillUpdateMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionRewardResultMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionRefuseResultMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionEndNotificationMessage);
}

}  // namespace cinder

#include "client/missions/install.h"

#include "client/missions/model/mission_reward_item_ui.h"
#include "client/missions/model/mission_trigger_zone.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/model/tracked_mission_panel_button.h"
#include "client/net/message_routes.h"
#include "client/outlets/missions_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/mission.h"

namespace cinder {
namespace {

/// What the core game asks of missions.
struct Missions final : MissionsOutlet {
    std::optional<AvailableMissions> CountAvailableMissions() const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        return AvailableMissions{.daily = ui->GetAvailableDailyCount(), .weekly = ui->GetAvailableWeeklyCount()};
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
    void RegisterLocalNpcHit(int32_t npcId) override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->RegisterLocalNpcHit(npcId);
    }
    void TryCompleteInventoryCollectionMissions() override {
        if (MissionsUI* ui = MissionsUI::Instance.Get()) ui->TryCompleteInventoryCollectionMissions();
    }
    bool HasMissionsWindow() const override { return MissionsUI::Instance.Get() != nullptr; }
    std::optional<LocalMissionState> MissionState(int32_t missionId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        const std::optional<cinder::MissionState> state = ui->TryGetState(missionId);
        if (!state) return std::nullopt;
        return LocalMissionState{.taken = true, .missionEnd = state->mission_end};
    }
    std::optional<MapSymbol> QuestMarker(std::string_view characterKey, int32_t sceneId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        const std::optional<QuestMarkerMissionInfo> info = ui->TryGetQuestMarkerInfo(characterKey, sceneId);
        if (!info) return std::nullopt;
        return info->Symbol();
    }
    std::optional<QuestMarkerText> QuestMarkerInfo(std::string_view characterKey, int32_t sceneId) const override {
        const MissionsUI* ui = MissionsUI::Instance.Get();
        if (!ui) return std::nullopt;
        const std::optional<QuestMarkerMissionInfo> info = ui->TryGetQuestMarkerInfo(characterKey, sceneId);
        if (!info) return std::nullopt;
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
        if (!ui) return {};
        const MissionsUI::SideProgress progress = ui->GetSideMissionProgressForScene(sceneId);
        return {.completed = progress.completed, .total = progress.total};
    }
};

}  // namespace

void InstallMissions(Application& app) {
    app.RegisterComponents<MissionsUI, MissionTriggerZone, MissionRewardItemUI, TrackedMissionPanelButton>();
    ProvideService<MissionsOutlet, Missions>();
    MessageRoutes& routes = Service<MessageRoutes>();
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionListMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionKillUpdateMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionRewardResultMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionRefuseResultMessage);
    routes.To(MissionsUI::Instance, &MissionsUI::OnMissionEndNotificationMessage);
}

}  // namespace cinder

#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "client/outlets/maps_outlet.h"
#include "engine/scene/component.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/world/npc.h"
#include "shared/records/mission.h"

namespace cinder {

/// What a quest marker over an NPC or on the map says.
struct QuestMarkerMissionInfo {
    int32_t missionId = 0;  ///< For a combined marker, the first one listed.
    bool isTurnIn = false;
    bool isInProgress = false;
    bool hasAvailable = false;
    std::string title;
    std::string region;
    std::string description;

    MapSymbol Symbol() const;
    bool operator==(const QuestMarkerMissionInfo&) const = default;
};

/// The player's missions as the server lists them, joined with the catalog's definitions: which is tracked, the
/// requests that take, refuse, claim and end them with the handling of their replies, the snapshot asked for after a
/// daily or weekly reset, and the per-mission switch of navigation markers. Dialogues, markers, the map and the
/// journal read it through its queries and listen to its change events.
class Label;
struct ItemScriptblObjectsOnline;

class MissionsUI final : public Component {
public:
    static inline Ref<MissionsUI> Instance;
    static void Describe(TypeBuilder<MissionsUI>& type);
    /// Raised with `MissionStatesChanged`, for listeners that come before the component.
    static Signal<>& GlobalMissionStatesChanged();

    // The model.
    std::optional<MissionState> TryGetState(int32_t missionId) const;
    bool HasMission(int32_t missionId) const;
    const Mission* GetMissionDef(int32_t missionId) const;
    std::optional<MissionView> GetMissionById(int32_t id) const;
    int32_t ActiveMissionId() const { return _activeMissionIdLocal; }
    const Mission* GetActiveMissionDef() const;
    std::optional<MissionView> GetActiveMissionView() const;
    const std::vector<MissionState>& States() const { return _states; }
    static std::string GetMissionCategory(const Mission* def);
    static bool IsMissionCategory(const Mission* def, std::string_view category);
    bool IsMissionNavigationEnabled(int32_t missionId) const;
    bool HasRequiredTurnInItems(std::string_view itemName, int32_t requiredAmount) const;
    /// Building it for a daily or weekly mission arms the reset check for that category's next reset.
    std::string BuildMissionObjectiveText(std::string_view baseDescription, std::string_view npcName, int32_t killNps,
                                          int32_t killNpsEnd, std::string_view category) const;
    std::string BuildRepeatableTimerText(std::string_view category) const;
    int GetAvailableDailyCount() const;
    int GetAvailableWeeklyCount() const;
    int GetMissionRewardToClaimCount() const;
    bool HasClaimableReward() const { return GetMissionRewardToClaimCount() > 0; }
    std::string GetFormattedMissions(const std::vector<MissionState>& states) const;

    // Commands.
    void SetActiveMission(int32_t missionId);
    void mission_take(int32_t id_mission);
    void mission_refuse(int32_t id_mission, std::string_view name_mission);
    void mission_nagrada_en(int32_t missionId);
    void SetMissionNavigationEnabled(int32_t missionId, bool enabled);
    void ToggleMissionNavigation(int32_t missionId);
    void NotifyMissionStatesChanged();

    // The server's replies.
    void OnMissionListMessage(const MissionListMessage& message);
    void OnMissionKillUpdateMessage(const MissionKillUpdateMessage& message);
    void OnMissionRewardResultMessage(const MissionRewardResultMessage& message);
    void OnMissionRefuseResultMessage(const MissionRefuseResultMessage& message);
    void OnMissionEndNotificationMessage(const MissionEndNotificationMessage& message);
    void OnClientDisconnected();

    // The HUD's panel of the tracked mission, or of the active collect target.
    void RefreshActiveMissionPanel();
    void active_mission(std::string_view name_mission, std::string_view description_mission);
    std::string BuildCollectProgressText(const ItemScriptblObjectsOnline* item) const;

    // Progress counted here before the server reports it.
    void RegisterLocalNpcHit(int32_t npcId);
    void OnNpcDeltaForMissionPrediction(const NpcDeltaMsg& message);
    void CleanupExpiredLocalNpcHits();
    void TryApplyLocalMissionKill(std::string_view npcName);
    void OnCorpseUpdatedForMissionPrediction(int32_t corpseId, const CorpseState& state);
    void OnCorpseRemovedForMissionPrediction(int32_t corpseId);
    static bool WasLocalLootInteractionForCorpse(int32_t corpseId);
    static std::optional<std::string> TryGetCorpseMissionObjectiveName(const CorpseState& state);
    void ApplyLocalMissionProgressFloors();
    void TryCompleteInventoryCollectionMissions();
    bool SyncInventoryTurnInMissionProgress();
    void TryCompleteInventoryCollectionMission(int32_t missionId, std::string_view itemName, int32_t requiredAmount);
    static std::string NormalizeNpcName(std::string_view name);
    static bool IsMissionNpcMatch(std::string_view missionNpcName, std::string_view actualNpcName);

    /// Once a second: the reset check.
    void CheckRepeatableRefresh();

    // What NPCs, quest markers, dialogues and the map ask; none of these changes anything but the reset moment.
    std::optional<QuestMarkerMissionInfo> TryGetQuestMarkerInfo(CharacterID npcId, int32_t sceneId) const;
    std::optional<QuestMarkerMissionInfo> TryGetQuestMarkerInfo(std::string_view npcKey, int32_t sceneId) const;
    std::vector<QuestMarkerMissionInfo> GetNpcMissionReminders(CharacterID npcId, int32_t sceneId) const;
    std::optional<int32_t> TryGetReadySideMissionForNpc(CharacterID npcId, int32_t sceneId) const;
    std::optional<int32_t> TryGetOfferableSideMissionForNpc(CharacterID npcId, int32_t sceneId) const;
    std::string GetSideMissionOfferText(int32_t missionId) const;
    struct TurnInRequirement {
        std::string itemName;
        int32_t amount = 0;
    };
    static std::optional<TurnInRequirement> TryGetTurnInRequirement(int32_t missionId);
    bool HasAnyEquipmentAtLeastUpgradeLevel(int32_t requiredLevel) const;
    const Mission* GetExpectedCompanyMission() const;
    bool IsMissionCurrentlyAvailable(const Mission* def, int32_t sceneId) const;
    static std::string ResolveMissionGiverKey(const Mission* def);
    static int32_t ResolveMissionGiverSceneId(const Mission* def);
    static bool IsMissionIssuedByNpc(const Mission* def, std::string_view npcKey, int32_t sceneId);
    static bool IsMissionLeadingToNpc(const Mission* def, std::string_view npcKey);
    static bool CanTurnInMissionAtNpc(const Mission* def, std::string_view npcKey, int32_t sceneId);
    bool IsMissionReadyToTurnInNow(const Mission* def, const MissionState& state, std::string_view npcKey,
                                   int32_t sceneId) const;
    QuestMarkerMissionInfo BuildQuestMarkerInfo(const Mission* def, const MissionState& state, bool isTurnIn) const;
    QuestMarkerMissionInfo BuildCombinedQuestMarkerInfo(const std::vector<const Mission*>& defs,
                                                        const std::vector<MissionState>& missionStates,
                                                        bool isTurnIn) const;
    struct SideProgress {
        int completed = 0;
        int total = 0;
    };
    SideProgress GetSideMissionProgressForScene(int32_t sceneId) const;
    bool HasTakenSideMissionForNpc(CharacterID npcId, int32_t sceneId) const;
    bool HasMissionReadyToTurnInForNpc(CharacterID npcId, int32_t sceneId) const;
    bool HasAvailableMissionForNpc(CharacterID npcId, int32_t sceneId) const;
    bool HasMissionLeadingToNpc(CharacterID npcId) const;

    /// Raised whenever any mission changes.
    Signal<> MissionStatesChanged;

    /// The HUD panel, shown while it has something to say, with its title and objective.
    Ref<Object> missionPanelHud;
    Ref<Label> text_name_mission_panel_glav;
    Ref<Label> text_mission_panel_glav;
    Ref<Label> descriptionMissionActiv;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void LoadCatalog();
    void LoadNavDisabledMissions();
    void SaveNavDisabledMissions() const;
    int32_t ResolveActiveMissionId(int32_t serverSuggestedMissionId, bool receivedChristmasStart);
    const MissionState* FirstState(int32_t missionId) const;
    bool IsOpenListed(int32_t missionId) const;
    void UpdateBadge() const;

    std::vector<MissionState> _states;
    std::map<int32_t, const Mission*> _missions;
    int32_t _activeMissionIdLocal = -1;
    int32_t _selectedMissionId = -1;
    int32_t _justTakenMissionId = -1;
    std::vector<int32_t> _navDisabledMissions;
    /// Local wall-clock seconds of the next reset to act on; none while nothing is armed.
    mutable std::optional<std::chrono::system_clock::time_point> _nextRepeatableRefreshAtLocal;
    double _nextRepeatableRefreshCheckAt = 0;
    bool _hudShowsCollect = false;
    std::map<int32_t, double> _localNpcHitDeadlines;
    std::set<int32_t> _locallyPredictedNpcKills;
    std::set<int32_t> _pendingInventoryMissionCompletions;
    std::map<int32_t, std::string> _corpseMissionObjectiveNamesById;
    std::set<int32_t> _locallyPredictedCorpseObjectives;
    Ref<Component> _subscribedCorpseRegistry;
    /// Predicted counts that the server has not confirmed yet, by mission; shared by every instance.
    static inline std::map<int32_t, int32_t> localMissionProgressFloors;
};

}  // namespace cinder

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "base/signal.h"
#include "client/outlets/maps_outlet.h"
#include "engine/assets/asset.h"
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
class Button;
class Dropdown;
class Image;
class Label;
class Sprite;
struct ItemScriptblObjectsOnline;

class MissionsUI final : public Component {
public:
    static inline Ref<MissionsUI> Instance;
    static void Describe(TypeBuilder<MissionsUI>& type);
    /// Raised with `MissionStatesChanged`, for listeners that come before the component.
    static Signal<>& GlobalMissionStatesChanged();

    // The model.
    std::optional<MissionState> TryGetState(int32_t missionId) const;
    /// The first listed state of that mission, in place; null when it is not listed.
    const MissionState* FirstState(int32_t missionId) const;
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
    /// The listed states of the missions of that category, open or done, compared as those counts compare it.
    int CountTaken(std::string_view category) const;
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
    /// Retried each frame, so a corpse registry made later, or one that replaces another, is heard.
    void SubscribeCorpseRegistryEvents();
    void UnsubscribeCorpseRegistryEvents();
    void TryCompleteInventoryCollectionMissions();
    bool SyncInventoryTurnInMissionProgress();
    void TryCompleteInventoryCollectionMission(int32_t missionId, std::string_view itemName, int32_t requiredAmount);
    static std::string NormalizeNpcName(std::string_view name);
    static bool IsMissionNpcMatch(std::string_view missionNpcName, std::string_view actualNpcName);
    /// Creature names that count as one another, already normalized.
    static constexpr std::array<std::array<std::string_view, 3>, 1> NpcAliasGroups = {
        {{"волк мутант", "зараженный волк", "зараженный_волк"}}};
    static bool IsNpcAliasPair(std::string_view normalizedA, std::string_view normalizedB);
    static bool IsSameAliasGroup(std::span<const std::string_view> group, std::string_view normalizedA,
                                 std::string_view normalizedB);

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

    // The journal's missions tab.
    static constexpr std::string_view CategoryDropdownSlugs[] = {"all",   "event",  "company", "side",
                                                                 "daily", "weekly", "clan",    "done"};
    static constexpr std::string_view MissionCategoryOrder[] = {"all",  "event", "company", "side",
                                                                "clan", "daily", "weekly",  "done"};
    static std::string GetCategoryDisplayName(std::string_view slug);
    static bool MatchesCategory(std::string_view slug, std::string_view category, int32_t end, int32_t nagrada);
    const std::string& CurrentCategory() const { return _currentCategorySlug; }
    void SetCategory(std::string_view slug);
    void OpenDailyMissions();
    void OpenWeeklyMissions();
    void button_svip_pravo() { SwitchMissionCategory(1); }
    void button_svip_levo() { SwitchMissionCategory(-1); }
    void SwitchMissionCategory(int direction);
    bool CategoryHasMissions(std::string_view slug) const;
    void OnCategoryDropdownChanged(int index);
    void RefreshCategoryDropdownOptions();
    void mission_update(std::string_view name_vibor_mission);
    void vizyal_mission(int32_t id_mission, Object* buttonGO = nullptr, std::string_view name_vibor_mission = {});
    void RefreshSelectedMissionPanel();
    void UpdateMissionActionButtons(int32_t missionId, int32_t missionEnd, int32_t missionReward);
    void HideMissionInfo();
    void RefreshMissionNotification() const { UpdateBadge(); }
    bool CanRefuseMission(int32_t missionId) const;
    void LayoutMissionActionButtons();
    static int32_t FindNextRewardMissionId(const std::vector<MissionState>& states, int32_t claimedId);
    /// The journal after a claim: the list again, and in "done" the next reward to claim.
    void mission_nagrada_en_1(int32_t missionId);
    /// The journal after an abandon that the server accepted.
    void mission_refuse_1(int32_t missionId);

    // Barter items tracked for collection, on the HUD and in the journal.
    bool CollectTrackingShownIn(std::string_view displayCategory) const;
    void ShowCollectTrackingInfo(const ItemScriptblObjectsOnline* item);
    void OnCollectTrackingChanged();
    void SetRefuseCollectVisible(bool visible);
    void button_active_mission();
    void mission_take_1(std::string_view missionName, std::string_view missionDescription);
    void ToggleMissionTable();

    /// Raised whenever any mission changes.
    Signal<> MissionStatesChanged;

    /// The HUD panel, shown while it has something to say, with its title and objective.
    Ref<Object> missionPanelHud;
    Ref<Label> text_name_mission_panel_glav;
    Ref<Label> text_mission_panel_glav;
    Ref<Label> descriptionMissionActiv;
    Ref<Object> missionTabl;
    Ref<Button> buttonMissionTablEnEx;

    /// The journal's tab, found by name in the location's interface.
    Ref<Label> text_vibor_mission_class;
    Ref<Dropdown> categoryDropdown;
    Ref<Object> buttonParentMission;
    Ref<Object> missionRowTemplate;
    Ref<Object> information_mission;
    /// Beside the shown mission's place: asks to choose one, or says that the list has none.
    Ref<Label> missionInfoHint;
    Ref<Label> name_mission;
    Ref<Label> description_mission;
    Ref<Label> descriptionYslovieMission;
    Ref<Label> who_mission;
    Ref<Object> parentNagrada;
    Ref<Object> rewardItemTemplate;
    Asset<Sprite> moneyRewardIcon;
    Asset<Sprite> experienceRewardIcon;
    Ref<Object> button_track_mission;
    Ref<Object> button_navtoggle_mission;
    Ref<Label> button_navtoggle_label;
    Ref<Object> button_nagrada_mission;
    Ref<Object> textNagradZabrana;
    Ref<Object> button_refuse_mission;
    Ref<Object> button_refuse_collect;
    Color claimableRowColor;
    Color claimedRowColor;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void LoadCatalog();
    /// The connection's disconnect and creature news, once per connection while enabled.
    void SubscribeClientEvents();
    void InitCategoryDropdown();
    void LoadNavDisabledMissions();
    void SaveNavDisabledMissions() const;
    int32_t ResolveActiveMissionId(int32_t serverSuggestedMissionId, bool receivedChristmasStart);
    bool IsOpenListed(int32_t missionId) const;
    void UpdateBadge() const;

    struct ListEntry {
        std::string label;
        int32_t missionId = 0;
        int32_t end = 0;
        int32_t nagrada = 0;
    };
    std::vector<ListEntry> EntriesOf(std::string_view slug) const;
    /// The device's wall clock, as if local time were UTC.
    static std::chrono::system_clock::time_point LocalNow();
    /// `now` is false for a change of language, which says again the time left as last shown.
    void ShowMissionInfo(int32_t id_mission, bool now);
    std::string BuildMissionObjectiveTextAt(std::string_view baseDescription, std::string_view npcName, int32_t killNps,
                                            int32_t killNpsEnd, std::string_view category,
                                            std::chrono::system_clock::time_point now) const;
    std::string BuildRepeatableTimerTextAt(std::string_view category, std::chrono::system_clock::time_point now) const;
    Object* MakeRow(std::string_view text);
    void ShowCategoryTitle();
    void RefreshCategoryDropdownValue();
    void ShowMissionRewards(const Mission* def);
    void ClearMissionRewards();
    void SpawnRewardItem(Asset<Sprite> icon, std::string_view title, std::string_view amount);
    void UpdateRefuseMissionButton(int32_t missionId);
    void OnRefuseMissionClicked(int32_t missionId);
    /// The abandon button's caption, in the current language and following it.
    void SetRefuseCaption(std::string_view base, std::string_view translations);
    void EnsureRefuseCollectButton();
    void UpdateNavToggleButton(int32_t missionId);
    void ShowRewardClaimedState();
    void SetObjectiveTexts(std::string_view text);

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
    std::optional<std::string> _collectInfoItem;
    /// The moment whose time left the info panel shows.
    std::chrono::system_clock::time_point _journalMoment;
    std::string _currentCategorySlug = "all";
    std::vector<std::string> _activeCategoryDropdownSlugs;
    bool _lastListHasSelection = false;
    int32_t _confirmRefuseMissionId = -1;
    Ref<Object> _cancelRefuseMissionButton;
    struct MissionRow {
        int32_t missionId = 0;
        Ref<Object> row;
    };
    std::vector<MissionRow> _missionRows;
    std::map<int32_t, double> _localNpcHitDeadlines;
    std::set<int32_t> _locallyPredictedNpcKills;
    std::set<int32_t> _pendingInventoryMissionCompletions;
    std::map<int32_t, std::string> _corpseMissionObjectiveNamesById;
    std::set<int32_t> _locallyPredictedCorpseObjectives;
    Ref<Component> _subscribedCorpseRegistry;
    std::vector<Subscription> _corpseSubscriptions;
    Ref<Component> _subscribedClient;
    /// Predicted counts that the server has not confirmed yet, by mission; shared by every instance.
    static inline std::map<int32_t, int32_t> localMissionProgressFloors;
};

}  // namespace cinder

/*
 * Holds the client's list of mission states and joins it with the mission catalog to produce the
 * texts, counts and choices shown on the HUD panel and in the journal. A mission list from the
 * server replaces the states, while kill, reward and refusal replies change a single entry; the
 * handlers then refresh the panels and call NotifyMissionStatesChanged. Commands send a request
 * and leave the states alone until the reply, though taking a mission makes it the active one at
 * once. The active mission and the missions with navigation switched off are choices of this
 * device, loaded in OnStart and kept in preferences. Building a countdown text for a repeatable
 * mission also sets the moment at which OnFrame will request a fresh snapshot.
 */
#include "client/missions/model/missions_ui.h"

#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "base/text.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/missions/model/mission_texts.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/journal/login_events_panel.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/assets/asset_field.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_category.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/missions/story_chapters.h"

namespace cinder {
namespace {

// Saved choices are found again by these exact strings; changing one makes the values already
// stored on devices unreachable.
constexpr std::string_view kActiveMissionKey = "missions.activeMissionId";
constexpr std::string_view kNavDisabledKey = "missions.navDisabledIds";

// An empty reference counts as hidden, so callers may pass a field that was not assigned.
bool IsShown(const Ref<Object>& object) {
    return object && object->IsActiveSelf();
}

// A state moves through three stages: mission_end 0 is open, mission_end 1 with mission_nagrada 0
// is done with the reward waiting, and mission_nagrada 1 is claimed.
bool IsOpen(const MissionState& state) {
    return state.mission_end == 0;
}

/// The device's wall clock, as if local time were UTC: midnight is a whole number of days.
std::chrono::system_clock::time_point LocalClock() {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(Time::UtcNow() + Time::LocalOffset());
}

}  // namespace

// A turn-in outranks the other symbols and is the one case that also looks at hasAvailable. A
// mission in progress hides an available one: isInProgress and hasAvailable together, without
// isTurnIn, give Progress.
MapSymbol QuestMarkerMissionInfo::Symbol() const {
    if (isTurnIn) return hasAvailable ? MapSymbol::TurnInAndAvailable : MapSymbol::TurnIn;
    return isInProgress ? MapSymbol::Progress : MapSymbol::Available;
}

std::chrono::system_clock::time_point MissionsUI::LocalNow() {
    return LocalClock();
}

// The signal is a function-local static, built on first use and shared by the whole program, so
// listeners can subscribe before a MissionsUI exists and stay subscribed when one is replaced.
Signal<>& MissionsUI::GlobalMissionStatesChanged() {
    static Signal<> signal;
    return signal;
}

// The registered names are plain strings, separate from the C++ identifiers: renaming a member
// here does not change the name it is registered under unless the string is edited too.
void MissionsUI::Describe(TypeBuilder<MissionsUI>& type) {
    type.Field("missionPanelHud", &MissionsUI::missionPanelHud);
    type.Field("text_name_mission_panel_glav", &MissionsUI::text_name_mission_panel_glav);
    type.Field("text_mission_panel_glav", &MissionsUI::text_mission_panel_glav);
    type.Field("descriptionMissionActiv", &MissionsUI::descriptionMissionActiv);
    type.Field("missionTabl", &MissionsUI::missionTabl);
    type.Field("buttonMissionTablEnEx", &MissionsUI::buttonMissionTablEnEx);
    type.Field("text_vibor_mission_class", &MissionsUI::text_vibor_mission_class);
    type.Field("categoryDropdown", &MissionsUI::categoryDropdown);
    type.Field("buttonParentMission", &MissionsUI::buttonParentMission);
    type.Field("missionRowTemplate", &MissionsUI::missionRowTemplate);
    type.Field("information_mission", &MissionsUI::information_mission);
    type.Field("missionInfoHint", &MissionsUI::missionInfoHint);
    type.Field("name_mission", &MissionsUI::name_mission);
    type.Field("description_mission", &MissionsUI::description_mission);
    type.Field("descriptionYslovieMission", &MissionsUI::descriptionYslovieMission);
    type.Field("who_mission", &MissionsUI::who_mission);
    type.Field("parentNagrada", &MissionsUI::parentNagrada);
    type.Field("rewardItemTemplate", &MissionsUI::rewardItemTemplate);
    type.Field("moneyRewardIcon", &MissionsUI::moneyRewardIcon);
    type.Field("experienceRewardIcon", &MissionsUI::experienceRewardIcon);
    type.Field("button_track_mission", &MissionsUI::button_track_mission);
    type.Field("button_navtoggle_mission", &MissionsUI::button_navtoggle_mission);
    type.Field("button_navtoggle_label", &MissionsUI::button_navtoggle_label);
    type.Field("button_nagrada_mission", &MissionsUI::button_nagrada_mission);
    type.Field("textNagradZabrana", &MissionsUI::textNagradZabrana);
    type.Field("button_refuse_mission", &MissionsUI::button_refuse_mission);
    type.Field("button_refuse_collect", &MissionsUI::button_refuse_collect);
    type.Method("button_svip_pravo", &MissionsUI::button_svip_pravo);
    type.Method("button_svip_levo", &MissionsUI::button_svip_levo);
    type.Method("OnCategoryDropdownChanged", &MissionsUI::OnCategoryDropdownChanged);
    type.Method("button_active_mission", &MissionsUI::button_active_mission);
    type.Method("ToggleMissionTable", &MissionsUI::ToggleMissionTable);
    type.Method("OpenDailyMissions", &MissionsUI::OpenDailyMissions);
    type.Method("OpenWeeklyMissions", &MissionsUI::OpenWeeklyMissions);
}

// A component that fails to claim the singleton leaves before touching the colours or the HUD. The
// refresh runs before OnStart has read the saved mission id, so OnStart's later work must not be
// assumed here.
void MissionsUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    claimableRowColor = JournalPalette::Success();
    claimedRowColor = JournalPalette::Disabled();
    RefreshActiveMissionPanel();
}

void MissionsUI::OnEnable() {
    SubscribeClientEvents();
    SubscribeCorpseRegistryEvents();
    // Collecting an item and following a mission share one HUD panel, so a change of the tracked
    // item has to redraw it.
    Listen(CollectTracking::Changed(), [this] {
        RefreshActiveMissionPanel();
        OnCollectTrackingChanged();
    });
    // Texts already put into labels do not follow the language by themselves; the HUD, the
    // category title, the dropdown and an open info panel are built again.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        RefreshActiveMissionPanel();
        ShowCategoryTitle();
        RefreshCategoryDropdownOptions();
        // A change of language says again the time left as last shown.
        if (_selectedMissionId >= 1 && IsShown(information_mission)) ShowMissionInfo(_selectedMissionId, false);
    });
}

// A component that is not the singleton loads nothing. The client is subscribed here a second time
// because it may not have existed yet in OnEnable; the check in SubscribeClientEvents makes the
// repeat harmless.
void MissionsUI::OnStart() {
    if (Instance != this) return;
    LoadCatalog();
    _activeMissionIdLocal = Service<Preferences>().GetInt(kActiveMissionKey, -1);
    LoadNavDisabledMissions();
    SubscribeClientEvents();
    InitCategoryDropdown();
    ShowCategoryTitle();
    HideMissionInfo();
}

void MissionsUI::OnDisable() {
    // What `Listen` subscribed has ended; the next enable subscribes afresh.
    _subscribedClient = nullptr;
    UnsubscribeCorpseRegistryEvents();
}

// Can be called repeatedly: with no client it does nothing, and with the client already subscribed
// it returns, since a second Listen would run both handlers twice per event. OnDisable clears
// _subscribedClient so that the next enable passes this check.
void MissionsUI::SubscribeClientEvents() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || _subscribedClient.Get() == client) return;
    _subscribedClient = *client;
    Listen(client->OnDisconnected, [this] { OnClientDisconnected(); });
    Listen(client->OnNpcDelta, [this](const NpcDeltaMsg& delta) { OnNpcDeltaForMissionPrediction(delta); });
}

void MissionsUI::InitCategoryDropdown() {
    if (!categoryDropdown) return;
    categoryDropdown->OnValueChanged.Subscribe(*this, [this](int index) { OnCategoryDropdownChanged(index); });
    RefreshCategoryDropdownOptions();
}

void MissionsUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// The corpse registry subscription is tried on each frame; the rest runs about once a second,
// which is enough for a countdown in seconds. The next check is set from the current time, not
// from the last due time, so a stall from 10.0 to 25.3 gives one pass and then 26.3, not a burst
// of missed ones.
void MissionsUI::OnFrame() {
    SubscribeCorpseRegistryEvents();
    const double now = Time::UnscaledNow();
    if (now < _nextRepeatableRefreshCheckAt) return;
    _nextRepeatableRefreshCheckAt = now + 1;
    CleanupExpiredLocalNpcHits();
    // _hudShowsCollect is tested as well as the tracked item, so that when tracking has ended the
    // panel still gets the refresh that takes the collection text away.
    if (_hudShowsCollect || CollectTracking::ActiveItemName()) RefreshActiveMissionPanel();
    CheckRepeatableRefresh();
}

// The map stores addresses of the catalog's own definitions, not copies, so those must stay in
// place while the map is used. If two definitions share an id, emplace keeps the first.
void MissionsUI::LoadCatalog() {
    _missions.clear();
    for (const Mission& def : MissionCatalog::Defs()) _missions.emplace(def.missionId, &def);
}

// The model -----------------------------------------------------------------------------------------------------------

const MissionState* MissionsUI::FirstState(int32_t missionId) const {
    // The result points into _states and is valid until that vector is replaced or has an entry
    // erased, as the list and refusal handlers do. With duplicate ids the first entry counts.
    const auto found = std::ranges::find(_states, missionId, &MissionState::missionId);
    return found == _states.end() ? nullptr : &*found;
}

// A mission missing from the list is treated as not open, the same answer as for a finished one.
bool MissionsUI::IsOpenListed(int32_t missionId) const {
    const MissionState* state = FirstState(missionId);
    return state && IsOpen(*state);
}

// Hands out a copy, which outlives a later replacement of _states, unlike the pointer from
// FirstState.
std::optional<MissionState> MissionsUI::TryGetState(int32_t missionId) const {
    if (const MissionState* state = FirstState(missionId)) return *state;
    return std::nullopt;
}

bool MissionsUI::HasMission(int32_t missionId) const {
    return FirstState(missionId) != nullptr;
}

const Mission* MissionsUI::GetMissionDef(int32_t missionId) const {
    if (_missions.empty()) {
        // Before the component starts, the catalog itself answers.
        return MissionCatalog::Get(missionId);
    }
    // Once the map is filled it is the sole source: an unknown id gives null and the catalog is
    // not asked again.
    const auto found = _missions.find(missionId);
    return found == _missions.end() ? nullptr : found->second;
}

// Needs both the state and the definition. The two fields called killNps differ in meaning: the
// state's is the progress so far and becomes killNps, the definition's is the target and becomes
// killNpsEnd.
std::optional<MissionView> MissionsUI::GetMissionById(int32_t id) const {
    const MissionState* state = FirstState(id);
    const Mission* def = GetMissionDef(id);
    if (!state || !def) return std::nullopt;
    return MissionView{.missionId = id,
                       .name = MissionTexts::Name(*def),
                       .description = MissionTexts::Description(*def),
                       .descriptionYslovie = MissionTexts::Goal(*def),
                       .nickNameNpc = def->nickNameNpc,
                       .killNps = state->killNps,
                       .killNpsEnd = def->killNps,
                       .mission_end = state->mission_end,
                       .mission_nagrada = state->mission_nagrada,
                       .category = def->missionCategory};
}

// Ids below 1 mean that no mission is active; -1 is the value stored for that.
const Mission* MissionsUI::GetActiveMissionDef() const {
    return _activeMissionIdLocal < 1 ? nullptr : GetMissionDef(_activeMissionIdLocal);
}

std::optional<MissionView> MissionsUI::GetActiveMissionView() const {
    if (_activeMissionIdLocal < 1) return std::nullopt;
    return GetMissionById(_activeMissionIdLocal);
}

// Gives the category used for grouping, not the raw one: seasonal categories are merged into
// "Event", and a blank category or a null definition falls into "Company". The seasonal test comes
// first and is skipped for null, so the second line can rely on a null check of its own.
std::string MissionsUI::GetMissionCategory(const Mission* def) {
    if (def && SeasonalQuests::IsSeasonalCategory(def->missionCategory)) return "Event";
    if (!def || IsBlank(def->missionCategory)) return "Company";
    return def->missionCategory;
}

// Compares the grouped category, so a seasonal mission matches "Event" and not its own raw name.
// CountOfRawCategory compares the raw name instead.
bool MissionsUI::IsMissionCategory(const Mission* def, std::string_view category) {
    return EqualsIgnoreCase(GetMissionCategory(def), category);
}

// The list holds the exceptions, so a mission nobody has switched off has navigation on, and so
// does an id below 1.
bool MissionsUI::IsMissionNavigationEnabled(int32_t missionId) const {
    return missionId < 1 || std::ranges::find(_navDisabledMissions, missionId) == _navDisabledMissions.end();
}

// Adds up what is held under both slot types: for 10 required, 6 in Inventory and 4 in Sklad are
// enough. A required amount below 1, a blank name or a missing inventory gives false, so "nothing
// required" does not count as fulfilled.
bool MissionsUI::HasRequiredTurnInItems(std::string_view itemName, int32_t requiredAmount) const {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (requiredAmount < 1 || IsBlank(itemName) || !inventory) return false;
    const int held = inventory->GetItemCountInventory(SlotType::Inventory, itemName) +
                     inventory->GetItemCountInventory(SlotType::Sklad, itemName);
    return held >= requiredAmount;
}

std::string MissionsUI::BuildMissionObjectiveText(std::string_view baseDescription, std::string_view npcName,
                                                  int32_t killNps, int32_t killNpsEnd,
                                                  std::string_view category) const {
    return BuildMissionObjectiveTextAt(baseDescription, npcName, killNps, killNpsEnd, category, LocalClock());
}

// Takes the moment as a parameter so that the caller can keep it and state the same time left
// again. The count is left out only when the target is not positive and the NPC name is blank.
// With goal "Hunt", 3 of 10 and category "Daily" the result is "Hunt 3/10", then the countdown on
// a second line.
std::string MissionsUI::BuildMissionObjectiveTextAt(std::string_view baseDescription, std::string_view npcName,
                                                    int32_t killNps, int32_t killNpsEnd, std::string_view category,
                                                    std::chrono::system_clock::time_point now) const {
    std::string text(baseDescription);
    if (killNpsEnd > 0 || !IsBlank(npcName)) text += " " + std::to_string(killNps) + "/" + std::to_string(killNpsEnd);
    const std::string timer = BuildRepeatableTimerTextAt(category, now);
    if (!IsBlank(timer)) text += "\n" + timer;
    return text;
}

std::string MissionsUI::BuildRepeatableTimerText(std::string_view category) const {
    return BuildRepeatableTimerTextAt(category, LocalClock());
}

// Categories other than the daily and weekly ones, clan variants included, give an empty text and
// leave the refresh moment untouched. For the others, this const method also records when the
// period ends, which CheckRepeatableRefresh depends on.
std::string MissionsUI::BuildRepeatableTimerTextAt(std::string_view category,
                                                   std::chrono::system_clock::time_point now) const {
    using namespace std::chrono;
    if (IsBlank(category)) return {};
    // The clock carries local time in a UTC type, so rounding down to days yields local midnight;
    // a true UTC time here would move the reset by the zone's offset.
    const sys_days today = floor<days>(now);
    int32_t dayCount = 0;
    if (EqualsIgnoreCase(category, "Daily") || EqualsIgnoreCase(category, "ClanDaily")) {
        dayCount = 1;
    } else if (EqualsIgnoreCase(category, "Weekly") || EqualsIgnoreCase(category, "ClanWeekly")) {
        const int dayOfWeek = static_cast<int>(weekday(today).c_encoding());  // Sunday is 0.
        // Days until next Monday. Wednesday is 3, so (8 - 3) % 7 = 5; Sunday is 0 and gives 1;
        // Monday gives 7 % 7 = 0, which the next line turns into 7, because this week's reset has
        // already passed.
        dayCount = (8 - dayOfWeek) % 7;
        if (dayCount == 0) dayCount = 7;
    } else {
        return {};
    }
    const system_clock::time_point next = today + days(dayCount);
    // One moment is kept for the daily and weekly texts together, so it belongs to the text built
    // last.
    _nextRepeatableRefreshAtLocal = next;
    const auto remaining = std::max(duration_cast<seconds>(next - now), seconds(0));
    // Each unit is cut off and subtracted before the next: 93784 seconds become 1 day, then 2
    // hours, 3 minutes and 4 seconds.
    const auto wholeDays = duration_cast<days>(remaining);
    const auto wholeHours = duration_cast<hours>(remaining - wholeDays);
    const auto wholeMinutes = duration_cast<minutes>(remaining - wholeDays - wholeHours);
    const auto wholeSeconds = remaining - wholeDays - wholeHours - wholeMinutes;
    return L::T("mission.refresh_in", static_cast<int>(wholeDays.count()), static_cast<int>(wholeHours.count()),
                static_cast<int>(wholeMinutes.count()), static_cast<int>(wholeSeconds.count()));
}

// Does nothing until a countdown text has set the moment. The moment is cleared before sending, so
// one passed deadline causes at most one request instead of one per second; the next countdown
// text sets it again.
void MissionsUI::CheckRepeatableRefresh() {
    if (!_nextRepeatableRefreshAtLocal || LocalClock() < *_nextRepeatableRefreshAtLocal) return;
    _nextRepeatableRefreshAtLocal.reset();
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendMissionSnapshotRequest();
}

namespace {

// Compares the category as written in the definition, without the grouping of GetMissionCategory:
// a blank one is not counted as "Company". States without a definition are skipped. With openOnly,
// finished and claimed missions are left out.
int CountOfRawCategory(const std::vector<MissionState>& states, const MissionsUI& ui, std::string_view category,
                       bool openOnly) {
    int count = 0;
    for (const MissionState& state : states) {
        if (openOnly && (state.mission_end != 0 || state.mission_nagrada != 0)) continue;
        const Mission* def = ui.GetMissionDef(state.missionId);
        if (def && EqualsIgnoreCase(def->missionCategory, category)) ++count;
    }
    return count;
}

}  // namespace

int MissionsUI::GetAvailableDailyCount() const {
    return CountOfRawCategory(_states, *this, MissionCategory::kDaily, true);
}

int MissionsUI::GetAvailableWeeklyCount() const {
    return CountOfRawCategory(_states, *this, MissionCategory::kWeekly, true);
}

// Counts listed missions of the category in whatever stage they are, claimed ones included.
int MissionsUI::CountTaken(std::string_view category) const {
    return CountOfRawCategory(_states, *this, category, false);
}

// Finished but not yet claimed. Since it reads _states, the badge must be updated after a state
// has been changed, not before.
int MissionsUI::GetMissionRewardToClaimCount() const {
    return static_cast<int>(std::ranges::count_if(
        _states, [](const MissionState& state) { return state.mission_end == 1 && state.mission_nagrada == 0; }));
}

// Builds records such as "Name,Company,12,1,0" joined by "|": name, category, id, mission_end,
// mission_nagrada. The name is the definition's missionName, not the text from MissionTexts, and
// seasonal categories stay as they are. States without a definition are dropped, so a list made up
// of those gives an empty string, while an empty list gives the sentence.
std::string MissionsUI::GetFormattedMissions(const std::vector<MissionState>& states) const {
    if (states.empty()) return "Игрок не имеет назначенных ему миссий.";
    std::vector<std::string> parts;
    for (const MissionState& state : states) {
        const Mission* def = GetMissionDef(state.missionId);
        if (!def) continue;
        const std::string category = IsBlank(def->missionCategory) ? "Company" : def->missionCategory;
        parts.push_back(def->missionName + "," + category + "," + std::to_string(state.missionId) + "," +
                        std::to_string(state.mission_end) + "," + std::to_string(state.mission_nagrada));
    }
    return Join(parts, "|");
}

// Commands ------------------------------------------------------------------------------------------------------------

void MissionsUI::SetActiveMission(int32_t missionId) {
    // The id is set before the refresh and the signals, so listeners already read the new mission.
    // It is saved for the next start, and -1 means none. Nothing checks that the mission is
    // listed, which lets mission_take use this before the server has answered.
    _activeMissionIdLocal = missionId;
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(kActiveMissionKey, missionId);
    RefreshActiveMissionPanel();
    NotifyMissionStatesChanged();
}

void MissionsUI::mission_take(int32_t id_mission) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Log::Warning("Нет подключения (TCP).");
    // Remembered until a mission list shows the mission as open; ResolveActiveMissionId then
    // prefers it over other candidates and clears it.
    _justTakenMissionId = id_mission;
    client->Send(MissionTakeRequestMessage{.missionId = id_mission});
    // Followed at once, ahead of the reply. While the state is not yet listed, the HUD shows the
    // goal from the definition without a count.
    SetActiveMission(id_mission);
}

// Sends the request and changes nothing locally; the state is removed when
// OnMissionRefuseResultMessage reports success.
void MissionsUI::mission_refuse(int32_t id_mission, std::string_view name_mission) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Log::Warning("Нет подключения (TCP).");
    client->Send(MissionRefuseRequestMessage{.missionId = id_mission, .missionName = std::string(name_mission)});
}

// The reward is marked as taken when the result message arrives, not here, so a refused claim
// needs nothing undone.
void MissionsUI::mission_nagrada_en(int32_t missionId) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return Log::Warning("Нет подключения (TCP).");
    client->Send(MissionRewardRequestMessage{.missionId = missionId});
}

void MissionsUI::LoadNavDisabledMissions() {
    _navDisabledMissions.clear();
    // A part counts only if the whole of it is a number of at least 1 that is not in the list yet:
    // "5, 7,5,12a,0" loads as 5 and 7. The end pointer is compared because from_chars would accept
    // the 12 of "12a". An empty setting gives an empty list, as its empty part fails to parse.
    for (const std::string& part : Split(Service<Preferences>().GetString(kNavDisabledKey), ',', {.trim = true})) {
        int32_t id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (error != std::errc() || end != part.data() + part.size() || id < 1) continue;
        if (std::ranges::find(_navDisabledMissions, id) == _navDisabledMissions.end())
            _navDisabledMissions.push_back(id);
    }
}

void MissionsUI::SaveNavDisabledMissions() const {
    std::vector<std::string> ids;
    for (const int32_t id : _navDisabledMissions) ids.push_back(std::to_string(id));
    Preferences& preferences = Service<Preferences>();
    preferences.SetString(kNavDisabledKey, Join(ids, ","));
}

void MissionsUI::SetMissionNavigationEnabled(int32_t missionId, bool enabled) {
    if (missionId < 1) return;
    const auto found = std::ranges::find(_navDisabledMissions, missionId);
    const bool disabled = found != _navDisabledMissions.end();
    // Nothing to do when the wanted state is the present one, so preferences are not written
    // again. Past this line, enabling means that found points at a real entry, which the erase
    // needs.
    if (enabled == !disabled) return;
    if (enabled) {
        _navDisabledMissions.erase(found);
    } else {
        _navDisabledMissions.push_back(missionId);
    }
    SaveNavDisabledMissions();
    // The button belongs to the mission open in the info panel, so a change to another mission
    // leaves it alone.
    if (_selectedMissionId == missionId && IsShown(button_navtoggle_mission)) UpdateNavToggleButton(missionId);
}

void MissionsUI::ToggleMissionNavigation(int32_t missionId) {
    SetMissionNavigationEnabled(missionId, !IsMissionNavigationEnabled(missionId));
}

// Call this after _states and the active id are up to date: the listeners of the three signals may
// read them straight away, and the dropdown options are rebuilt last.
void MissionsUI::NotifyMissionStatesChanged() {
    MissionStatesChanged.Raise();
    GlobalMissionStatesChanged().Raise();
    Service<MissionsOutlet>().OnMissionStatesChanged.Raise();
    RefreshCategoryDropdownOptions();
}

void MissionsUI::UpdateBadge() const {
    if (JournalUI* journal = JournalUI::Instance.Get())
        journal->SetMissionNotificationCount(GetMissionRewardToClaimCount());
}

// Replies -------------------------------------------------------------------------------------------------------------

int32_t MissionsUI::ResolveActiveMissionId(int32_t serverSuggestedMissionId, bool receivedChristmasStart) {
    // Picks the mission to follow, in this order: the one just taken, the suggested one at the
    // Christmas start, the current one, the server's suggestion, the first open "Company" mission,
    // then the first open one. Candidates must be open in the new list: with current 7 finished
    // and suggested 9 open, the result is 9. A just-taken mission that is not listed yet stays
    // remembered, and a fallback is returned.
    if (_justTakenMissionId > 0 && IsOpenListed(_justTakenMissionId)) {
        const int32_t id = _justTakenMissionId;
        _justTakenMissionId = -1;
        return id;
    }
    // Placed ahead of the current mission so that the start of this story takes over the HUD even
    // while another mission is open.
    if (receivedChristmasStart && IsOpenListed(serverSuggestedMissionId)) return serverSuggestedMissionId;
    if (_activeMissionIdLocal > 0 && IsOpenListed(_activeMissionIdLocal)) return _activeMissionIdLocal;
    if (serverSuggestedMissionId >= 1 && IsOpenListed(serverSuggestedMissionId)) return serverSuggestedMissionId;
    for (const MissionState& state : _states) {
        if (!IsOpen(state)) continue;
        const Mission* def = GetMissionDef(state.missionId);
        // A mission without a definition is accepted here as if it were a "Company" one, but a
        // definition with a blank category is not.
        if (!def || EqualsIgnoreCase(def->missionCategory, "Company")) {
            if (state.missionId > 0) return state.missionId;
        }
    }
    // No "Company" mission is open, so the first open one of another category will do; -1 tells
    // the caller that nothing can be followed.
    for (const MissionState& state : _states) {
        if (IsOpen(state)) return state.missionId > 0 ? state.missionId : -1;
    }
    return -1;
}

void MissionsUI::OnMissionListMessage(const MissionListMessage& message) {
    // Must be worked out before _states is overwritten below: it asks whether the old list lacked
    // such missions, and the new list would already hold the one that has just begun.
    const bool receivedChristmasStart =
        message.activeMissionId == 13102 && std::ranges::none_of(_states, [](const MissionState& state) {
            return state.missionId >= 13102 && SeasonalQuests::IsChristmasStoryMission(state.missionId);
        });
    // The list is the server's full word, so local hits, predicted kills and pending completions
    // made against the old one are dropped. The progress floors are kept and applied to the new
    // states; a list made before the latest kills were counted would otherwise set the shown
    // progress back.
    _states = message.missions;
    _localNpcHitDeadlines.clear();
    _locallyPredictedNpcKills.clear();
    _pendingInventoryMissionCompletions.clear();
    ApplyLocalMissionProgressFloors();
    UpdateBadge();
    ShowCategoryTitle();
    mission_update(_currentCategorySlug);
    // Copied because ResolveActiveMissionId may clear the field. Comparing before and after tells
    // three cases apart: no take was waiting, it is still waiting, or this list has confirmed it.
    const int32_t pending = _justTakenMissionId;
    const int32_t id = ResolveActiveMissionId(message.activeMissionId, receivedChristmasStart);
    if (id < 1) {
        RefreshActiveMissionPanel();  // The tracked mission may have been claimed meanwhile.
    } else if (pending < 1) {
        SetActiveMission(id);
    } else {
        // Still waiting: another mission is followed for now, and a later list can yet confirm the
        // taken one.
        if (_justTakenMissionId > 0) {
            SetActiveMission(id);
        } else {
            // Confirmed: the mission is also selected, and item collecting ends, because a tracked
            // item takes precedence over a mission on the HUD.
            _selectedMissionId = id;
            CollectTracking::ClearActive();
            SetActiveMission(_selectedMissionId);
        }
    }
    NotifyMissionStatesChanged();
    if (LoginEventsPanel* panel = LoginEventsPanel::Instance.Get()) {
        panel->RefreshBadge();
        panel->ShowIfNeeded();
    }
}

// The count in the message is a total, not an increment, so a repeated message does no harm. A
// mission that is not listed is ignored.
void MissionsUI::OnMissionKillUpdateMessage(const MissionKillUpdateMessage& message) {
    const auto state = std::ranges::find(_states, message.missionId, &MissionState::missionId);
    if (state == _states.end()) return;
    state->killNps = message.killNps;
    // A floor is needed while the server's count lags behind the local one. With a floor of 5, an
    // update to 4 keeps it and an update to 5 removes it.
    if (const auto floor = localMissionProgressFloors.find(message.missionId);
        floor != localMissionProgressFloors.end() && message.killNps >= floor->second) {
        localMissionProgressFloors.erase(floor);
    }
    if (!GetMissionDef(message.missionId)) return;
    // Missions of one location share names, so the info panel is matched by the mission's id.
    if (const Mission* def = GetMissionDef(message.missionId);
        _selectedMissionId == message.missionId && !_collectInfoItem && IsShown(information_mission)) {
        // Stored so that the time left can later be stated for the same moment, for instance after
        // a change of language.
        _journalMoment = LocalClock();
        SetObjectiveTexts(BuildMissionObjectiveTextAt(MissionTexts::Goal(*def), def->nickNameNpc, message.killNps,
                                                      def->killNps, def->missionCategory, _journalMoment));
    }
    RefreshActiveMissionPanel();
    NotifyMissionStatesChanged();
}

// The state is marked as claimed first, because the badge count, the HUD and the listeners all
// read it. On failure nothing is changed; the server's text is shown if it is not blank and the
// game menu exists.
void MissionsUI::OnMissionRewardResultMessage(const MissionRewardResultMessage& message) {
    if (message.success) {
        if (auto state = std::ranges::find(_states, message.missionId, &MissionState::missionId);
            state != _states.end()) {
            state->mission_nagrada = 1;
        }
        mission_nagrada_en_1(message.missionId);
        UpdateBadge();
        if (message.missionId == _activeMissionIdLocal) RefreshActiveMissionPanel();
        NotifyMissionStatesChanged();
        return;
    }
    Log::Warning("Ошибка получения награды за миссию {}: {}", message.missionId, message.message);
    if (!IsBlank(message.message) && MenuGameOnline::Instance) {
        Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(message.message));
    }
}

void MissionsUI::OnMissionRefuseResultMessage(const MissionRefuseResultMessage& message) {
    if (message.success) {
        std::erase_if(_states, [&](const MissionState& state) { return state.missionId == message.missionId; });
        // Unlike the floors of missions that a list leaves out, that of an abandoned one goes with it, or taking it
        // again would show the old count.
        localMissionProgressFloors.erase(message.missionId);
        // The state is already gone by now, so the refresh inside SetActiveMission cannot show the
        // abandoned mission again, and -1 is saved in place of its id.
        if (_activeMissionIdLocal == message.missionId) SetActiveMission(-1);
        mission_refuse_1(message.missionId);
        UpdateBadge();
        NotifyMissionStatesChanged();
        return;
    }
    if (MenuGameOnline::Instance)
        Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(message.message));
    // The mission was not abandoned, so its buttons are set again from the state that is still
    // held.
    if (const MissionState* state = FirstState(message.missionId)) {
        UpdateMissionActionButtons(message.missionId, state->mission_end, state->mission_nagrada);
    }
}

void MissionsUI::OnMissionEndNotificationMessage(const MissionEndNotificationMessage& /*message*/) {}

// Drops what was guessed locally against the lost session, the progress floors included. _states
// stays, so the last known missions remain on view until a new list replaces them.
void MissionsUI::OnClientDisconnected() {
    _localNpcHitDeadlines.clear();
    _locallyPredictedNpcKills.clear();
    _corpseMissionObjectiveNamesById.clear();
    _locallyPredictedCorpseObjectives.clear();
    localMissionProgressFloors.clear();
    NotifyMissionStatesChanged();
}

// The HUD panel
// --------------------------------------------------------------------------------------------------------

void MissionsUI::active_mission(std::string_view name_mission, std::string_view description_mission) {
    // Any of the labels may be unassigned. The panel is hidden when both texts are blank, so
    // calling this with two empty strings clears and hides it.
    if (text_name_mission_panel_glav) text_name_mission_panel_glav->SetText(name_mission);
    if (text_mission_panel_glav) text_mission_panel_glav->SetText(description_mission);
    if (descriptionMissionActiv) descriptionMissionActiv->SetText(description_mission);
    if (missionPanelHud) missionPanelHud->SetActive(!IsBlank(name_mission) || !IsBlank(description_mission));
}

// Decides what the single HUD panel shows: a tracked item first, then the active mission,
// otherwise nothing. _hudShowsCollect remembers which of the two was drawn last.
void MissionsUI::RefreshActiveMissionPanel() {
    if (const ItemAsset item = CollectTracking::GetActiveItem()) {
        active_mission(L::T("mission.collect_title", ItemNaming::GetDisplayName(item->itemInfo)),
                       BuildCollectProgressText(&*item));
        _hudShowsCollect = true;
        return;
    }
    // Collecting has ended and no mission takes its place, so the item's text is wiped, not just
    // hidden.
    if (_hudShowsCollect && _activeMissionIdLocal < 1) active_mission("", "");
    _hudShowsCollect = false;
    // A mission whose reward is taken is over: the panel would send him to do again what he has done.
    const MissionState* state = FirstState(_activeMissionIdLocal);
    if (_activeMissionIdLocal < 1 || (state && state->mission_nagrada == 1)) {
        if (missionPanelHud) missionPanelHud->SetActive(false);
        return;
    }
    std::string objective;
    std::string title;
    // A view exists only when the mission is both listed and defined; it gives, say, "Goal 3/10"
    // and "Name [42]". A mission just taken has a definition but no state yet and gets the plain
    // goal. With neither, the panel keeps what it shows.
    if (const std::optional<MissionView> view = GetActiveMissionView()) {
        objective = IsBlank(view->nickNameNpc) && view->killNpsEnd < 1
                        ? view->descriptionYslovie
                        : view->descriptionYslovie + " " + std::to_string(view->killNps) + "/" +
                              std::to_string(view->killNpsEnd);
        title = view->name + " [" + std::to_string(view->missionId) + "]";
    } else if (const Mission* def = GetMissionDef(_activeMissionIdLocal)) {
        objective = MissionTexts::Goal(*def);
        title = def->missionName.empty() ? std::to_string(def->missionId) : MissionTexts::Name(*def);
    } else {
        return;
    }
    // Done, with its reward waiting: the objective would send him to do again what he has done.
    if (state && state->mission_end == 1) objective = L::T("mission.hud_reward_waits");
    // Done last, so that the prefix goes in front of whichever title was chosen above.
    if (const StoryChapters::Chapter* chapter = StoryChapters::Of(_activeMissionIdLocal)) {
        title = L::T("mission.chapter_prefix", chapter->Number, title);
    }
    active_mission(title, objective);
}

std::string MissionsUI::BuildCollectProgressText(const ItemScriptblObjectsOnline* item) const {
    if (!item) return {};
    InventoryUI* inventory = InventoryUI::Instance.Get();
    std::vector<std::string> lines;
    // One line per ingredient, and ingredients whose item cannot be found are left out. Without an
    // inventory the held count is 0. For 5 needed, 3 held gives 3 and 5, while 8 held gives the
    // done line with 5 and 5, so a surplus is not shown.
    for (const auto& [itemId, need] : CraftRules::SummedRequirements(item->itemInfo)) {
        const ItemAsset ingredient = ClientItemsBootstrap::GetItemById(itemId);
        if (!ingredient) continue;
        const int32_t have = inventory ? inventory->GetCraftItemCount(ingredient->itemName) : 0;
        const std::string name = ItemNaming::GetDisplayName(ingredient->itemInfo);
        lines.push_back(have < need ? L::T("mission.collect_line", name, std::min(have, need), need)
                                    : L::T("mission.collect_line_done", name, need, need));
    }
    return Join(lines, "\n");
}

}  // namespace cinder

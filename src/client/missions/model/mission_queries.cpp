// What NPCs, quest markers, dialogues and the map ask of the missions.

#include <algorithm>
#include <array>
#include <map>

#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/missions/model/mission_texts.h"
#include "client/missions/model/missions_ui.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_order.h"

namespace cinder {
namespace {

// Works out which missions an NPC in a given scene offers, has in progress or takes back. Fixed
// tables and the catalogue tell who gives a mission and what it asks for; _states tells how far
// the player is. The giver lookups feed the issue and turn-in tests, and these, joined with the
// availability rules, feed the markers, dialogue choices and flags. The queries leave the mission
// states as they are. Most of them take the scene too, since a giver is matched by key and scene
// together.
struct Giver {
    std::string key;
    int32_t scene = 0;
};

/// The side missions of the camps' people: seven camps of seven roles, two missions each, and four of scene 4.
const std::map<int32_t, Giver>& SideMissionGivers() {
    static const std::map<int32_t, Giver> givers = [] {
        struct Camp {
            int32_t scene;
            std::string_view suffix;
            // The outer index is the role's position in kRoles, the inner one picks one of its two
            // missions.
            std::array<std::array<int32_t, 2>, 7> missions;
        };
        // Reordering these names would hand every camp's missions to other people, since the rows
        // below are matched by position.
        static constexpr std::array<std::string_view, 7> kRoles = {"Glava",       "Scientist", "Military", "Mehanic",
                                                                   "Storekeeper", "Trader",    "Conductor"};
        // Neither suffixes nor ids follow the scene order: scene 16 has "_2" while scene 12 has
        // "_3", and the second role of scene 16 has 5025 while the third has 5024.
        const Camp camps[] = {
            {10,
             "",
             {{{5001, 5052}, {5004, 5053}, {5011, 5057}, {5007, 5054}, {5008, 5055}, {5012, 5056}, {5013, 5058}}}},
            {11,
             "_1",
             {{{5002, 5059}, {5005, 5060}, {5010, 5061}, {5014, 5062}, {5015, 5063}, {5016, 5064}, {5017, 5065}}}},
            {12,
             "_3",
             {{{5003, 5075}, {5006, 5076}, {5018, 5077}, {5019, 5078}, {5020, 5079}, {5021, 5080}, {5022, 5081}}}},
            {16,
             "_2",
             {{{5023, 5068}, {5025, 5070}, {5024, 5069}, {5026, 5071}, {5027, 5072}, {5028, 5073}, {5029, 5074}}}},
            {13,
             "_4",
             {{{5030, 5082}, {5032, 5084}, {5031, 5083}, {5033, 5085}, {5034, 5086}, {5035, 5087}, {5036, 5088}}}},
            {14,
             "_5",
             {{{5037, 5089}, {5039, 5091}, {5038, 5090}, {5040, 5092}, {5041, 5093}, {5042, 5094}, {5043, 5095}}}},
            {19,
             "_6",
             {{{5044, 5096}, {5046, 5098}, {5045, 5097}, {5047, 5099}, {5048, 5100}, {5049, 5101}, {5050, 5102}}}},
        };
        std::map<int32_t, Giver> table;
        for (const Camp& camp : camps) {
            for (size_t role = 0; role < kRoles.size(); ++role) {
                for (const int32_t id : camp.missions[role]) {
                    // Mission 5070 is in the second row of scene 16, so it gets the key
                    // "Scientist_2" and scene 16. The first camp has an empty suffix, so 5052 gets
                    // plain "Glava" and scene 10.
                    table[id] = {std::string(kRoles[role]) + std::string(camp.suffix), camp.scene};
                }
            }
        }
        table[5009] = table[5066] = {"Grandfather_Taras", 4};
        table[5051] = table[5067] = {"Colonel_Frolov", 4};
        return table;
    }();
    return givers;
}

// Maps a mission to the lowest upgradeLevel that one worn item must have: 5007 needs 3.
// IsMissionReadyToTurnInNow looks here before it asks CampSideMissions.
const std::map<int32_t, int32_t> EquipmentUpgradeMissions = {{5026, 2}, {5007, 3}, {5071, 3}, {5014, 4}, {5054, 5},
                                                             {5062, 6}, {5078, 7}, {5085, 8}, {5092, 9}, {5099, 10}};

// The item is a view of a string literal, which lives as long as the program, so the table needs
// no copies.
struct TurnIn {
    std::string_view item;
    int32_t amount;
};

// Maps a mission to the items it asks for. The names are passed to the inventory as they stand to
// count what is held, so they must be spelled as the inventory knows them.
const std::map<int32_t, TurnIn>& TurnInTable() {
    static const std::map<int32_t, TurnIn> table = {
        {5, {"Шкура", 5}},
        {46, {"Папка с документами", 10}},
        {51, {"Канистра бензина", 3}},
        {66, {"Канистра бензина", 3}},
        {55, {"Мутаген", 3}},
        {56, {"Мутаген", 3}},
        {303, {"Аптечка", 5}},
        {304, {"ПДА", 5}},
        {409, {"Электродвигатель", 5}},
        {505, {"Плазменный конденсат", 5}},
        {602, {"Флешка", 3}},
        {604, {"Папка с документами", 5}},
        {613, {"Предохранители", 8}},
        {622, {"Военный жетон", 10}},
        {632, {"Щука", 5}},
        {5063, {"Щука", 5}},
        {643, {"Антенна", 8}},
        {654, {"Радиоактивная пыль", 20}},
        {663, {"Электродвигатель", 10}},
        {664, {"Мутагенная слизь", 20}},
        {673, {"ПДА", 10}},
        {5004, {"Аптечка", 10}},
        {5008, {"Древесина", 10}},
        {5012, {"Шкура", 15}},
        {5015, {"Кость мутанта", 15}},
        {5016, {"Сердце мутанта", 10}},
        {5019, {"Провода", 20}},
        {5020, {"Ткань", 25}},
        {5021, {"Лампочки", 20}},
        {5025, {"Коготь", 12}},
        {5027, {"Клок шерсти", 20}},
        {5055, {"Клок шерсти", 20}},
        {5028, {"Клык", 15}},
        {5033, {"Батарейки", 20}},
        {5034, {"Предохранители", 20}},
        {5035, {"Военный жетон", 25}},
        {5039, {"Флешка", 12}},
        {5040, {"Микросхемы", 10}},
        {5041, {"Спирт", 15}},
        {5042, {"Папка с документами", 20}},
        {5046, {"Антенна", 10}},
        {5047, {"Шестерёнки", 15}},
        {5048, {"ПДА", 20}},
        {5053, {"Хвост волка", 12}},
        {5056, {"Карась", 15}},
        {5060, {"Удобрение", 12}},
        {5064, {"Клок шерсти", 25}},
        {5070, {"Мясо", 20}},
        {5072, {"Окунь", 8}},
        {5073, {"Шкура", 20}},
        {5079, {"Провода", 30}},
        {5080, {"Шкура", 30}},
        {5084, {"Флешка", 10}},
        {5086, {"Батарейки", 30}},
        {5087, {"Военный жетон", 40}},
        {5093, {"Папка с документами", 30}},
        {5094, {"Спирт", 25}},
        {5100, {"Шестерёнки", 25}},
        {5101, {"Антенна", 20}},
    };
    return table;
}

std::string KeyOf(CharacterID npcId) {
    return std::string(NameOf(npcId));
}

bool IsSide(const Mission* def) {
    return MissionsUI::IsMissionCategory(def, "Side");
}

/// Where a marker's mission leads, in the player's language.
std::string RegionOf(const Mission& def) {
    return MissionTexts::Region(def);
}

/// The first step of "После", the chain told once the story is over.
constexpr int32_t kEpilogue = 721;

/// The chain a side step belongs to: its title up to ": " ("Туман" of "Туман: Первый день"), empty for a single
/// mission.
std::string_view ChainName(const Mission& def) {
    const std::string_view title = def.missionName;
    const size_t colon = title.find(": ");
    return colon == std::string_view::npos ? std::string_view{} : title.substr(0, colon);
}

/// The step of the same chain that comes before this one, or null for a chain's first step and a single mission.
const Mission* PreviousChainStep(const Mission& def) {
    const std::string_view chain = ChainName(def);
    // Without a chain name there is nothing to compare. Otherwise two unrelated single missions
    // with neighbouring ids, both with an empty chain, would look like steps of one chain.
    if (chain.empty()) return nullptr;
    // Steps of a chain must have consecutive ids in the catalogue; a gap makes the step after it
    // count as a first step. Comparing the chain names keeps the first step of one chain from
    // following the last step of another.
    const Mission* previous = MissionCatalog::Get(def.missionId - 1);
    return previous && IsSide(previous) && ChainName(*previous) == chain ? previous : nullptr;
}

/// The story's last mission.
const Mission* LastStoryMission() {
    // Found once, on the first call, and kept. The search starts from null, so Compare has to
    // accept a null second argument; with no "Company" mission the result stays null.
    static const Mission* const last = [] {
        const Mission* found = nullptr;
        for (const Mission& def : MissionCatalog::Defs()) {
            if (MissionsUI::IsMissionCategory(&def, "Company") && MissionOrder::Compare(&def, found) > 0) found = &def;
        }
        return found;
    }();
    return last;
}

// Taken, not ended and not rewarded yet.
bool IsUnrewardedOpen(const MissionState& state) {
    return state.mission_end == 0 && state.mission_nagrada == 0;
}

}  // namespace

// Givers and targets --------------------------------------------------------------------------------------------------

std::string MissionsUI::ResolveMissionGiverKey(const Mission* def) {
    if (!def) return {};
    // The key set on the mission itself wins over the camp table. ResolveMissionGiverSceneId goes
    // the other way and uses the mission's own scene last, so for one mission the key and the
    // scene can come from different sources.
    if (!IsBlank(def->navigationQuestNpcKey)) return Trim(def->navigationQuestNpcKey);
    if (const auto giver = SideMissionGivers().find(def->missionId); giver != SideMissionGivers().end()) {
        return giver->second.key;
    }
    if (const CampSideMissions::Def* side = CampSideMissions::TryGet(def->missionId)) return side->GiverKey;
    return {};
}

int32_t MissionsUI::ResolveMissionGiverSceneId(const Mission* def) {
    if (!def) return 0;
    if (const auto giver = SideMissionGivers().find(def->missionId); giver != SideMissionGivers().end()) {
        return giver->second.scene;
    }
    if (const CampSideMissions::Def* side = CampSideMissions::TryGet(def->missionId)) return side->GiverScene;
    // May be 0, which IsMissionIssuedByNpc reads as any scene.
    return def->navigationSceneId;
}

bool MissionsUI::IsMissionIssuedByNpc(const Mission* def, std::string_view npcKey, int32_t sceneId) {
    if (!def || IsBlank(npcKey)) return false;
    // The keys are compared exactly, including case and camp suffix: "Trader" and "Trader_1" are
    // different givers.
    if (ResolveMissionGiverKey(def) != npcKey) return false;
    const int32_t giverScene = ResolveMissionGiverSceneId(def);
    return giverScene < 1 || giverScene == sceneId;
}

// Tells whether the mission's navigation ends at this NPC. The scene is left to the callers, and
// not all of them check it.
bool MissionsUI::IsMissionLeadingToNpc(const Mission* def, std::string_view npcKey) {
    return def && !IsBlank(npcKey) && def->navigationTargetType == MissionNavigationTargetType::QuestNpc &&
           TrimView(def->navigationQuestNpcKey) == npcKey;
}

// A mission can be handed in to the NPC it leads to or to the one who gave it. If the first fails,
// for instance because the scene differs, the second is still tried.
bool MissionsUI::CanTurnInMissionAtNpc(const Mission* def, std::string_view npcKey, int32_t sceneId) {
    if (!def || IsBlank(npcKey)) return false;
    if (IsMissionLeadingToNpc(def, npcKey) && (def->navigationSceneId < 1 || def->navigationSceneId == sceneId)) {
        return true;
    }
    return IsMissionIssuedByNpc(def, npcKey, sceneId);
}

// The local table is asked before CampSideMissions, so an entry here hides one for the same id
// there. No value means that the mission asks for no items.
std::optional<MissionsUI::TurnInRequirement> MissionsUI::TryGetTurnInRequirement(int32_t missionId) {
    if (const auto found = TurnInTable().find(missionId); found != TurnInTable().end()) {
        return TurnInRequirement{std::string(found->second.item), found->second.amount};
    }
    if (const std::optional<Item> item = CampSideMissions::TryGetTurnInItem(missionId)) {
        return TurnInRequirement{item->name_item, item->amount_item};
    }
    return std::nullopt;
}

bool MissionsUI::HasAnyEquipmentAtLeastUpgradeLevel(int32_t requiredLevel) const {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // A level of 0 or less gives false rather than being met by any item.
    if (requiredLevel <= 0 || !inventory) return false;
    const std::vector<SlotCanvas*>* slots = inventory->GetSlotListByType(SlotType::Equipment);
    if (!slots) return false;
    return std::ranges::any_of(*slots, [requiredLevel](const SlotCanvas* slot) {
        // One worn item of the level is enough: with slots at 1 and 4, level 3 is met. Items
        // outside the equipment slots do not count.
        return slot && !slot->isEmpty && slot->upgradeLevel >= requiredLevel;
    });
}

// Tells whether the mission can be handed in here at this moment. A mission that has ended or been
// rewarded is refused first, then one test decides: kills, upgrade level or items, in that order.
// A mission with none of them is not ready by this test.
bool MissionsUI::IsMissionReadyToTurnInNow(const Mission* def, const MissionState& state, std::string_view npcKey,
                                           int32_t sceneId) const {
    if (!def || state.mission_nagrada != 0 || !CanTurnInMissionAtNpc(def, npcKey, sceneId) || state.mission_end != 0) {
        return false;
    }
    // A mission with a kill count is settled here, and the later tests are not reached. If it also
    // asks for items, its killNps is the held amount that SyncInventoryTurnInMissionProgress
    // wrote, so that count has to be up to date.
    if (def->killNps > 0) return state.killNps >= def->killNps;
    std::optional<int32_t> level;
    if (const auto found = EquipmentUpgradeMissions.find(def->missionId); found != EquipmentUpgradeMissions.end()) {
        level = found->second;
    } else {
        level = CampSideMissions::TryGetUpgradeLevel(def->missionId);
    }
    if (level) return HasAnyEquipmentAtLeastUpgradeLevel(*level);
    if (const auto requirement = TryGetTurnInRequirement(def->missionId)) {
        return HasRequiredTurnInItems(requirement->itemName, requirement->amount);
    }
    return false;
}

// Availability --------------------------------------------------------------------------------------------------------

const Mission* MissionsUI::GetExpectedCompanyMission() const {
    // The story goes by id: the lowest "Company" mission that has not ended is expected, whether
    // it is taken or not. With 1 and 2 ended and 3 without a state, it is 3. Null means that all
    // have ended.
    const Mission* expected = nullptr;
    const auto consider = [&](const Mission& def) {
        if (!IsMissionCategory(&def, "Company")) return;
        const MissionState* state = FirstState(def.missionId);
        if (state && state->mission_end != 0) return;
        if (!expected || def.missionId < expected->missionId) expected = &def;
    };
    // Until _missions is filled the catalogue stands in for it.
    if (_missions.empty()) {
        for (const Mission& def : MissionCatalog::Defs()) consider(def);
    } else {
        for (const auto& [id, def] : _missions) consider(*def);
    }
    return expected;
}

bool MissionsUI::IsMissionCurrentlyAvailable(const Mission* def, int32_t /*sceneId*/) const {
    if (!def || HasMission(def->missionId)) return false;
    // This compares addresses, not ids. A "Company" definition must therefore come from the source
    // that GetExpectedCompanyMission walks, which is _missions once that is filled.
    if (IsMissionCategory(def, "Company")) return GetExpectedCompanyMission() == def;
    if (!IsSide(def)) return false;
    // A chain is offered a step at a time, and its epilogue once the story is over: what its texts tell has happened.
    const auto ended = [&](const Mission* before) {
        // A mission without a state has not ended, so a step stays closed if the one before it was
        // not taken. The same holds for the epilogue if there is no story mission.
        const MissionState* state = before ? FirstState(before->missionId) : nullptr;
        return state && state->mission_end != 0;
    };
    // A step with a predecessor depends on that step alone. The rest are open at once, except the
    // epilogue, which waits for the story.
    if (const Mission* previous = PreviousChainStep(*def)) return ended(previous);
    return def->missionId != kEpilogue || ended(LastStoryMission());
}

// Markers -------------------------------------------------------------------------------------------------------------

QuestMarkerMissionInfo MissionsUI::BuildQuestMarkerInfo(const Mission* def, const MissionState& state,
                                                        bool isTurnIn) const {
    if (!def) return {};
    const std::string objective =
        BuildMissionObjectiveText(MissionTexts::Goal(*def), def->nickNameNpc, state.missionId < 1 ? 0 : state.killNps,
                                  def->killNps, GetMissionCategory(def));
    std::string body = MissionTexts::Description(*def);
    if (IsBlank(body)) {
        body = objective;
    } else if (!IsBlank(objective)) {
        body += "\n\n" + objective;
    }
    return {.missionId = def->missionId,
            .isTurnIn = isTurnIn,
            .title = MissionTexts::Name(*def),
            .region = RegionOf(*def),
            .description = body};
}

// Joins several missions into one marker. The states are paired with the definitions by index and
// the list may be shorter or empty; a missing one counts as a fresh state.
QuestMarkerMissionInfo MissionsUI::BuildCombinedQuestMarkerInfo(const std::vector<const Mission*>& defs,
                                                                const std::vector<MissionState>& missionStates,
                                                                bool isTurnIn) const {
    if (defs.empty()) return {};
    const auto stateAt = [&](size_t index) {
        return index < missionStates.size() ? missionStates[index] : MissionState{};
    };
    // A single mission keeps its own title instead of the common heading.
    if (defs.size() == 1) return BuildQuestMarkerInfo(defs[0], stateAt(0), isTurnIn);
    std::vector<size_t> order(defs.size());
    // Indices are sorted rather than the definitions, so that each definition keeps its state.
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    // Ended missions come first, then lower ids: open 12, ended 15 and open 9 are listed as 15, 9,
    // 12.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) {
        const bool endedA = stateAt(a).mission_end == 1;
        const bool endedB = stateAt(b).mission_end == 1;
        if (endedA != endedB) return endedA;
        return defs[a]->missionId < defs[b]->missionId;
    });
    QuestMarkerMissionInfo combined{.isTurnIn = isTurnIn};
    std::vector<std::string> entries;
    for (const size_t index : order) {
        const QuestMarkerMissionInfo single = BuildQuestMarkerInfo(defs[index], stateAt(index), isTurnIn);
        // The marker takes the id of the first entry after sorting, and the first region that is
        // not blank.
        if (entries.empty()) combined.missionId = single.missionId;
        if (combined.region.empty() && !IsBlank(single.region)) combined.region = single.region;
        entries.push_back("• " + single.title + "\n" + single.description);
    }
    combined.description = Join(entries, "\n\n");
    combined.title = L::T(isTurnIn ? "mission.turnin_title" : "mission.available_title");
    return combined;
}

std::optional<QuestMarkerMissionInfo> MissionsUI::TryGetQuestMarkerInfo(CharacterID npcId, int32_t sceneId) const {
    return TryGetQuestMarkerInfo(KeyOf(npcId), sceneId);
}

// Picks what one marker shows. Missions to hand in come first, then offers, then a mission that
// leads to this NPC, and last a side mission he gave that is still in progress. No value means no
// marker.
std::optional<QuestMarkerMissionInfo> MissionsUI::TryGetQuestMarkerInfo(std::string_view npcKey,
                                                                        int32_t sceneId) const {
    if (sceneId < 1 || IsBlank(npcKey)) return std::nullopt;
    std::vector<const Mission*> turnInDefs;
    std::vector<MissionState> turnInStates;
    const Mission* progressDef = nullptr;
    MissionState progressState;
    const Mission* sideDef = nullptr;
    MissionState sideState;
    for (const MissionState& state : _states) {
        if (state.mission_nagrada != 0 || state.mission_end != 0) continue;
        const Mission* def = GetMissionDef(state.missionId);
        if (!def) continue;
        // All missions that are ready are collected, while the two in-progress branches below keep
        // the one with the lowest id, whatever the order of _states.
        if (IsMissionReadyToTurnInNow(def, state, npcKey, sceneId)) {
            turnInDefs.push_back(def);
            turnInStates.push_back(state);
        } else if (IsMissionLeadingToNpc(def, npcKey) &&
                   (def->navigationSceneId < 1 || def->navigationSceneId == sceneId) &&
                   !(progressDef && progressDef->missionId <= def->missionId)) {
            progressDef = def;
            progressState = state;
        } else if (IsSide(def) && IsMissionIssuedByNpc(def, npcKey, sceneId) &&
                   !(sideDef && sideDef->missionId <= def->missionId)) {
            sideDef = def;
            sideState = state;
        }
    }
    std::vector<const Mission*> offers;
    const auto consider = [&](const Mission* def) {
        // The giver is tested first because the availability of a story mission means a walk
        // through all the missions.
        if (IsMissionIssuedByNpc(def, npcKey, sceneId) && IsMissionCurrentlyAvailable(def, sceneId)) {
            offers.push_back(def);
        }
    };
    // The same choice of source as in GetExpectedCompanyMission, which its comparison by address
    // relies on.
    if (_missions.empty()) {
        for (const Mission& def : MissionCatalog::Defs()) consider(&def);
    } else {
        for (const auto& [id, def] : _missions) consider(def);
    }

    if (!turnInDefs.empty()) {
        QuestMarkerMissionInfo info = BuildCombinedQuestMarkerInfo(turnInDefs, turnInStates, true);
        if (!offers.empty()) {
            info.hasAvailable = true;
            const std::string turnInTitle = L::T("mission.turnin_title");
            const std::string availableTitle = L::T("mission.available_title");
            // The title is replaced below, so the name of a single mission is moved into the text.
            // A combined description already names its missions.
            const std::string ready = turnInDefs.size() == 1 ? info.title + "\n" + info.description : info.description;
            std::vector<const Mission*> sorted = offers;
            std::ranges::stable_sort(sorted, {}, &Mission::missionId);
            std::vector<std::string> lines;
            for (const Mission* offer : sorted) lines.push_back("• " + MissionTexts::Name(*offer));
            info.title = turnInTitle + " / " + availableTitle;
            info.description = turnInTitle + "\n" + ready + "\n\n" + availableTitle + "\n" + Join(lines, "\n");
        }
        return info;
    }
    if (!offers.empty()) {
        // No states are passed, so every offer shows 0 done.
        QuestMarkerMissionInfo info = BuildCombinedQuestMarkerInfo(offers, {}, false);
        info.hasAvailable = true;
        return info;
    }
    if (progressDef) {
        QuestMarkerMissionInfo info = BuildQuestMarkerInfo(progressDef, progressState, false);
        info.isInProgress = true;
        return info;
    }
    if (sideDef) {
        QuestMarkerMissionInfo info = BuildQuestMarkerInfo(sideDef, sideState, false);
        info.isInProgress = true;
        return info;
    }
    return std::nullopt;
}

// Dialogues -----------------------------------------------------------------------------------------------------------

std::vector<QuestMarkerMissionInfo> MissionsUI::GetNpcMissionReminders(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    // Sorted in a copy, so the model's own order stays as it is.
    std::vector<MissionState> sorted = _states;
    std::ranges::stable_sort(sorted, {}, &MissionState::missionId);
    std::vector<QuestMarkerMissionInfo> reminders;
    InventoryUI* inventory = InventoryUI::Instance.Get();
    for (const MissionState& state : sorted) {
        if (!IsUnrewardedOpen(state)) continue;
        const Mission* def = GetMissionDef(state.missionId);
        // Missions that are ready are left out; TryGetReadySideMissionForNpc finds those.
        if (!def || !IsSide(def) || !IsMissionIssuedByNpc(def, key, sceneId) ||
            IsMissionReadyToTurnInNow(def, state, key, sceneId)) {
            continue;
        }
        QuestMarkerMissionInfo info = BuildQuestMarkerInfo(def, state, false);
        info.isInProgress = true;
        if (const auto requirement = TryGetTurnInRequirement(def->missionId)) {
            const int held = inventory ? inventory->GetItemCountInventory(SlotType::Inventory, requirement->itemName) +
                                             inventory->GetItemCountInventory(SlotType::Sklad, requirement->itemName)
                                       : 0;
            // Adds a line such as "Аптечка: 4/10" for mission 5004. The held number is capped at
            // the need, and without an inventory it is 0.
            info.description += "\n" + requirement->itemName + ": " +
                                std::to_string(std::min(held, requirement->amount)) + "/" +
                                std::to_string(requirement->amount);
        }
        reminders.push_back(std::move(info));
    }
    return reminders;
}

// Gives the lowest id when several are ready. mission_end needs no test here, because the
// readiness test refuses an ended mission.
std::optional<int32_t> MissionsUI::TryGetReadySideMissionForNpc(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    std::optional<int32_t> lowest;
    for (const MissionState& state : _states) {
        if (state.mission_nagrada != 0) continue;
        const Mission* def = GetMissionDef(state.missionId);
        if (!IsSide(def) || !IsMissionReadyToTurnInNow(def, state, key, sceneId)) continue;
        if (!lowest || state.missionId < *lowest) lowest = state.missionId;
    }
    return lowest;
}

// Walks the catalogue rather than _states, since an offer has no state yet, and gives the lowest
// id.
std::optional<int32_t> MissionsUI::TryGetOfferableSideMissionForNpc(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    std::optional<int32_t> lowest;
    for (const Mission& def : MissionCatalog::Defs()) {
        if (!IsSide(&def) || !IsMissionCurrentlyAvailable(&def, sceneId) || !IsMissionIssuedByNpc(&def, key, sceneId)) {
            continue;
        }
        if (!lowest || def.missionId < *lowest) lowest = def.missionId;
    }
    return lowest;
}

std::string MissionsUI::GetSideMissionOfferText(int32_t missionId) const {
    const Mission* def = GetMissionDef(missionId);
    if (!def) return {};
    const std::string description = MissionTexts::Description(*def);
    return IsBlank(description) ? MissionTexts::Goal(*def) : description;
}

// The map and flags ---------------------------------------------------------------------------------------------------

MissionsUI::SideProgress MissionsUI::GetSideMissionProgressForScene(int32_t sceneId) const {
    SideProgress progress;
    if (sceneId < 1) return progress;
    for (const Mission& def : MissionCatalog::Defs()) {
        if (!IsSide(&def) || ResolveMissionGiverSceneId(&def) != sceneId) continue;
        ++progress.total;
        if (const MissionState* state = FirstState(def.missionId); state && state->mission_nagrada != 0) {
            ++progress.completed;
        }
    }
    return progress;
}

// Also true for a mission that is ready to hand in, which GetNpcMissionReminders leaves out.
bool MissionsUI::HasTakenSideMissionForNpc(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    return std::ranges::any_of(_states, [&](const MissionState& state) {
        const Mission* def = GetMissionDef(state.missionId);
        return IsUnrewardedOpen(state) && IsSide(def) && IsMissionIssuedByNpc(def, key, sceneId);
    });
}

// Covers missions of every category, unlike TryGetReadySideMissionForNpc.
bool MissionsUI::HasMissionReadyToTurnInForNpc(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    return std::ranges::any_of(_states, [&](const MissionState& state) {
        return state.mission_nagrada == 0 &&
               IsMissionReadyToTurnInNow(GetMissionDef(state.missionId), state, key, sceneId);
    });
}

bool MissionsUI::HasAvailableMissionForNpc(CharacterID npcId, int32_t sceneId) const {
    const std::string key = KeyOf(npcId);
    // The expected story mission is tested directly, without asking whether the player has it, so
    // the answer stays true until that mission ends. Once the story is over the definition is null
    // and the test gives false.
    if (IsMissionIssuedByNpc(GetExpectedCompanyMission(), key, sceneId)) return true;
    return std::ranges::any_of(MissionCatalog::Defs(), [&](const Mission& def) {
        return IsMissionCurrentlyAvailable(&def, sceneId) && IsMissionIssuedByNpc(&def, key, sceneId);
    });
}

// Takes no scene, so it is true wherever the player is; TryGetQuestMarkerInfo also compares
// navigationSceneId.
bool MissionsUI::HasMissionLeadingToNpc(CharacterID npcId) const {
    const std::string key = KeyOf(npcId);
    return std::ranges::any_of(_states, [&](const MissionState& state) {
        return IsUnrewardedOpen(state) && IsMissionLeadingToNpc(GetMissionDef(state.missionId), key);
    });
}

}  // namespace cinder

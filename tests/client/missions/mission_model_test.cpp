#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "client/items/corpses/corpse_client_registry.h"
#include "client/missions/model/mission_texts.h"
#include "client/missions/model/mission_trigger_zone.h"
#include "client/missions/model/missions_ui.h"
#include "client/outlets/missions_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "engine/physics/colliders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/location_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/mission_order.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/missions/story_chapters.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/blasts.h"

namespace cinder {
namespace {

using namespace std::chrono;

/// The model on its own, fed the server's lists by hand.
class MissionModel : public EngineTest {
protected:
    void SetUp() override {
        ui = &Object::Create("Missions").Add<MissionsUI>();
        RunFrames();
    }
    void List(std::vector<MissionState> states, int32_t active = 0) {
        ui->OnMissionListMessage({.missions = std::move(states), .activeMissionId = active});
    }
    /// Local time, with the device an hour ahead of UTC.
    void SetLocalTime(sys_days day, seconds time) {
        clock->SetLocalOffset(1h);
        clock->SetUtcNow(UtcTime(day + time - 1h));
    }

    void Died(int32_t npcId) {
        ui->OnNpcDeltaForMissionPrediction(
            {.items = std::vector{NpcState{.id = npcId, .displayName = "Волк", .alive = false}}});
    }

    MissionsUI* ui = nullptr;
};

TEST_F(MissionModel, TheCategoryIsEventForSeasonsAndCompanyWhenBlank) {
    Mission def;
    EXPECT_EQ(MissionsUI::GetMissionCategory(nullptr), "Company");
    EXPECT_EQ(MissionsUI::GetMissionCategory(&def), "Company");
    def.missionCategory = "Seasonal:Halloween";
    EXPECT_EQ(MissionsUI::GetMissionCategory(&def), "Event");
    def.missionCategory = "Daily";
    EXPECT_TRUE(MissionsUI::IsMissionCategory(&def, "DAILY"));
}

TEST_F(MissionModel, ThePlayersChoiceOutlivesSuggestionsButNotTheChristmasStart) {
    List({{.missionId = 201}, {.missionId = 13102}});
    EXPECT_EQ(ui->ActiveMissionId(), 201);  // The first open story mission.
    ui->SetActiveMission(201);
    List({{.missionId = 201}, {.missionId = 13102}}, 13102);
    EXPECT_EQ(ui->ActiveMissionId(), 201);  // 13102 was listed before: no start.

    ui->SetActiveMission(-1);
    List({});
    List({{.missionId = 201}}, 0);
    ui->SetActiveMission(201);
    List({{.missionId = 201}, {.missionId = 13102}}, 13102);
    EXPECT_EQ(ui->ActiveMissionId(), 13102);
    List({{.missionId = 201}, {.missionId = 13102}}, 201);
    EXPECT_EQ(ui->ActiveMissionId(), 13102);
    EXPECT_EQ(Service<Preferences>().GetInt("missions.activeMissionId"), 13102);

    // With the active one completed, the suggestion wins; with nothing open, the old id stays.
    List({{.missionId = 201}, {.missionId = 13102, .mission_end = 1}}, 201);
    EXPECT_EQ(ui->ActiveMissionId(), 201);
    List({{.missionId = 201, .mission_end = 1}});
    EXPECT_EQ(ui->ActiveMissionId(), 201);
}

TEST_F(MissionModel, RepliesChangeOnlyTheirOwnMission) {
    int changes = 0;
    Service<MissionsOutlet>().OnMissionStatesChanged.Subscribe(*ui, [&] { ++changes; });
    List({{.missionId = 201, .killNps = 4}, {.missionId = 5012, .mission_end = 1}});
    EXPECT_EQ(ui->GetMissionRewardToClaimCount(), 1);

    changes = 0;
    ui->OnMissionKillUpdateMessage({.missionId = 999'999, .killNps = 3});
    EXPECT_EQ(changes, 0);
    ui->OnMissionKillUpdateMessage({.missionId = 201, .killNps = 15, .killNpsEnd = 15});
    EXPECT_EQ(ui->TryGetState(201)->killNps, 15);
    EXPECT_EQ(ui->TryGetState(201)->mission_end, 0);  // Completion comes with a list.
    EXPECT_GT(changes, 0);

    ui->OnMissionRewardResultMessage({.missionId = 5012, .success = false});
    EXPECT_EQ(ui->TryGetState(5012)->mission_nagrada, 0);
    ui->OnMissionRewardResultMessage({.missionId = 5012, .success = true});
    EXPECT_EQ(ui->TryGetState(5012)->mission_nagrada, 1);
    EXPECT_FALSE(ui->HasClaimableReward());

    ui->SetActiveMission(201);
    ui->OnMissionRefuseResultMessage({.missionId = 201, .success = true});
    EXPECT_FALSE(ui->HasMission(201));
    EXPECT_EQ(Service<Preferences>().GetInt("missions.activeMissionId"), -1);
    EXPECT_EQ(ui->GetFormattedMissions({}), "Игрок не имеет назначенных ему миссий.");
}

TEST_F(MissionModel, CountdownsReachTheNextResetAndArmOneSnapshot) {
    const struct {
        sys_days day;
        seconds time;
        std::string_view category;
        int days, hours, minutes, secs;
    } cases[] = {
        {sys_days(2027y / 1 / 3), 23h, "Weekly", 0, 1, 0, 0},        // A Sunday.
        {sys_days(2027y / 1 / 4), 1s, "ClanWeekly", 6, 23, 59, 59},  // A Monday.
        {sys_days(2027y / 1 / 4), 23h + 59min + 30s, "daily", 0, 0, 0, 30},
    };
    for (const auto& c : cases) {
        SetLocalTime(c.day, c.time);
        EXPECT_EQ(ui->BuildRepeatableTimerText(c.category),
                  L::T("mission.refresh_in", c.days, c.hours, c.minutes, c.secs))
            << c.category;
    }
    EXPECT_EQ(ui->BuildRepeatableTimerText("Side"), "");
    EXPECT_EQ(ui->BuildMissionObjectiveText("Убить волков", "Волк", 4, 15, "Company"), "Убить волков 4/15");
    EXPECT_EQ(ui->BuildMissionObjectiveText("Дойти", "", 0, 0, "Side"), "Дойти");
}

TEST_F(MissionModel, AKillOfAHitCreatureCountsAtOnceAndOutlivesAnOlderList) {
    const Mission* hunt = MissionCatalog::Get(201);
    ASSERT_TRUE(hunt);
    List({{.missionId = 201, .killNps = 4}});
    ui->RegisterLocalNpcHit(77);
    RunFor(2.9s);
    Died(77);
    Died(77);
    EXPECT_EQ(ui->TryGetState(201)->killNps, 5);
    List({{.missionId = 201, .killNps = 4}});
    EXPECT_EQ(ui->TryGetState(201)->killNps, 5);
    List({{.missionId = 201, .killNps = 6}});
    List({{.missionId = 201, .killNps = 4}});
    EXPECT_EQ(ui->TryGetState(201)->killNps, 4);  // The floor went once the server caught up.

    // A death long after the hit counts nothing.
    ui->RegisterLocalNpcHit(78);
    RunFor(4.2s);
    Died(78);
    EXPECT_EQ(ui->TryGetState(201)->killNps, 4);

    // Departs from the model as written: a refused mission's floor goes with it, so taking it again starts afresh.
    ui->RegisterLocalNpcHit(79);
    Died(79);
    ui->OnMissionRefuseResultMessage({.missionId = 201, .success = true});
    List({{.missionId = 201, .killNps = 0}});
    EXPECT_EQ(ui->TryGetState(201)->killNps, 0);
}

TEST_F(MissionModel, OneKillAdvancesEveryHuntOfItsCreatureInItsSceneAndEndsNoSideMission) {
    constexpr int kForest = 3;
    Scenes::Load(SceneDefinition{"Лес", kForest, [](Object&, float&) -> Routine { co_return; }}, LoadMode::Single);
    RunFrames(2);
    MissionsUI& here = Object::Create("Missions").Add<MissionsUI>();
    RunFrames();
    const Mission* story = MissionCatalog::Get(201);
    const Mission* side = MissionCatalog::Get(5166);       // The camp head's wolf hunt, in the forest.
    const Mission* elsewhere = MissionCatalog::Get(5186);  // Infected wolves, counted in scene 4 only.
    const Mission* daily = MissionCatalog::Get(1002);      // Infected wolves anywhere.
    ASSERT_TRUE(story && side && elsewhere && daily);
    ASSERT_EQ(side->killSceneId, kForest);
    ASSERT_EQ(elsewhere->killSceneId, 4);
    ASSERT_EQ(daily->killSceneId, 0);
    here.OnMissionListMessage({.missions = {{.missionId = 201, .killNps = story->killNps - 1},
                                            {.missionId = 5166, .killNps = side->killNps - 1},
                                            {.missionId = 1002},
                                            {.missionId = 5186}}});
    here.TryApplyLocalMissionKill("Волк");
    EXPECT_EQ(here.TryGetState(201)->killNps, story->killNps);
    EXPECT_EQ(here.TryGetState(201)->mission_end, 1);  // Claimable at once.
    EXPECT_EQ(here.TryGetState(5166)->killNps, side->killNps);
    EXPECT_EQ(here.TryGetState(5166)->mission_end, 0);  // Handed in to its giver.
    here.TryApplyLocalMissionKill("Волк");
    EXPECT_EQ(here.TryGetState(5166)->killNps, side->killNps);  // Never past the requirement.

    here.TryApplyLocalMissionKill("ЗАРАЖЁННЫЙ ВОЛК");
    EXPECT_EQ(here.TryGetState(1002)->killNps, 1);
    EXPECT_EQ(here.TryGetState(5186)->killNps, 0);
    // The predicted floors outlive the component, as they would a replaced one; a disconnect drops them.
    here.OnClientDisconnected();
}

TEST_F(MissionModel, TheCorpseRegistryIsHeardAgainAfterTheModelIsSwitchedBackOn) {
    CorpseClientRegistry& corpses = Object::Create("Corpses").Add<CorpseClientRegistry>();
    RunFrames();
    EXPECT_TRUE(corpses.OnCorpseRemoved.HasSubscribers());
    ui->SetEnabled(false);
    RunFrames();
    EXPECT_FALSE(corpses.OnCorpseRemoved.HasSubscribers());
    ui->SetEnabled(true);
    RunFrames();
    EXPECT_TRUE(corpses.OnCorpseRemoved.HasSubscribers());
    EXPECT_TRUE(corpses.OnCorpseUpdated.HasSubscribers());

    // A registry that replaces it is heard instead.
    corpses.Owner().Destroy();
    CorpseClientRegistry& next = Object::Create("Corpses2").Add<CorpseClientRegistry>();
    RunFrames();
    EXPECT_TRUE(next.OnCorpseRemoved.HasSubscribers());
}

TEST_F(MissionModel, CreatureNamesMatchByCaseYoAndTheWolfAliases) {
    EXPECT_TRUE(MissionsUI::IsMissionNpcMatch("Волк мутант", "ЗАРАЖЁННЫЙ волк"));
    EXPECT_TRUE(MissionsUI::IsMissionNpcMatch("Волк мутант", "зараженный_волк"));
    EXPECT_FALSE(MissionsUI::IsMissionNpcMatch("Волк мутант", "Волк"));
    EXPECT_TRUE(MissionsUI::IsMissionNpcMatch("*", "Медведь"));
    EXPECT_FALSE(MissionsUI::IsMissionNpcMatch("*", " "));
    EXPECT_TRUE(MissionsUI::IsMissionNpcMatch(" ёж ", "ЕЖ"));
}

TEST_F(MissionModel, WreckageIsAnObjectiveByItsNameOrItsLook) {
    EXPECT_EQ(MissionsUI::TryGetCorpseMissionObjectiveName({.npcName = "Обломки вертолёта"}), "Обломки вертолёта");
    EXPECT_EQ(MissionsUI::TryGetCorpseMissionObjectiveName({.viewPath = "Props/ОБЛОМКИ/Car"}), "Обломки");
    EXPECT_FALSE(MissionsUI::TryGetCorpseMissionObjectiveName({.npcName = "Волк"}));
    // Without the player at its loot, a wreckage that goes counts nothing.
    List({{.missionId = 201, .killNps = 4}});
    ui->OnCorpseUpdatedForMissionPrediction(5, {.npcName = "Волк обломков"});
    ui->OnCorpseRemovedForMissionPrediction(5);
    EXPECT_EQ(ui->TryGetState(201)->killNps, 4);
}

TEST_F(MissionModel, TheNavigationSwitchKeepsItsGoodParts) {
    Service<Preferences>().SetString("missions.navDisabledIds", "12, 0 ,x,7");
    Object::Create("Other");
    auto& second = Object::Create("Missions2");
    ui->Owner().Destroy();
    RunFrames();
    MissionsUI& fresh = second.Add<MissionsUI>();
    RunFrames();
    EXPECT_FALSE(fresh.IsMissionNavigationEnabled(12));
    EXPECT_FALSE(fresh.IsMissionNavigationEnabled(7));
    EXPECT_TRUE(fresh.IsMissionNavigationEnabled(0));
    fresh.ToggleMissionNavigation(12);
    EXPECT_EQ(Service<Preferences>().GetString("missions.navDisabledIds"), "7");
}

// Markers and NPCs
// -----------------------------------------------------------------------------------------------------

TEST_F(MissionModel, ACampNpcOffersItsSideMissionsUntilTheyAreTaken) {
    const auto trader = ui->TryGetQuestMarkerInfo(CharacterID::Trader, 10);
    ASSERT_TRUE(trader);
    EXPECT_TRUE(trader->hasAvailable);
    EXPECT_EQ(trader->Symbol(), MapSymbol::Available);
    EXPECT_EQ(trader->missionId, ui->TryGetOfferableSideMissionForNpc(CharacterID::Trader, 10));
    EXPECT_EQ(trader->title, L::T("mission.available_title"));
    EXPECT_FALSE(ui->TryGetQuestMarkerInfo(CharacterID::Trader, 0));

    // Everything it offers taken and nothing ready: the lowest shows as in progress.
    std::vector<MissionState> taken;
    while (const auto offer = ui->TryGetOfferableSideMissionForNpc(CharacterID::Trader, 10)) {
        taken.insert(taken.begin(), {.missionId = *offer});
        List(taken);
    }
    ASSERT_GE(taken.size(), 2u);
    const auto progress = ui->TryGetQuestMarkerInfo(CharacterID::Trader, 10);
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->Symbol(), MapSymbol::Progress);
    EXPECT_EQ(progress->missionId, std::ranges::min(taken, {}, &MissionState::missionId).missionId);
    // Without an inventory nobody holds the hides, so the reminder counts none.
    const auto reminders = ui->GetNpcMissionReminders(CharacterID::Trader, 10);
    const auto hides = std::ranges::find(reminders, 5012, &QuestMarkerMissionInfo::missionId);
    ASSERT_NE(hides, reminders.end());
    EXPECT_TRUE(hides->description.ends_with("\nШкура: 0/15")) << hides->description;
    EXPECT_TRUE(std::ranges::is_sorted(reminders, {}, &QuestMarkerMissionInfo::missionId));

    // A completed mission is claimed in the journal, not handed in.
    for (MissionState& state : taken) state.mission_end = 1;
    List(taken);
    EXPECT_FALSE(ui->TryGetQuestMarkerInfo(CharacterID::Trader, 10));
}

TEST_F(MissionModel, AKillMissionIsReadyAtItsGiverOnceItsCountIsFull) {
    const Mission* def = MissionCatalog::Get(5011);  // The camp soldier's hunt.
    ASSERT_TRUE(def && def->killNps > 0);
    List({{.missionId = 5011, .killNps = def->killNps}, {.missionId = 5057}});
    EXPECT_EQ(ui->TryGetReadySideMissionForNpc(CharacterID::Military, 10), 5011);
    const auto marker = ui->TryGetQuestMarkerInfo(CharacterID::Military, 10);
    ASSERT_TRUE(marker);
    // It still offers something else, so the marker says both.
    EXPECT_EQ(marker->Symbol(), MapSymbol::TurnInAndAvailable);
    EXPECT_EQ(marker->title, L::T("mission.turnin_title") + " / " + L::T("mission.available_title"));
    EXPECT_TRUE(marker->description.starts_with(L::T("mission.turnin_title") + "\n" + def->missionName + "\n"));
    EXPECT_NE(marker->description.find("\n\n" + L::T("mission.available_title") + "\n• "), std::string::npos);
    EXPECT_FALSE(ui->TryGetReadySideMissionForNpc(CharacterID::Military, 11));
}

TEST_F(MissionModel, OnlyTheStoryMissionDueNextIsOffered) {
    const Mission* first = ui->GetExpectedCompanyMission();
    ASSERT_TRUE(first);
    EXPECT_TRUE(ui->IsMissionCurrentlyAvailable(first, 1));
    List({{.missionId = first->missionId, .mission_end = 1}});
    const Mission* next = ui->GetExpectedCompanyMission();
    ASSERT_TRUE(next);
    EXPECT_GT(next->missionId, first->missionId);
    EXPECT_FALSE(ui->IsMissionCurrentlyAvailable(first, 1));
    EXPECT_TRUE(ui->IsMissionCurrentlyAvailable(next, 1));
    for (const Mission& def : MissionCatalog::Defs()) {
        if (&def != next && MissionsUI::IsMissionCategory(&def, "Company")) {
            EXPECT_FALSE(ui->IsMissionCurrentlyAvailable(&def, 1)) << def.missionId;
        }
    }
    const MissionsUI::SideProgress scene10 = ui->GetSideMissionProgressForScene(10);
    EXPECT_GE(scene10.total, 14);
    EXPECT_EQ(scene10.completed, 0);
}

// A side chain is offered a step at a time and the epilogue "После" once the story is over. This departs from a rule
// that offers every side mission not yet listed.
TEST_F(MissionModel, ASideChainIsOfferedAStepAtATimeAndItsEpilogueOnceTheStoryIsOver) {
    const auto available = [&](int32_t id) { return ui->IsMissionCurrentlyAvailable(MissionCatalog::Get(id), 10); };
    const Mission* last = nullptr;
    for (const Mission& def : MissionCatalog::Defs()) {
        if (MissionsUI::IsMissionCategory(&def, "Company") && MissionOrder::Compare(&def, last) > 0) last = &def;
    }
    ASSERT_TRUE(last);
    struct Case {
        std::vector<MissionState> listed;
        std::vector<int32_t> offered, held;
    };
    for (const auto& [listed, offered, held] : std::vector<Case>{
             {{}, {730, 601, 1301, 1302, 5012}, {731, 735, 602, 721, 722}},
             {{{.missionId = 730}}, {}, {730, 731}},
             {{{.missionId = 730, .mission_end = 1}}, {731}, {732}},
             {{{.missionId = last->missionId, .mission_end = 1}}, {721}, {722}},
         }) {
        List(listed);
        for (int32_t id : offered) EXPECT_TRUE(available(id)) << id << " with " << listed.size() << " listed";
        for (int32_t id : held) EXPECT_FALSE(available(id)) << id << " with " << listed.size() << " listed";
    }
    // A newcomer's camp head offers the first step of his own chain.
    List({{.missionId = 1, .mission_end = 1, .mission_nagrada = 1}});
    EXPECT_EQ(ui->TryGetOfferableSideMissionForNpc(CharacterID::Glava, 10), 730);
}

// Every mission reads in English, its title and its goal, but the seasonal chains' patterned steps, which write their
// lines in Russian only.
TEST_F(MissionModel, EveryMissionOfTheTablesReadsInEnglish) {
    const auto hasCyrillic = [](std::string_view text) {
        return std::ranges::any_of(text, [](char c) {
            return static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1;
        });
    };
    std::set<int32_t> generated;
    for (const CampSideMissions::Def& def : SeasonalQuests::All()) generated.insert(def.Id);
    size_t checked = 0;
    size_t story = 0;
    size_t storyDescribed = 0;
    for (const Mission& mission : MissionCatalog::Defs()) {
        if (generated.contains(mission.missionId)) continue;
        const std::string title = Localized::PickIn("en", mission.missionName, mission.missionNameTranslations);
        const std::string goal =
            Localized::PickIn("en", mission.descriptionYslovie, mission.descriptionYslovieTranslations);
        EXPECT_FALSE(title == mission.missionName || hasCyrillic(title)) << mission.missionId << " " << title;
        EXPECT_FALSE(goal == mission.descriptionYslovie || hasCyrillic(goal)) << mission.missionId << " " << goal;
        ++checked;
        if (StoryChapters::Of(&mission)) ++story;
        if (StoryChapters::Of(&mission) && mission.descriptionTranslations.contains("en")) ++storyDescribed;
    }
    EXPECT_GT(story, 200u);
    EXPECT_EQ(storyDescribed, story);
    EXPECT_GT(checked, 600u + LocationMissions::Build().size());
    // A side hunt tied to its scene names the scene in both languages.
    const Mission& bears = *MissionCatalog::Get(5023);
    EXPECT_EQ(bears.descriptionYslovie, "Убить 10 медведей (локация: Дубовый лес)");
    EXPECT_EQ(bears.descriptionYslovieTranslations.at("en"), "Kill 10 Bears (location: Oak forest)");
    const Mission& sweep = *MissionCatalog::Get(100'203);  // The third location's daily sweep.
    EXPECT_EQ(sweep.missionNameTranslations.at("en"), "Daily Sweep: Infected forest");
    EXPECT_EQ(sweep.descriptionYslovieTranslations.at("en"),
              "Kill 40 creatures of any kind in the location \"Infected forest\"");
    EXPECT_EQ(MissionCatalog::Get(3011)->descriptionYslovieTranslations.at("en"),
              "Destroy 100 targets: Scientist Zombie");
    // Without a language loaded, the Russian stands.
    EXPECT_EQ(MissionTexts::Goal(*MissionCatalog::Get(1)), "Поговорить с главой лагеря");
}

// Against the stand-in ------------------------------------------------------------------------------------------------

class MissionsOnline : public Play {};

// Departs from a region taken as the scene's name as it stands in the route table, which an English player would read
// in Russian or as an internal key.
TEST_F(MissionsOnline, AMarkersRegionIsTheTargetScenesNameInThePlayersLanguage) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance != nullptr; }));
    const Mission* def = MissionCatalog::Get(1);  // Leads to the head of the birch forest camp.
    ASSERT_TRUE(def);
    ASSERT_EQ(def->navigationLocationName, "Лагерь в березовом лесу");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(MissionsUI::Instance->BuildQuestMarkerInfo(def, {}, false).region, "Birch Forest Camp");
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(MissionsUI::Instance->BuildQuestMarkerInfo(def, {}, false).region, "Лагерь в березовом лесу");
}

// A camp's errand whose story the catalog tells in Russian alone is offered to an English reader by its goal, and his
// journal and reminders leave that story out, where it stood in Russian in the English dialogue. This departs from the
// catalog's Russian, which the description fell back to.
TEST_F(MissionsOnline, AnErrandToldInRussianAloneIsOfferedToAnEnglishReaderByItsGoal) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance != nullptr; }));
    const Mission& campfire = *MissionCatalog::Get(721);
    ASSERT_FALSE(campfire.descriptionTranslations.contains("en"));
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(MissionsUI::Instance->GetSideMissionOfferText(721),
              "Sit by the fire with the leader of the Birch Forest Camp");
    EXPECT_EQ(MissionTexts::Description(campfire), "");
    EXPECT_EQ(MissionsUI::Instance->BuildQuestMarkerInfo(&campfire, {}, false).description.find(campfire.description),
              std::string::npos);
    // A story that the catalog tells in English is told.
    EXPECT_EQ(MissionTexts::Description(*MissionCatalog::Get(1)),
              MissionCatalog::Get(1)->descriptionTranslations.at("en"));
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(MissionsUI::Instance->GetSideMissionOfferText(721), campfire.description);
}

TEST_F(MissionsOnline, TheFirstListTracksTheHuntAndTakingSendsAtOnce) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(201); }));
    MissionsUI& ui = *MissionsUI::Instance;
    EXPECT_EQ(ui.ActiveMissionId(), 201);
    EXPECT_EQ(ui.TryGetState(201)->killNps, 4);
    EXPECT_EQ(Service<MissionsOutlet>().MissionState(201)->taken, true);

    // The HUD tracks it under its chapter.
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Гл. 1 · Тропы к лагерю [201]"); }));
    EXPECT_TRUE(player.Read("TrackedMissionPanel/Objective").ends_with("4/15"));
    server.Client().Send(MissionKillUpdateMessage{.missionId = 201, .killNps = 5, .killNpsEnd = 15});
    ASSERT_TRUE(RunUntil([&] { return player.Read("TrackedMissionPanel/Objective").ends_with("5/15"); }));

    ui.mission_take(5012);
    EXPECT_EQ(ui.ActiveMissionId(), 5012);  // Before any reply.
    ASSERT_TRUE(RunUntil([&] { return ui.HasMission(5012); }));
    EXPECT_EQ(server.Received<MissionTakeRequestMessage>().back().missionId, 5012);
    EXPECT_EQ(ui.ActiveMissionId(), 5012);

    ui.mission_refuse(5012, "Шкуры");
    ASSERT_TRUE(RunUntil([&] { return !ui.HasMission(5012); }));
    EXPECT_EQ(server.Received<MissionRefuseRequestMessage>().size(), 1u);
    EXPECT_EQ(ui.ActiveMissionId(), -1);
    EXPECT_FALSE(player.Finds("TrackedMissionPanel"));
}

TEST_F(MissionsOnline, TheTrackedStoryMissionFollowsTheLanguage) {
    ASSERT_TRUE(EnterTheWorld());
    LocalizationManager::SetLanguage("en");
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance != nullptr; }));
    MissionsUI::Instance->mission_take(1);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Ch. 1 · Arrival [1]"); }));
    EXPECT_EQ(player.Read("TrackedMissionPanel/Objective"), "Talk to the camp leader");

    LocalizationManager::SetLanguage("ru");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Гл. 1 · Прибытие [1]"); }));
    EXPECT_EQ(player.Read("TrackedMissionPanel/Objective"), "Поговорить с главой лагеря");
}

TEST_F(MissionsOnline, AWolfThatThePlayerHitCountsAtOnceAndOverAnOlderList) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Гл. 1 · Тропы к лагерю [201]"); }));
    constexpr int32_t kForest = 3;
    ASSERT_NO_FATAL_FAILURE(GoTo(kForest, 0s));
    const std::vector<NpcState> herd = standin::HerdIn(server, kForest);
    const auto wolf = std::ranges::find(herd, std::string("Волк"), &NpcState::displayName);
    ASSERT_NE(wolf, herd.end());
    // The hit as the player's input reports it; the stand-in, which is not told who struck, credits nobody.
    Service<MissionsOutlet>().RegisterLocalNpcHit(wolf->id);
    ASSERT_TRUE(standin::HurtCreature(server, kForest, wolf->id, 100000));
    ASSERT_TRUE(RunUntil([&] { return player.Read("TrackedMissionPanel/Objective").ends_with("5/15"); }, 3s));
    server.Client().Send(MissionListMessage{.missions = {{.missionId = 201, .killNps = 4}}, .activeMissionId = 201});
    RunFor(0.5s);
    EXPECT_TRUE(player.Read("TrackedMissionPanel/Objective").ends_with("5/15"));
}

TEST_F(MissionsOnline, AZoneEndsOnlyTheTrackedMissionOfItsOwnAndOnce) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(201); }));
    MissionTriggerZone& zone = Object::Create("Zone").Add<MissionTriggerZone>();
    EXPECT_FALSE(zone.TryCompleteMissionFromZone());  // 201 is not mission 63.
    zone.missionIds = {201};
    EXPECT_TRUE(zone.TryCompleteMissionFromZone());
    EXPECT_FALSE(zone.TryCompleteMissionFromZone());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(201)->mission_end == 1; }));
    EXPECT_EQ(server.Received<MissionEndRequestMessage>().size(), 1u);
}

// Departs from the zone's rule, under which any collider below a player view enters it: the box of his figure, there
// to be aimed at, does not, so a zone that only that box reaches, over his head, waits until his feet step into it.
TEST_F(MissionsOnline, AZoneIsEnteredByThePlayersFeetAndNotByTheBoxOfHisFigure) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(201); }));
    Object& area = Object::Create("Zone");
    area.SetPosition(Vec3(Here() + Vec2(0, 1.4f), 0));
    area.Add<BoxCollider>().SetSize({2, 0.6f});
    area.Add<MissionTriggerZone>().missionIds = {201};
    RunFor(0.5s);
    EXPECT_TRUE(server.Received<MissionEndRequestMessage>().empty()) << "the zone over his head took him in";
    area.SetPosition(Vec3(Here(), 0));
    ASSERT_TRUE(RunUntil([&] { return !server.Received<MissionEndRequestMessage>().empty(); }, 2s));
}

}  // namespace
}  // namespace cinder

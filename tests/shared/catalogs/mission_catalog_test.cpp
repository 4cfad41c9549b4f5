/*
 * Checks the assembled mission catalog, the guidance and texts that its missions end up with, the
 * division of the story into chapters, and the builder that puts a mission list together. Many
 * tests walk all of Defs(), so a mission added to the catalog is held to their rules at once, and
 * the counts written here have to change with it. The builder is used in a set order: missions are
 * added, passes fill in rewards and scenes, and Finish then gives up the list.
 */
#include "shared/catalogs/missions/mission_catalog.h"

#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/mission_list_builder.h"
#include "shared/catalogs/missions/mission_order.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/missions/story_chapters.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using enum MissionNavigationTargetType;

// Turns an unknown id into an exception that names it, so that a test does not read through a null
// pointer.
const Mission& MissionWithId(int32_t id) {
    if (const auto* mission = MissionCatalog::Get(id)) return *mission;
    throw std::out_of_range("No mission " + std::to_string(id));
}

auto GuidanceOf(const Mission& mission) {
    // std::tie keeps references and copies nothing, so the mission must outlive the tuple. Those
    // from MissionWithId do, as they live in the catalog.
    return std::tie(mission.navigationTargetType, mission.navigationSceneId, mission.navigationQuestNpcKey,
                    mission.navigationLocationName, mission.hideNavigationWhenOnTargetScene);
}

TEST(MissionCatalog, HoldsItsSourcesInTheServersOrder) {
    const auto defs = MissionCatalog::Defs();
    ASSERT_EQ(defs.size(), 1032u);
    // Each block starts where the one before it ends: 244 stands at place 132 + 47 = 179. The
    // order is not that of the ids, since 201 comes after 701, and the counts add up to the 1032
    // checked above.
    const struct {
        int32_t firstId;
        size_t count;
        const char* category;
    } blocks[] = {
        {1, 132, "Company"},  {601, 47, "Side"},        {244, 53, "Company"},   {701, 231, "Side"},
        {201, 22, "Company"}, {5001, 102, "Side"},      {5103, 125, "Side"},    {1001, 14, "Daily"},
        {2001, 14, "Weekly"}, {3001, 12, "ClanWeekly"}, {100000, 203, "Daily"}, {12001, 77, "SeasonalNewYear"},
    };
    size_t place = 0;
    for (const auto& [firstId, count, category] : blocks) {
        // Comparing addresses shows that Get returns the entry in this same list and not a copy.
        EXPECT_EQ(&defs[place], MissionCatalog::Get(firstId)) << firstId;
        EXPECT_EQ(defs[place].missionCategory, category) << firstId;
        place += count;
    }
    EXPECT_EQ(defs.back().missionId, 12007);
    // 69 falls in a gap between ids that are in use, so an id inside the overall range may still
    // have no mission.
    for (const int32_t id : {0, -5, 69}) EXPECT_FALSE(MissionCatalog::Get(id));
}

TEST(MissionCatalog, HasItsTexts) {
    int missing = 0;
    for (const auto& mission : MissionCatalog::Defs()) {
        EXPECT_FALSE(mission.missionName.empty()) << mission.missionId;
        missing += mission.description.empty();
        // The place is appended to a mission's condition as a suffix, so a text that begins with
        // the suffix has no condition of its own and counts as missing.
        missing += mission.descriptionYslovie.empty() || mission.descriptionYslovie.starts_with(" (локация");
    }
    for (const auto& story : SeasonalQuests::Stories()) {
        missing += static_cast<int>(std::ranges::count(story.Greetings, "") + std::ranges::count(story.Lore, ""));
    }
    EXPECT_EQ(missing, 0);
}

TEST(MissionCatalog, FillsAMissionFromItsRow) {
    const auto& hunt = MissionWithId(43);
    EXPECT_EQ(hunt.missionName, "Ночная охота на Раздирателя");
    EXPECT_THAT(hunt.description, testing::StartsWith("Ученый рассказал"));
    EXPECT_EQ(hunt.descriptionYslovie, "Убить Раздирателя или поучаствовать в его убийстве");
    // The order 4300 is the id times 100, the same value that the builder gives to a mission
    // without a usable order.
    EXPECT_THAT(std::tie(hunt.nickNameNpc, hunt.killNps, hunt.order), FieldsAre("Раздиратель", 1, 4300));
    EXPECT_THAT(hunt.nagrada, ElementsAre(FieldsAre(900, 450, ElementsAre(FieldsAre("Мутаген", 1)))));

    EXPECT_EQ(MissionWithId(3001).description, R"(Клану нужна недельная зачистка: уничтожьте 100 целей типа "Волк".)");
    EXPECT_EQ(MissionWithId(3001).descriptionYslovie, "Уничтожьте 100 целей: Волк");
    EXPECT_THAT(std::tie(MissionWithId(5217).nickNameNpc, MissionWithId(5217).killNps), FieldsAre("", 5000));
    EXPECT_EQ(MissionWithId(5105).killNps, 0);
}

TEST(MissionCatalog, GuidesByTableThenDefinitionThenHuntingGround) {
    EXPECT_THAT(GuidanceOf(MissionWithId(1)), FieldsAre(QuestNpc, 10, "Glava", "Лагерь в березовом лесу", false));
    // This mission and the next lead to the same scene and differ only in the last value, so
    // whether the guidance hides there cannot be told from the scene.
    EXPECT_THAT(GuidanceOf(MissionWithId(65)), FieldsAre(Scene, 20, "", "Пустыня", true));
    EXPECT_THAT(GuidanceOf(MissionWithId(218)), FieldsAre(Scene, 20, "", "Пустыня", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(5103)), FieldsAre(Scene, 27, "", "Мёртвые земли", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(5121)), FieldsAre(Scene, 28, "", "Аэропорт", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(5105)), FieldsAre(QuestNpc, 26, "Glava_7", "Лагерь мёртвых земель", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(12001)), FieldsAre(Scene, 40, "", "Новый год — лагерь", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(12106)),
                FieldsAre(QuestNpc, 43, "ValentineReturner", "День святого Валентина — боевая территория", false));
    EXPECT_THAT(GuidanceOf(MissionWithId(23)), FieldsAre(Scene, 4, "", "Зараженный лес", true));
    EXPECT_THAT(GuidanceOf(MissionWithId(100602)), FieldsAre(Scene, 20, "", "Пустыня", true));
}

TEST(MissionCatalog, OnlyMarkersAndClanDeedsLeadNowhere) {
    for (const auto& mission : MissionCatalog::Defs()) {
        const int32_t id = mission.missionId;
        // The check works both ways: outside these two ranges a mission must have a target and a
        // place name, and inside them it must have neither.
        const bool leadsNowhere = (id >= 9001 && id <= 9043) || (id >= 5217 && id <= 5227);
        EXPECT_EQ(mission.navigationTargetType == None, leadsNowhere) << id;
        EXPECT_EQ(mission.navigationLocationName.empty(), leadsNowhere) << id;
    }
}

TEST(MissionCatalog, SideHuntsCountOnlyWhereTheyLead) {
    EXPECT_EQ(MissionWithId(5001).killSceneId, 3);
    EXPECT_EQ(MissionWithId(5001).descriptionYslovie, "Убить 10 волков в березовом лесу (локация: Березовый лес)");
    // These missions are not tied to a scene, so their texts must not tell the player that kills
    // count in one place only.
    for (const int32_t id : {615, 644, 201, 1003}) {
        EXPECT_EQ(MissionWithId(id).killSceneId, 0) << id;
        EXPECT_THAT(MissionWithId(id).descriptionYslovie, testing::Not(testing::HasSubstr("(локация:"))) << id;
    }
    const auto isTied = [](const Mission& mission) {
        return mission.missionCategory == "Side" && mission.killSceneId > 0;
    };
    EXPECT_EQ(std::ranges::count_if(MissionCatalog::Defs(), isTied), 102 + 50);
}

TEST(MissionCatalog, RepeatableHuntsRewardModogen) {
    for (const auto& mission : MissionCatalog::Defs()) {
        SCOPED_TRACE(mission.missionId);
        // This check has to be fatal, because calling front() on an empty list is undefined.
        ASSERT_EQ(mission.nagrada.size(), 1u);
        const auto& items = mission.nagrada.front().item;
        if (mission.missionCategory == "Weekly") EXPECT_THAT(items, ElementsAre(FieldsAre("Модоген", 10)));
        if (mission.missionCategory == "Daily") EXPECT_THAT(items, ElementsAre(FieldsAre("Модоген", 1)));
        if (mission.missionCategory == "ClanWeekly") EXPECT_TRUE(items.empty());
    }
}

TEST(MissionCatalog, KillGoalsNameCreatures) {
    std::set<std::string> names;
    // Gathers the distinct target names and strikes out those that the creature catalog knows. The
    // names left over must be exactly the ones listed below, so a misspelt target turns up here.
    // The set keeps them in byte order, and the expected list has to be written in that order.
    for (const auto& mission : MissionCatalog::Defs()) names.insert(mission.nickNameNpc);
    for (const auto& npc : NpcCatalog::All()) names.erase(npc.displayName);
    // The server knows these as well.
    EXPECT_THAT(names, ElementsAre("", "*", "Волк мутант", "Мутированный волк", "Обломки"));
}

TEST(StoryChapters, CutTheStoryIntoNine) {
    std::vector<const Mission*> story;
    for (const auto& mission : MissionCatalog::Defs()) {
        if (StoryChapters::Of(&mission)) story.push_back(&mission);
    }
    // Defs() does not follow the course of the story, and neither do the ids: the fourth mission
    // is 1200. The sort has to come before anything below that speaks of first or last.
    std::ranges::sort(story, [](auto* a, auto* b) { return MissionOrder::Compare(a, b) < 0; });
    ASSERT_EQ(story.size(), 207u);
    EXPECT_EQ(story.front()->missionId, 1);
    EXPECT_EQ(story[3]->missionId, 1200);

    std::map<int32_t, int32_t> lastOfChapter;
    // Later missions overwrite earlier ones, so each chapter is left with its last mission. This
    // holds only because the list is sorted.
    for (const auto* mission : story) lastOfChapter[StoryChapters::Of(mission)->Number] = mission->missionId;
    EXPECT_THAT(lastOfChapter, ElementsAre(Pair(1, 6), Pair(2, 20), Pair(3, 28), Pair(4, 41), Pair(5, 59), Pair(6, 228),
                                           Pair(7, 320), Pair(8, 418), Pair(9, 523)));
    EXPECT_EQ(StoryChapters::Label(StoryChapters::Of(1274), "ru"), "Глава 9 · Кратер «Ноль»");
    EXPECT_EQ(StoryChapters::Label(StoryChapters::Of(1274), "en"), "Chapter 9 · Crater \"Zero\"");
    EXPECT_EQ(StoryChapters::Label(StoryChapters::Of(0), "en"), "");
}

TEST(MissionOrder, BreaksTiesByIdAndPutsNullFirst) {
    // Without an order of its own this mission counts as 7 × 100 = 700, which ties with the next
    // one; the lower id then goes first.
    const Mission seventh{.missionId = 7};
    const Mission placed{.missionId = 900, .order = 700};
    EXPECT_EQ(MissionOrder::Compare(&seventh, &placed), -1);
    EXPECT_EQ(MissionOrder::Compare(&seventh, nullptr), 1);
    EXPECT_EQ(MissionOrder::Compare(nullptr, nullptr), 0);
    EXPECT_FALSE(MissionOrder::IsAfter(&placed, &placed));
}

TEST(MissionListBuilder, RefusesBadIdsAndFillsDefaults) {
    MissionListBuilder builder;
    // A blank category becomes Company, and a negative order is replaced by the id times 100, here
    // 7000.
    builder.Add({.missionId = 70, .missionCategory = " ", .order = -3});
    // A mission without an id is refused, as is a second one with the same id. Neither leaves
    // anything behind, so the finished list still holds a single mission.
    EXPECT_THROW(builder.Add({}), std::invalid_argument);
    EXPECT_THAT([&] { builder.Add({.missionId = 70}); },
                testing::ThrowsMessage<std::invalid_argument>("Duplicate missionId: 70"));

    const auto missions = std::move(builder).Finish();
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_THAT(std::tie(missions[0].missionCategory, missions[0].order), FieldsAre("Company", 7000));
}

TEST(MissionListBuilder, DoesNotRepeatWhatAMissionAlreadySays) {
    MissionListBuilder builder;
    // The category and the item differ from those in the pass below only in case and must be taken
    // as the same. The amount 7 is replaced by 1 and the spelling stays, where a comparison by
    // exact text would have added a second reward.
    builder.Add({.missionId = 70, .missionCategory = "daily", .nagrada = {{.item = {{"МОДОГЕН", 7}}}}});
    // The target is recognised in spite of the spaces round it, and the mission is tied to scene
    // 3. Its text already speaks of a location, so no suffix is added.
    builder.Add({.missionId = 71,
                 .descriptionYslovie = "Локация: лес",
                 .nickNameNpc = " Волк ",
                 .killNps = 1,
                 .missionCategory = "Side"});
    builder.ApplyCategoryItemReward("Daily", {"Модоген", 1});
    builder.TieSideKillsToTheirScenes();

    const auto missions = std::move(builder).Finish();
    EXPECT_THAT(missions[0].nagrada[0].item, ElementsAre(FieldsAre("МОДОГЕН", 1)));
    EXPECT_THAT(std::tie(missions[1].killSceneId, missions[1].descriptionYslovie), FieldsAre(3, "Локация: лес"));
}

// The titles that the story test shows, of the main story and of every event's chain, read in both languages.
TEST(MissionCatalog, EveryStoryAndEventChainTitleHasItsEnglish) {
    const auto hasCyrillic = [](std::string_view text) {
        return std::ranges::any_of(text, [](char c) {
            // These are the lead bytes of the Russian letters in UTF-8. The cast matters where
            // char is signed: the byte would be negative there and never equal 0xD0.
            return static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1;
        });
    };
    size_t checked = 0;
    // A fatal assertion leaves only this lambda, so one bad mission ends its own check, goes
    // uncounted, and the loops carry on with the next.
    const auto check = [&](int32_t id) {
        const Mission& mission = MissionWithId(id);
        const auto english = mission.missionNameTranslations.find("en");
        ASSERT_FALSE(mission.missionName.empty()) << id;
        ASSERT_NE(english, mission.missionNameTranslations.end()) << id << " " << mission.missionName;
        EXPECT_FALSE(english->second.empty() || hasCyrillic(english->second)) << id << " " << english->second;
        EXPECT_TRUE(hasCyrillic(mission.missionName)) << id << " the base title is Russian";
        ++checked;
    };
    for (const Mission& mission : MissionCatalog::Defs()) {
        if (StoryChapters::Of(&mission)) check(mission.missionId);
    }
    for (const CampSideMissions::Def& def : SeasonalQuests::All()) check(def.Id);
    // Both loops would pass if they found nothing to look at, so the count makes sure that the
    // titles were really read.
    EXPECT_GT(checked, 200u);
}

}  // namespace
}  // namespace cinder

/*
 * Checks three mission sources, the camp side missions, the seasonal quests and the location
 * hunts, against literal rows and against rules that hold over a full table. The mission id ties
 * the layers together: a quest or hunt is looked up in MissionCatalog under the id its source
 * gives it, and the fields there must agree with the source's own. Ids just outside a chain or
 * tier are tried as well, to show that a near miss finds nothing. The tests share no state and may
 * run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/enum_names.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/catalogs/missions/location_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "tests/support/common/cyrillic.h"

namespace cinder {
namespace {

using CampSideMissions::Kind;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

TEST(CampSideMissions, SayWhatIsHandedIn) {
    EXPECT_THAT(CampSideMissions::TryGetTurnInItem(5105), Optional(FieldsAre("Слиток золота", 10)));
    EXPECT_THAT(CampSideMissions::TryGetTurnInItem(12007), Optional(FieldsAre("Консервы", 6)));
    // The two lookups exclude each other on these ids: 5114 has an upgrade level and no item, 5105
    // an item and no level.
    EXPECT_FALSE(CampSideMissions::TryGetTurnInItem(5114));
    EXPECT_EQ(CampSideMissions::TryGetUpgradeLevel(5114), 11);
    EXPECT_FALSE(CampSideMissions::TryGetUpgradeLevel(5105));
    EXPECT_FALSE(CampSideMissions::TryGet(5102));
    EXPECT_EQ(CampSideMissions::TryGet(5135)->TurnInEn, "My gear is upgraded to level 13");
    // A scene without a name gives an empty string, which callers must be ready to show.
    EXPECT_EQ(CampSideMissions::SceneName(9), "");
}

TEST(CampSideMissions, HaveWhatTheirKindNeeds) {
    for (const auto& def : CampSideMissions::All()) {
        SCOPED_TRACE(def.Id);
        // An upgrade counts as handed in although TryGetTurnInItem gives nothing for one such as
        // 5114: the player still reports it with a line of text.
        const bool isHandedIn = def.Type == Kind::Item || def.Type == Kind::Upgrade;
        // Equality checks both directions: a handed-in mission needs its line in all three
        // languages, and a stray line on another kind fails too.
        for (const auto& line : {def.TurnInRu, def.TurnInEn, def.TurnInKk}) EXPECT_EQ(!line.empty(), isHandedIn);
        EXPECT_EQ(CampSideMissions::NavigationScene(&def) > 0, def.Type == Kind::Kill || def.Type == Kind::Visit);
        // Target is read by kind. For a clan mission it must be the exact name of a ClanAction,
        // and a target of another kind must not happen to be one.
        EXPECT_EQ(EnumFromName<CampSideMissions::ClanAction>(def.Target).has_value(), def.Type == Kind::Clan);
    }
}

TEST(SeasonalQuests, FollowTheirEventsStoryInBothLanguages) {
    const struct {
        int32_t id;
        const char* giver;
        int32_t giverScene, gold;
        const char* goal;
        const char* goalEn;
    } cases[] = {
        {12001, "NewYearGatekeeper", 10, 750, "Добраться до лагеря: Новый год", "Reach the camp: New Year"},
        {12004, "NewYearTrader", 40, 1500, "Принести: Ткань × 12", "Bring: Cloth × 12"},
        {12005, "NewYearConductor", 40, 1500, "Уничтожить: Оживший снеговик × 8. Только на боевой территории события.",
         "Kill: Awakened Snowman × 8. Only in the event's battle territory."},
        {12103, "ValentineChief", 42, 3900, "Уничтожить: Разбитый громила × 1. Только на боевой территории события.",
         "Kill: Heartbroken Brute × 1. Only in the event's battle territory."},
        {12106, "ValentineReturner", 43, 1500, "Принести: Ткань × 10", "Bring: Cloth × 10"},
        {13107, "ChristmasEngineer", 63, 4200, "Доставить Тихону 40 единиц древесины", "Deliver 40 Wood to Tikhon"},
    };
    // The bindings follow the order of the struct's members, so a new column must be added in both
    // places.
    for (const auto& [id, giver, giverScene, gold, goal, goalEn] : cases) {
        const auto& def = *SeasonalQuests::TryGet(id);
        EXPECT_THAT(std::tie(def.GiverKey, def.GiverScene, def.Gold, def.Condition, def.ConditionEn),
                    FieldsAre(giver, giverScene, gold, goal, goalEn));
    }
    // No step of any chain is left without an English goal and story, nor names a Russian creature or item in them.
    for (const auto& def : SeasonalQuests::All()) {
        SCOPED_TRACE(def.Id);
        for (const std::string& english : {def.NameEn, def.ConditionEn, def.DescriptionEn}) {
            EXPECT_FALSE(english.empty());
            EXPECT_FALSE(HasCyrillic(english)) << english;
        }
        // The catalog must carry the quest's English texts over unchanged, so a text edited on one
        // side alone fails here.
        const Mission& mission = *MissionCatalog::Get(def.Id);
        EXPECT_EQ(mission.descriptionYslovieTranslations.at("en"), def.ConditionEn);
        EXPECT_EQ(mission.descriptionTranslations.at("en"), def.DescriptionEn);
    }
    // Only the opening words of the fifth lore entry are fixed; its ending may be reworded, but
    // the entry must keep its place.
    EXPECT_THAT(SeasonalQuests::Stories().front().Lore[4], testing::StartsWith("Здесь можно уйти"));
}

TEST(SeasonalQuests, BecomeMissionsOfTheirEvent) {
    const auto& boss = *MissionCatalog::Get(13109);
    EXPECT_THAT(std::tie(boss.missionCategory, boss.nickNameNpc, boss.killSceneId),
                FieldsAre("Seasonal:christmas", "Остролистный ревенант", 63));
    EXPECT_THAT(MissionCatalog::Get(13103)->nagrada[0].item, ElementsAre(FieldsAre("Модоген", 2)));
    // ElementsAre fixes the number and the order of the items, so an extra reward or a swapped
    // pair fails.
    EXPECT_THAT(MissionCatalog::Get(13110)->nagrada[0].item,
                ElementsAre(FieldsAre("Модоген", 1), FieldsAre("Снежок — голова снеговика", 1)));
}

TEST(SeasonalQuests, AreKnownByIdAndCategory) {
    for (const int32_t id : {12000, 12008, 12107, 13111}) EXPECT_FALSE(SeasonalQuests::EventFor(id)) << id;
    EXPECT_TRUE(SeasonalQuests::IsChristmasStoryMission(13110));
    // 13100 shares its hundred with 13110 and is still refused, so dividing the id by 100 would
    // not be enough to recognise the story.
    EXPECT_FALSE(SeasonalQuests::IsChristmasStoryMission(13100));
    // The older-looking single word is accepted in this exact spelling only, while the prefix with
    // a colon may be in lower case, although the catalog writes it with a capital. The bare word
    // without a colon and an event is refused below.
    for (const auto* category : {"SeasonalNewYear", "seasonal:kupala"}) {
        EXPECT_TRUE(SeasonalQuests::IsSeasonalCategory(category)) << category;
    }
    for (const auto* category : {"seasonalnewyear", "Seasonal", ""}) {
        EXPECT_FALSE(SeasonalQuests::IsSeasonalCategory(category)) << category;
    }
}

TEST(LocationMissions, PayByLevelAndKills) {
    const struct {
        int32_t id;
        const char* title;
        int32_t kills, gold, experience, battlePassXp;
    } cases[] = {
        {100000, "Ежедневная охота: Волк", 20, 450, 150, 151},
        {100003, "Большая охота: Волк", 75, 1650, 190, 151},
        {100050, "Еженедельная охота: Волк", 120, 1600, 600, 0},
        {100051, "Большая охота: Волк", 300, 3950, 750, 0},
        {100203, "Ежедневная зачистка: Заражённый лес", 40, 1600, 910, 160},
    };
    for (const auto& [id, title, kills, gold, experience, battlePassXp] : cases) {
        const auto& mission = *MissionCatalog::Get(id);
        const auto& reward = mission.nagrada.front();
        EXPECT_THAT(std::tie(mission.missionName, mission.killNps, reward.mony, reward.experiens, mission.battlePassXp),
                    FieldsAre(title, kills, gold, experience, battlePassXp));
    }
    // The weekly clearing counts any creature of the location, whereas the hunt below names its
    // creature; both texts name the place.
    EXPECT_EQ(MissionCatalog::Get(100253)->descriptionYslovie,
              "Уничтожьте 400 любых мобов на локации «Заражённый лес»");
    EXPECT_EQ(MissionCatalog::Get(100903)->descriptionYslovie, "Уничтожьте: Мутакула — 30 шт. на локации «Море»");
}

TEST(LocationMissions, AreOfferedNearThePlayersLevel) {
    // The cases fit five levels to a tier: 4 / 5 is 0, 5 / 5 is 1 and 54 / 5 is 10. Level 100
    // would give 20 and is held at 19.
    for (const auto& [level, tier] : {std::pair{0, 0}, {4, 0}, {5, 1}, {54, 10}, {100, 19}}) {
        EXPECT_EQ(LocationMissions::TierIndexForLevel(level), tier) << level;
    }
    // Tier 3 starts at level 15, which is 3 away from 12; tier 1 starts at 5, which is 7 away and
    // outside the window of 5.
    EXPECT_THAT(LocationMissions::TierIndicesNearLevel(12, 5), ElementsAre(2, 3));
    // A window of 0 still leaves the player the tier of their own level.
    EXPECT_THAT(LocationMissions::TierIndicesNearLevel(3, 0), ElementsAre(0));
    // These ids fit 100000 + 100 × tier, with 50 more for the weekly ones: tier 9 starts at
    // 100900, weekly tier 0 at 100050.
    EXPECT_THAT(LocationMissions::MissionIdsForTier(9, false), ElementsAre(100900, 100901, 100902, 100903));
    EXPECT_THAT(LocationMissions::MissionIdsForTier(0, true), ElementsAre(100050, 100051));
    // One past the last tier gives an empty list, not ids that MissionCatalog would be asked for
    // in vain.
    EXPECT_THAT(LocationMissions::MissionIdsForTier(20, false), ElementsAre());
}

}  // namespace
}  // namespace cinder

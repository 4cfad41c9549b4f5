/*
 * Checks the tables that are looked up by a location's key, by scene or by dungeon: seasonal
 * events, entry levels, camps, creatures, weather and dungeon pay. Some tests walk the mission
 * tiers and the seasonal events, so a location added there must also have its creatures here, and
 * a tier its level. Keys are not matched alike everywhere: some lookups trim them and ignore case,
 * others take them exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/dungeon_catalog.h"
#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/catalogs/locations/safe_camps.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/locations/weather_locations.h"
#include "shared/catalogs/missions/location_missions.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Mobs = std::vector<LocationMobs::Entry>;

TEST(SeasonalEventCatalog, FindsAnEventByKeySceneMonthOrCreature) {
    ASSERT_EQ(SeasonalEventCatalog::All().size(), 12u);
    // The key is trimmed and its case ignored, and comparing addresses shows that the catalog's
    // own entry is returned.
    EXPECT_EQ(SeasonalEventCatalog::TryGet(" Newyear "), &SeasonalEventCatalog::All().front());
    EXPECT_FALSE(SeasonalEventCatalog::TryGet(""));
    EXPECT_EQ(SeasonalEventCatalog::ForScene(40)->Key, "newyear");
    EXPECT_EQ(SeasonalEventCatalog::ForScene(63)->Key, "christmas");
    EXPECT_FALSE(SeasonalEventCatalog::ForScene(39));
    for (int32_t month = 1; month <= 12; ++month) EXPECT_EQ(SeasonalEventCatalog::ForMonth(month)->Month, month);
    EXPECT_FALSE(SeasonalEventCatalog::ForMonth(0));
    EXPECT_FALSE(SeasonalEventCatalog::ForMonth(13));
    for (int32_t kind = 0; kind <= 69; ++kind) {
        EXPECT_EQ(SeasonalEventCatalog::IsSeasonalNpcKind(kind), kind >= 32 && kind <= 68) << kind;
    }
}

TEST(LocationLevelTable, AgreesWithTheMissionBoard) {
    // A tier's level can be reached by key and by scene, and both answers have to agree with the
    // mission board.
    for (const auto& tier : LocationMissions::Tiers()) {
        EXPECT_EQ(LocationLevelTable::LevelForKey(tier.Key), tier.Level) << tier.Key;
        EXPECT_EQ(LocationLevelTable::LevelForScene(tier.SceneId), tier.Level) << tier.Key;
    }
    EXPECT_EQ(LocationLevelTable::LevelForKey(" online 4 "), 25);
    EXPECT_EQ(LocationLevelTable::LevelForKey(" ONLINE 16 "), 80);
    // A level of 0 means that the key is not in the table; a suffix such as S makes it a different
    // key.
    for (const auto* key : {"", "Online 5", "Online 12 S"}) EXPECT_EQ(LocationLevelTable::LevelForKey(key), 0) << key;
    EXPECT_EQ(LocationLevelTable::LevelForScene(29), 0);
}

TEST(LocationLevelTable, LetsAPlayerInFiveLevelsEarly) {
    // With 30 as the last argument the door opens at 30 - 5 = 25. The flag lets a player of level
    // 1 through, and so does a third argument equal to the fourth, as with 20 and 20 below.
    EXPECT_TRUE(LocationLevelTable::CanEnter(25, false, 6, 20, 30));
    EXPECT_FALSE(LocationLevelTable::CanEnter(24, false, 6, 20, 30));
    EXPECT_TRUE(LocationLevelTable::CanEnter(1, true, 6, 20, 30));
    EXPECT_TRUE(LocationLevelTable::CanEnter(1, false, 20, 20, 30));
    EXPECT_EQ(LocationLevelTable::MinPlayerLevelFor(3), 0);
}

TEST(SafeCamps, IncludeTheHighLevelCamps) {
    EXPECT_THAT(SafeCamps::SceneIds(), ElementsAre(16, 10, 11, 12, 13, 14, 19, 26, 29, 34));
    // Scene 40 belongs to the newyear event and does not count as one of these camps.
    EXPECT_FALSE(SafeCamps::Contains(40));
    EXPECT_TRUE(HighLevelLocations::IsCamp(34));
    EXPECT_FALSE(HighLevelLocations::IsCamp(35));
    EXPECT_EQ(HighLevelLocations::TryGet(30)->Entry, Vec2(9548.9f, -136.9f));
}

TEST(LocationMobs, ComeFromTheRuleOfTheirLocation) {
    // Each pair begins with the creature's kind. Keys are matched exactly here, so "online" finds
    // nothing, although the level table would accept other cases.
    const struct {
        const char* key;
        Mobs mobs;
        std::vector<int32_t> bosses;
    } cases[] = {
        {"Online", {{1, 100}}, {16}},
        {"Online 9", {{25, 14}, {26, 14}}, {}},
        {"NewYear Wilds", {{32, 70}, {34, 25}, {68, 25}}, {33}},
        {"Valentine Ruins", {{35, 55}, {37, 28}}, {36}},
        {"Online 12", {{8, 14}, {9, 14}, {10, 12}, {27, 10}, {24, 6}, {31, 11}}, {18}},
        {"Online 19",
         {{9, 14}, {10, 13}, {11, 13}, {12, 14}, {27, 10}, {24, 8}, {29, 10}, {30, 10}, {31, 10}},
         {14, 28}},
        {"Online 12 S", {}, {}},
        {"online", {}, {}},
    };
    for (const auto& [key, mobs, bosses] : cases) {
        EXPECT_THAT(LocationMobs::For(key), testing::ElementsAreArray(mobs)) << key;
        EXPECT_THAT(LocationMobs::BossesFor(key), testing::ElementsAreArray(bosses)) << key;
    }
}

TEST(LocationMobs, AreAllInTheCreatureCatalog) {
    std::vector<std::string> keys;
    for (const auto& tier : LocationMissions::Tiers()) keys.push_back(tier.Key);
    for (const auto& event : SeasonalEventCatalog::All()) keys.push_back(event.WildLocationKey);
    for (const auto& key : keys) {
        // A location may go without bosses, but not without common creatures.
        EXPECT_FALSE(LocationMobs::For(key).empty()) << key;
        for (const auto& mob : LocationMobs::For(key)) {
            const auto* npc = NpcCatalog::Get(mob.kind);
            // The pointer is tested first, so an unknown kind fails the check instead of being
            // read through null. A boss among the common creatures fails it too.
            EXPECT_TRUE(npc && !npc->isBoss) << key << ": " << mob.kind;
        }
        for (const int32_t kind : LocationMobs::BossesFor(key)) {
            const auto* npc = NpcCatalog::Get(kind);
            EXPECT_TRUE(npc && npc->isBoss) << key << ": " << kind;
        }
    }
}

TEST(WeatherLocations, DependOnTheKey) {
    // The expected text names the effects in the order in which the loop below adds them, each
    // with a space after it. "HOME" and "home_7" have no weather, but "Homestead" does, so sharing
    // the first four letters is not enough.
    const std::pair<const char*, const char*> cases[] = {
        {"Online", "rain lightning "},
        {"", "rain "},
        {"online 6", "sand "},
        {"Online 14", "acid "},
        {"dungeon_3", ""},
        {"HOME", ""},
        {"home_7", ""},
        {"Homestead", "rain lightning "},
        {"Online 12 S", "rain "},
        {"Online 2s", "rain "},
        {"NewYear Wilds", "rain lightning "},
        {"Online 4 ", "rain lightning "},
    };
    for (const auto& [key, expected] : cases) {
        std::string weather;
        if (WeatherLocations::IsRainAllowed(key)) weather += "rain ";
        if (WeatherLocations::IsLightningAllowed(key)) weather += "lightning ";
        if (WeatherLocations::IsSandstorm(key)) weather += "sand ";
        if (WeatherLocations::IsAcidRain(key)) weather += "acid ";
        EXPECT_EQ(weather, expected) << key;
    }
}

TEST(DungeonCatalog, PaysByFloorAndLevel) {
    // Gold fits a base times the floor, and 2.5 times that on floors 10 and 11: 100 × 10 × 2.5 =
    // 2500, 100 × 11 × 2.5 = 2750. Floor 0 pays no gold but the experience of floor 10, and the
    // unknown dungeon 99 still pays.
    const struct {
        int32_t dungeon, floor, gold, experience;
    } cases[] = {
        {1, 1, 100, 9},    {1, 10, 2500, 60},    {1, 11, 2750, 60},   {1, 0, 0, 60},       {99, 2, 200, 12},
        {4, 1, 3000, 240}, {4, 10, 75000, 1600}, {7, 1, 3200, 15000}, {14, 1, 1800, 1800}, {6, 1, 2700, 8100},
    };
    for (const auto& [dungeon, floor, gold, experience] : cases) {
        EXPECT_THAT(DungeonCatalog::FloorReward(dungeon, floor), FieldsAre(gold, experience))
            << dungeon << "/" << floor;
    }
}

TEST(DungeonCatalog, TenFloorsPayExactlyAFullRun) {
    EXPECT_EQ(DungeonCatalog::All().size(), 21u);
    for (const auto& dungeon : DungeonCatalog::All()) {
        int32_t sum = 0;
        // Floors pay whole numbers, so what rounding takes from one floor has to be made up on
        // another for the sum to come out exactly.
        for (int32_t floor = 1; floor <= 10; ++floor) sum += DungeonCatalog::FloorReward(dungeon.Id, floor).experience;
        EXPECT_EQ(sum, DungeonCatalog::FullRunExperience(dungeon.Id)) << dungeon.Name;
    }
}

}  // namespace
}  // namespace cinder

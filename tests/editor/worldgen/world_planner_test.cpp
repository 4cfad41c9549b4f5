// The planner's rules on small hand-made catalogs and grids.

#include "editor/maps/worldgen/world_planner.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <stop_token>
#include <string>

#include <gtest/gtest.h>

#include "editor/maps/worldgen/map_world_generator.h"

namespace cinder {
namespace {

using Planner = MapWorldGenerator::Planner;
using Snapshot = MapWorldGenerator::CatalogSnapshot;
using WorldStyle = MapWorldGenerator::WorldStyle;

// What a test has to say about an item; CatalogOf fills in the rest. The value of cell is repeated
// over the whole footprint of w by h, and 0 means that the item occupies no cell at all.
struct ItemSpec {
    std::string name;
    int w = 1;
    int h = 1;
    uint8_t cell = 2;
};

/// Every name the planner places, with footprints like the shipped ones: houses 4 by 6, a fence 4 by 1.
std::vector<ItemSpec> AllItems() {
    std::vector<ItemSpec> specs;
    for (const char* house :
         {"Дом", "Дом 1", "Дом 2", "Дом 3", "Дом 4", "Мастерская", "Теплица (Берёзовый лагерь)", "Склад", "Ангар",
          "Контейнер", "Палатка военных", "Палатка (Берёзовый лагерь)", "Палатка"})
        specs.push_back({house, 4, 6});
    // Props take one cell each, with another cell value than the houses, trees and rocks, which
    // keep the default 2.
    for (const char* prop : {"Стог сена 1",    "Стог сена 2",      "Телега с сеном",
                             "Компост",        "Генератор",        "Катушка провода",
                             "Военная машина", "Военный грузовик", "Куча бревен (Малая)",
                             "Куча бревен",    "Горящая бочка",    "Радиостанция",
                             "Фонарный столб", "Лавочка",          "Доска объявлений",
                             "Колонка",        "Колодец",          "Коробки",
                             "Бочка с водой",  "Мусорный бак",     "Поленья",
                             "Бочки",          "Ящик с металлом"})
        specs.push_back({prop, 1, 1, 4});
    specs.push_back({"Ограда сетчатая", 4, 1});
    for (const char* tree : {"Береза", "Береза 2", "Сосна", "Дуб"}) specs.push_back({tree, 1, 1});
    // The 0 makes plants items without occupied cells, which the snapshot treats in its own way;
    // see AnItemWithoutCellsTakesOneCell.
    for (const char* plant :
         {"Куст", "Куст 2", "Папоротник", "Папоротник 2", "Куча листвы", "Куча листвы 2", "Камыш", "Камыш 2"})
        specs.push_back({plant, 1, 1, 0});
    for (const char* rock : {"Замшелый валун 2", "Валун", "Камень"}) specs.push_back({rock, 2, 2});
    return specs;
}

// The key equals the name, so distinct names give distinct keys; tests that need a clash change
// the catalog afterwards. The anchor is half the size rounded down: a house of 4 by 6 gets (2, 3),
// an item of one cell gets (0, 0).
MapEditorCatalog CatalogOf(const std::vector<ItemSpec>& specs, std::initializer_list<const char*> grounds) {
    MapEditorCatalog catalog;
    for (const ItemSpec& spec : specs) {
        MapEditorCatalog::Item item;
        item.key = spec.name;
        item.name = spec.name;
        item.icon = "World/" + spec.name;
        item.w = spec.w;
        item.h = spec.h;
        item.anchorX = spec.w / 2;
        item.anchorY = spec.h / 2;
        item.cells.assign(static_cast<size_t>(spec.w) * static_cast<size_t>(spec.h), spec.cell);
        catalog.items.push_back(item);
    }
    for (const char* ground : grounds) catalog.grounds.push_back({ground, std::string("Grounds/") + ground});
    return catalog;
}

// The order matters: a ground's index here is what map.ground holds. It differs on purpose-built
// terrain ids, where "Грунт" comes before "Лесная тропа" although it follows it here.
constexpr std::initializer_list<const char*> kAllGrounds{"Трава",       "Лесная трава", "Лесная подстилка", "Мох",
                                                         "Щебень",      "Брусчатка",    "Лесная тропа",     "Грунт",
                                                         "Сухая трава", "Болотная топь"};

// The predicate accepts every non-empty string, so it turns away nothing that CatalogOf has filled
// in.
Snapshot SnapshotOf(const MapEditorCatalog& catalog) {
    return Snapshot(catalog, [](std::string_view key) { return !key.empty(); });
}

// Each call makes a new planner for a square map with a token that never asks to stop. Tests that
// question the planner after Build() make their own instead.
MapWorldGenerator::Result Generate(const Snapshot& snapshot, int seed, int size, WorldStyle style) {
    Planner planner(snapshot, seed, size, size, style, {});
    return planner.Build();
}

// An odd side loses one cell, so 161 becomes 160 and 99 becomes 98, while the map keeps the size
// asked for. MinX is minus half the grid's width, -49 for 98. The limits fit the grid's area
// divided by 24 for Balanced, 160 * 160 / 24 = 1066, and by 30 for Wild, 98 * 40 / 30 = 130, both
// rounded down. The smallest map gets 40 and the largest 2800.
TEST(WorldPlanner, GridIsMadeEvenAndTheObjectLimitIsBounded) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    struct Case {
        int width;
        int height;
        WorldStyle style;
        int gridWidth;
        int minX;
        int limit;
    };
    for (const Case& each :
         {Case{161, 160, WorldStyle::Balanced, 160, -80, 1066}, Case{20, 20, WorldStyle::Balanced, 20, -10, 40},
          Case{1000, 1000, WorldStyle::Settled, 1000, -500, 2800}, Case{99, 40, WorldStyle::Wild, 98, -49, 130}}) {
        // The planner is const and never built: all the values checked here are settled by the
        // constructor.
        const Planner planner(snapshot, 7, each.width, each.height, each.style, {});
        EXPECT_EQ(planner.Width(), each.gridWidth) << each.width;
        EXPECT_EQ(planner.MinX(), each.minX) << each.width;
        EXPECT_EQ(planner.ObjectLimit(), each.limit) << each.width;
        EXPECT_EQ(planner.Current().map.sizeX, static_cast<float>(each.width));
        EXPECT_EQ(planner.Current().map.shore, 3);
    }
}

TEST(WorldPlanner, TerrainIdsFollowTheCatalogsGrounds) {
    struct Case {
        std::initializer_list<const char*> grounds;
        std::vector<std::string> names;
        int grass;
        int ground;
    };
    for (const Case& each : {
             Case{kAllGrounds,
                  {"Вода", "Песок", "Трава", "Лесная трава", "Лесная подстилка", "Мох", "Щебень", "Брусчатка", "Грунт",
                   "Лесная тропа", "Сухая трава", "Болотная топь"},
                  3,
                  1},
             Case{{}, {"Вода", "Песок"}, 1, 0},
             Case{{"Мох", "Трава"}, {"Вода", "Песок", "Трава", "Мох"}, 2, 1},
         }) {
        const MapEditorCatalog catalog = CatalogOf(AllItems(), each.grounds);
        const Snapshot snapshot = SnapshotOf(catalog);
        Planner planner(snapshot, 1, 40, 40, WorldStyle::Balanced, {});
        planner.AssignTerrains();
        EXPECT_EQ(planner.TerrainNames(), each.names);
        EXPECT_EQ(planner.GrassId(), each.grass);
        EXPECT_EQ(planner.Current().map.ground, each.ground);
    }
}

// The snapshot is shared by all the runs, so equal maps also show that a build leaves nothing in
// it that changes the next one. The neighbouring seed guards against a planner that ignores its
// seed.
TEST(WorldPlanner, TheSameSeedSizeAndStyleGiveTheSameMap) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    for (const WorldStyle style : MapWorldGenerator::Styles) {
        const std::string first = Generate(snapshot, 12345, 160, style).map.ToJson();
        EXPECT_EQ(Generate(snapshot, 12345, 160, style).map.ToJson(), first);
        EXPECT_NE(Generate(snapshot, 12346, 160, style).map.ToJson(), first);
    }
}

TEST(WorldPlanner, AWorldHasPaintForEveryCellButTheBaseGroundAndObjectsWithinTheLimit) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    Planner planner(snapshot, 12345, 160, 160, WorldStyle::Balanced, {});
    const MapWorldGenerator::Result result = planner.Build();
    const MapEditorMap& map = result.map;
    EXPECT_LE(map.objects.size(), 1066u);
    EXPECT_TRUE(map.hasSpawn);
    EXPECT_EQ(map.worldSeed, 12345);
    EXPECT_TRUE(map.decals.empty() && map.npcs.empty() && map.spawners.empty() && map.walls.empty());
    // The five counters must split the objects between them: an object left out or counted twice
    // would upset the sum. Every object also has its placement.
    EXPECT_EQ(result.trees + result.plants + result.buildings + result.furniture + result.fences,
              static_cast<int>(map.objects.size()));
    EXPECT_EQ(result.placements.size(), map.objects.size());
    const int grass = planner.GrassId();
    std::set<std::pair<int, int>> painted;
    // Paint holds cells in map coordinates around the centre, while the planner counts from 0.
    // With 160 cells the shift is 80, so grid cell (0, 0) is painted as (-80, -80) and (159, 159)
    // as (79, 79).
    for (const int32_t packed : map.paint) {
        const MapEditorMap::UnpackedCell cell = MapEditorMap::UnpackCell(packed);
        EXPECT_NE(cell.t, grass);
        painted.insert({cell.x, cell.y});
    }
    int water = 0;
    for (int y = 0; y < planner.Height(); ++y) {
        for (int x = 0; x < planner.Width(); ++x) {
            const bool wet = planner.IsWater({x, y});
            water += wet ? 1 : 0;
            // Checked both ways: a cell of another terrain must be painted, and a cell of the base
            // grass must not be, since the map's ground already shows it.
            EXPECT_EQ(painted.contains({x - 80, y - 80}), planner.TerrainAt({x, y}) != grass);
            if (wet) EXPECT_EQ(planner.TerrainAt({x, y}), 0);
        }
    }
    EXPECT_GT(water, 0);
    EXPECT_GT(result.buildings, 0);
    EXPECT_GT(result.trees, 0);
    // The spawn point stands in the middle of its cell.
    const Vec2 spawn = snapshot.CornerToWorld(static_cast<float>(planner.Spawn().x - 80) + 0.5f,
                                              static_cast<float>(planner.Spawn().y - 80) + 0.5f);
    EXPECT_FLOAT_EQ(map.spawnX, spawn.x);
    EXPECT_FLOAT_EQ(map.spawnY, spawn.y);
}

// The height of 120 does not help: one side under 42 cells is enough to go without sites. Only
// nature is then placed, and the spawn point still has to keep at least 2 from the water.
TEST(WorldPlanner, AGridNarrowerThan42CellsHasNoSettlementAndItsSpawnIsNearTheMiddle) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    for (const int seed : {1, 2, 3, 4, 5}) {
        Planner planner(snapshot, seed, 40, 120, WorldStyle::Settled, {});
        const MapWorldGenerator::Result result = planner.Build();
        EXPECT_TRUE(planner.Sites().empty());
        for (const MapWorldGenerator::Placement& placement : result.placements)
            EXPECT_TRUE(placement.role == "tree" || placement.role == "plant" || placement.role == "rock") << seed;
        EXPECT_GE(planner.WetDistance(planner.Spawn()), 2);
    }
}

TEST(WorldPlanner, SitesStandApartAndEveryGoalIsReachable) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    int built = 0;
    for (const int seed : {11, 12, 13, 14}) {
        Planner planner(snapshot, seed, 320, 320, WorldStyle::Settled, {});
        try {
            (void)planner.Build();
        } catch (const std::runtime_error& error) {
            // The failure is recorded without ending the test, so the other seeds are still tried
            // and a report names each one that failed. That goals can be reached shows here as
            // Build() ending without an exception.
            ADD_FAILURE() << seed << ": " << error.what();
            continue;
        }
        ++built;
        const auto& sites = planner.Sites();
        for (size_t a = 0; a < sites.size(); ++a) {
            for (size_t b = a + 1; b < sites.size(); ++b) {
                const float apart = glm::distance(Vec2(sites[a].center), Vec2(sites[b].center));
                // Each pair is compared once, and the bound takes the radius of the site earlier
                // in the list: with a radius of 10 the later centre must lie at least 28 cells
                // away.
                EXPECT_GE(apart, 2.8f * static_cast<float>(sites[a].radius));
            }
        }
    }
    EXPECT_GT(built, 0);
}

// The planner looks items up by name and must do without those it does not find. Only the kinds
// left out drop to zero; plants are still placed.
TEST(WorldPlanner, AMissingFenceGivesNoYardsAndMissingTreesNoTrees) {
    std::vector<ItemSpec> specs;
    for (const ItemSpec& spec : AllItems()) {
        if (spec.name != "Ограда сетчатая" && spec.name != "Береза" && spec.name != "Береза 2" &&
            spec.name != "Сосна" && spec.name != "Дуб")
            specs.push_back(spec);
    }
    const MapEditorCatalog catalog = CatalogOf(specs, kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    const MapWorldGenerator::Result result = Generate(snapshot, 12345, 200, WorldStyle::Balanced);
    EXPECT_EQ(result.fences, 0);
    EXPECT_EQ(result.trees, 0);
    EXPECT_GT(result.plants, 0);
}

TEST(WorldPlanner, TheObjectLimitHoldsOverEveryStage) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    // The sizes begin just above the 42 cells that a settlement needs, where the limit is small
    // and the stages that place objects have to share it.
    for (const int size : {44, 60, 90}) {
        Planner planner(snapshot, 5, size, size, WorldStyle::Wild, {});
        const MapWorldGenerator::Result result = planner.Build();
        EXPECT_LE(result.map.objects.size(), static_cast<size_t>(planner.ObjectLimit())) << size;
    }
}

TEST(WorldPlanner, ACancelledPlannerStopsBetweenStages) {
    const MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    const Snapshot snapshot = SnapshotOf(catalog);
    std::stop_source stop;
    // The stop is asked for before the planner exists, so the constructor has to accept a stopped
    // token, and it is Build() that throws.
    stop.request_stop();
    Planner planner(snapshot, 1, 160, 160, WorldStyle::Balanced, stop.get_token());
    EXPECT_THROW((void)planner.Build(), MapWorldGenerator::Cancelled);
}

TEST(WorldPlanner, TheHeapBreaksTiesAsItSifts) {
    // Push takes an id and its priority, and the lowest priority comes out first. Entry 3 rises to
    // the root on its way in and changes places with 1, which leaves 3, 2, 1, 4. Once 3 and then 4
    // are gone, 1 is the last entry and moves to the root above its equal 2. Neither the order of
    // pushing nor that of ids decides a tie.
    MapWorldGenerator::Heap heap;
    heap.Push(1, 5);
    heap.Push(2, 5);
    heap.Push(3, 1);
    heap.Push(4, 5);
    std::vector<int> order;
    while (heap.Count() > 0) order.push_back(heap.Pop());
    // After 3 the last entry, 4, is moved to the root and stays there against its equal children.
    EXPECT_EQ(order, (std::vector<int>{3, 4, 1, 2}));
}

/// A dry grid of 60 by 40 cells across which a river three cells wide runs along y.
class RiverGrid : public testing::Test {
protected:
    // The planner is set up by hand instead of by Build(), so the river is the only water and
    // nothing is placed on the grid. Terrains get their ids first, before any cell is changed.
    void SetUp() override {
        planner.AssignTerrains();
        for (int y = 0; y < planner.Height(); ++y) {
            for (int x = 28; x <= 30; ++x) planner.SetWater({x, y}, true);
        }
        // SetWater changes single cells; the distances to water that travel and bridges depend on
        // are brought up to date here. A test that moves the water has to call this again before
        // it asks for a route.
        planner.UpdateWetDistance();
    }

    // The order of these members matters: they are initialized from top to bottom, and each is
    // made from the one above it.
    MapEditorCatalog catalog = CatalogOf(AllItems(), kAllGrounds);
    Snapshot snapshot = SnapshotOf(catalog);
    Planner planner{snapshot, 3, 60, 40, WorldStyle::Balanced, {}};
};

// Departs from routes that step only on travel or bridgeable cells: a shore cell is neither, so no route could ever
// reach the water. The goal routes also step onto a free landing whose water neighbours are all bridgeable. The bridge
// stays paved where the road's own ground would have covered it.
TEST_F(RiverGrid, AGoalAcrossTheRiverGetsAPavedBridge) {
    // Without the third argument a route may not cross water, and the river spans the whole height
    // of the grid, so there is no way round it.
    EXPECT_FALSE(planner.Route({10, 20}, {50, 20}).has_value());
    const auto route = planner.Route({10, 20}, {50, 20}, true);
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(route->front(), Vec2i(10, 20));
    EXPECT_EQ(route->back(), Vec2i(50, 20));
    int wet = 0;
    for (const Vec2i& cell : *route) {
        if (!planner.IsWater(cell)) continue;
        ++wet;
        EXPECT_TRUE(planner.Bridgeable(cell));
    }
    // One wet cell for each of the river's columns, x from 28 to 30.
    EXPECT_EQ(wet, 3);
    // Reserving the road turns the wet cells of the route into land, so the checks for water above
    // have to come before it.
    planner.ReserveRoad(*route, 1, 0);
    for (const Vec2i& cell : *route) {
        EXPECT_FALSE(planner.IsWater(cell));
        EXPECT_TRUE(planner.IsRoad(cell));
    }
    const auto bridge = std::ranges::find_if(*route, [](Vec2i cell) { return cell.x == 29; });
    ASSERT_NE(bridge, route->end());
    // The middle column is looked at because it was certainly water. It must bear the paving and
    // not the ground given for the road. Its distance of 1 says that the river still runs right
    // beside the bridge.
    EXPECT_EQ(planner.TerrainAt(*bridge), planner.PavingId());
    EXPECT_EQ(planner.WetDistance(*bridge), 1);
}

TEST_F(RiverGrid, ABridgeReachesSevenCellsToEitherShore) {
    // Rewrites columns 20 to 40 in full, which also dries the fixture's river and the one of the
    // round before, then wets those from first to last.
    const auto river = [&](int first, int last) {
        for (int y = 0; y < planner.Height(); ++y) {
            for (int x = 20; x <= 40; ++x) planner.SetWater({x, y}, x >= first && x <= last);
        }
        planner.UpdateWetDistance();
    };
    // The middle of a river is bridgeable while land lies within 7 cells on both sides.
    for (const auto& [last, bridgeable] : {std::pair{36, true}, std::pair{37, false}}) {
        // Seen from x = 30, land lies at 23, which is 7 cells away. With the last wet column at 36
        // the other shore is at 37, also 7 away; with 37 it is at 38, which is 8 and too far.
        river(24, last);
        EXPECT_EQ(planner.Bridgeable({30, 20}), bridgeable) << last;
    }
    // A route needs every cell of its crossing bridgeable, the ones at the shores too.
    for (const auto& [last, crossed] : {std::pair{30, true}, std::pair{31, false}}) {
        // Here the wet cell at 24 decides: its far shore is at 31, 7 cells away, when the water
        // ends at 30, and at 32, 8 away, when it ends at 31. A river can thus be crossed up to 7
        // cells wide, although the middle of one 13 wide still counts as bridgeable.
        river(24, last);
        EXPECT_EQ(planner.Route({10, 20}, {50, 20}, true).has_value(), crossed) << last;
    }
    // Dry land far from the river is not bridgeable: there is nothing to bridge.
    EXPECT_FALSE(planner.Bridgeable({10, 20}));
}

TEST_F(RiverGrid, ADiagonalStepNeedsBothCornersTravelable) {
    // A single water cell at (12, 10) blocks travel on its neighbours, so the diagonal from (10, 10) to (11, 11)
    // fails its corner (11, 10) and the route goes round.
    planner.SetWater({12, 10}, true);
    planner.UpdateWetDistance();
    EXPECT_FALSE(planner.Travel({11, 10}));
    const auto route = planner.Route({10, 10}, {11, 11});
    ASSERT_TRUE(route.has_value());
    // Three cells mean one cell between the ends. Only (11, 10) and (10, 11) touch both, and the
    // first is closed, so the route is (10, 10), (10, 11), (11, 11).
    EXPECT_EQ(route->size(), 3u);
    for (size_t i = 1; i < route->size(); ++i) {
        const Vec2i from = (*route)[i - 1];
        const Vec2i to = (*route)[i];
        // A step that changes both coordinates passes two corner cells, each taking one coordinate
        // from either end. Both have to be free, or the walker would cut across a blocked corner.
        if (from.x != to.x && from.y != to.y) {
            EXPECT_TRUE(planner.Travel({to.x, from.y}));
            EXPECT_TRUE(planner.Travel({from.x, to.y}));
        }
    }
}

// The catalog gets a second item named "Дом" ahead of the first, one with an empty name and a
// second ground "Трава". The snapshot must keep one item for the name, chosen by key and not by
// place in the list, drop the nameless one, and keep the first ground's index, 0.
TEST(WorldSnapshot, OneItemPerNameWithBothOrientations) {
    std::vector<ItemSpec> specs{{"Дом", 4, 6}};
    MapEditorCatalog catalog = CatalogOf(specs, {"Трава"});
    MapEditorCatalog::Item other = catalog.items.front();
    other.key = "Дом старый";
    catalog.items.insert(catalog.items.begin(), other);
    MapEditorCatalog::Item unnamed = catalog.items.front();
    unnamed.key = "Безымянный";
    unnamed.name.clear();
    catalog.items.push_back(unnamed);
    catalog.grounds.push_back({"Трава", "Grounds/Другая"});
    const Snapshot snapshot = SnapshotOf(catalog);
    ASSERT_EQ(snapshot.items.size(), 1u);
    // "Дом" comes before "Дом старый" in ordinal order.
    EXPECT_EQ(snapshot.items.at("Дом").key, "Дом");
    EXPECT_EQ(snapshot.grounds.at("Трава"), 0);
    // A profile is found by the item's name followed by 0 for the straight orientation or 1 for
    // the turned one, which swaps the sides: 4 by 6 becomes 6 by 4. The lower corner is minus the
    // anchor, here (-2, -3).
    const MapWorldGenerator::Profile& straight = snapshot.profiles.at("Дом0");
    const MapWorldGenerator::Profile& flipped = snapshot.profiles.at("Дом1");
    EXPECT_EQ(straight.width, 4);
    EXPECT_EQ(straight.height, 6);
    EXPECT_EQ(straight.minX, -2);
    EXPECT_EQ(straight.minY, -3);
    EXPECT_EQ(flipped.width, 6);
    EXPECT_EQ(flipped.height, 4);
    // All 4 * 6 cells are occupied, since the default cell value is not 0.
    EXPECT_EQ(straight.cells.size(), 24u);
    // The profile points at the item inside the snapshot's own map, not at the catalog's, so the
    // pointer is good only as long as that entry lives.
    EXPECT_EQ(straight.item, &snapshot.items.at("Дом"));
}

// The reverse of the case above: two keys under one name are settled by choosing one, but two
// names under one key cannot be told apart by key, so the constructor throws.
TEST(WorldSnapshot, OneKeyUnderTwoNamesFails) {
    std::vector<ItemSpec> specs{{"Дом", 4, 6}, {"Сарай", 2, 2}};
    MapEditorCatalog catalog = CatalogOf(specs, {});
    catalog.items[1].key = "Дом";
    EXPECT_THROW(SnapshotOf(catalog), std::invalid_argument);
}

// With every cell 0 the size of 2 by 2 is not used: the profile shrinks to one cell at the origin,
// without the anchor's shift of -1. Its list of cells stays empty, so width times height is not
// always the number of cells listed.
TEST(WorldSnapshot, AnItemWithoutCellsTakesOneCell) {
    std::vector<ItemSpec> specs{{"Папоротник", 2, 2, 0}};
    const MapEditorCatalog catalog = CatalogOf(specs, {});
    const Snapshot snapshot = SnapshotOf(catalog);
    const MapWorldGenerator::Profile& profile = snapshot.profiles.at("Папоротник0");
    EXPECT_EQ(profile.width, 1);
    EXPECT_EQ(profile.height, 1);
    EXPECT_EQ(profile.minX, 0);
    EXPECT_TRUE(profile.cells.empty());
}

}  // namespace
}  // namespace cinder

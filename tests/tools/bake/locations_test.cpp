#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/parse.h"
#include "base/text.h"
#include "base/xml.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "tests/tools/bake/project_fixture.h"

namespace cinder::bake {
namespace {

/// A catalog of a few trees, the undergrowth of the grounds below and those grounds.
constexpr std::string_view kCatalog = R"(catalog grid turn=45 water=Grounds/Вода
defaults category=Деревья
item Береза
item Сосна
defaults category=Кусты
item Куст cells=4
item "Куст 2" cells=4
item Засохший_Кустарник cells=4
defaults category=Камни
item Камень cells=4
defaults category=Транспорт
item Грузовик size=2,7 anchor=1,3
defaults
cover Трава
cover Грунт
cover Песок
cover Бетон
cover Вода
)";

class LocationBake : public ProjectFixture {
protected:
    /// Bakes a location of this catalog from the lines of its plan, and reads its document.
    void BakePlan(std::string_view head, std::string_view body) {
        Write("assets/test.catalog", kCatalog);
        Write("assets/quay.location",
              fmt::format("include test.catalog\nsite Quay index=1 origin=0,0\n{}\n{}\n", head, body));
        const Pack pack = Bake();
        const auto document = pack.Read(EntryKind::Text, fmt::format("{}/Quay", MapEditorMap::kLocationsFolder));
        ASSERT_TRUE(document);
        map = MapEditorMap::FromJson(document->bytes).value();
        map.Normalize();
        catalog = FromJson<MapEditorCatalog>(pack.Read(EntryKind::Text, MapEditorCatalog::ResourcePath)->bytes).value();
    }

    /// The ground of a cell of the document.
    static std::string GroundAt(const MapEditorMap& map, const std::string& base, Vec2i cell) {
        for (const int32_t packed : map.paint) {
            const auto painted = MapEditorMap::UnpackCell(packed);
            if (painted.x == cell.x && painted.y == cell.y) return map.terrains[static_cast<size_t>(painted.t)];
        }
        return base;
    }

    /// The transition zones of the baked scene: where each stands, its box and its turn.
    struct Zone {
        Vec2 position;
        Vec2 size;
        float degrees;
    };
    std::vector<Zone> Zones() const {
        const auto text = Bake().Read(EntryKind::Xml, "Scenes/Quay");
        const auto pair = [](const std::string* words) {
            const auto parts = Split(*words, ' ', {.dropEmpty = true});
            return Vec2(ParseFloat(parts.at(0)).value(), ParseFloat(parts.at(1)).value());
        };
        std::vector<Zone> zones;
        for (const XmlElement& object : XmlElement::Parse(text->bytes, "Quay").children) {
            const std::string* component = object.Find("component");
            if (!component || *component != "PerehodScens") continue;
            const std::string* turn = object.Find("rotation");
            zones.push_back({pair(object.Find("position")), pair(object.children.at(0).Find("size")),
                             turn ? ParseFloat(*turn).value() : 0});
        }
        return zones;
    }

    MapEditorMap map;
    MapEditorCatalog catalog;
};

// A way out as wide as its road lies along the border it stands by, as deep as a point's square, and its width moves
// nothing else: the same trees and bushes stand in the same places.
TEST_F(LocationBake, AWayOutAsWideAsItsRoadSpansItAlongTheBorderAndMovesNothingElse) {
    // The same plan, its ways out points or as wide as their roads.
    const auto plan = [](std::string_view left, std::string_view far) {
        return fmt::format(
            "  entry 16 16\n  exit 1 2 16 arrive=1,1{}\n  exit 1 16 29 arrive=1,1{}\n"
            "  scatter Береза,Сосна,Куст 300 0 0 32 32 gap=0",
            left, far);
    };
    BakePlan("location Quay size=32,32 ground=Трава", plan("", ""));
    const std::vector<MapEditorMap::Obj> narrow = map.objects;
    const std::vector<Zone> points = Zones();
    ASSERT_EQ(points.size(), 2u);
    for (const Zone& zone : points) {
        EXPECT_EQ(zone.size, Vec2(2.8f));
        EXPECT_EQ(zone.degrees, 0);
    }

    BakePlan("location Quay size=32,32 ground=Трава", plan(" width=9", " width=2"));
    ASSERT_FALSE(narrow.empty());
    ASSERT_EQ(map.objects.size(), narrow.size());
    for (size_t index = 0; index < narrow.size(); ++index) {
        EXPECT_EQ(map.objects[index].k, narrow[index].k);
        EXPECT_EQ(Vec2(map.objects[index].x, map.objects[index].y), Vec2(narrow[index].x, narrow[index].y));
    }
    const std::vector<Zone> wide = Zones();
    ASSERT_EQ(wide.size(), 2u);
    // By the left border the way out runs along the grid's y, up the screen to the left; nine cells of it. By the far
    // border it runs along x, and one narrower than a point's square keeps the square's length.
    const float cell = glm::length(catalog.CornerToWorld(0, 1) - catalog.CornerToWorld(0, 0));
    EXPECT_EQ(wide[0].position, points[0].position);
    EXPECT_NEAR(wide[0].size.x, 9 * cell, 0.01f);
    EXPECT_NEAR(wide[0].size.y, 2.8f, 0.01f);
    EXPECT_NEAR(wide[0].degrees, -26.565f, 0.01f);
    EXPECT_EQ(wide[1].position, points[1].position);
    EXPECT_NEAR(wide[1].size.x, 2.8f, 0.01f);
    EXPECT_NEAR(wide[1].degrees, 26.565f, 0.01f);
}

// The map editor counts its cells from the map's middle, the plan from its corner: in the document of a quay, the
// sand painted on the plan's first cell lies on the map's first, a stone two cells short of the far corner claims the
// cell two short of the map's last, and the entry in the plan's middle is the spawn point in the map's middle cell.
TEST_F(LocationBake, TheDocumentLiesOnTheMapEditorsMapWithItsMiddleAtTheOrigin) {
    BakePlan("location Quay size=32,32 ground=Трава",
             "  paint Песок rect 0 0 1 1\n  place Камень 30 30\n  entry 16 16\n  exit 1 30 4 arrive=1,1");
    EXPECT_EQ(GroundAt(map, "Трава", {-16, -16}), "Песок");
    EXPECT_EQ(GroundAt(map, "Трава", {0, 0}), "Трава");
    const auto stone = std::ranges::find(map.objects, "Камень", &MapEditorMap::Obj::k);
    ASSERT_NE(stone, map.objects.end());
    std::vector<MapEditorCatalog::PlacedCell> cells;
    catalog.CollectCells(*catalog.Find(stone->k), {stone->x, stone->y}, stone->f, cells);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].cell, Vec2i(14, 14));
    EXPECT_TRUE(map.hasSpawn);
    EXPECT_LT(glm::length(Vec2(map.spawnX, map.spawnY) - catalog.CornerToWorld(0.5f, 0.5f)), 0.01f);
}

// A quay whose only soft ground is its beach: a tree on its concrete stands in a bed of soil, not of sand, which would
// read as a sandpit; where the location has grass, it grows from grass.
TEST_F(LocationBake, ATreeOnHardGroundGrowsFromSoilOrGrassButNeverFromSand) {
    for (const auto& [grounds, earth] : {std::pair("paint Песок rect 0 20 32 32", "Грунт"),
                                         std::pair("paint Песок rect 0 20 32 32\n  paint Трава disc 4 4 2", "Трава")}) {
        SCOPED_TRACE(earth);
        BakePlan("location Quay size=32,32 ground=Бетон",
                 fmt::format("  {}\n  place Береза 10 10\n  place Сосна 20 12\n  entry 16 4\n"
                             "  exit 1 30 4 arrive=1,1",
                             grounds));
        int trees = 0;
        for (const MapEditorMap::Obj& object : map.objects) {
            if (object.k != "Береза" && object.k != "Сосна") continue;
            ++trees;
            std::vector<MapEditorCatalog::PlacedCell> cells;
            catalog.CollectCells(*catalog.Find(object.k), {object.x, object.y}, object.f, cells);
            ASSERT_EQ(cells.size(), 1u);
            const Vec2i cell = cells[0].cell;
            for (const Vec2i& near : {Vec2i(0, 0), Vec2i(1, 0), Vec2i(0, 1), Vec2i(-1, 0), Vec2i(0, -1)})
                EXPECT_EQ(GroundAt(map, "Бетон", cell + near), earth) << object.k << " " << near.x << " " << near.y;
        }
        EXPECT_EQ(trees, 2);
    }
}

// Lorries among the trees and stones of an edge scatter, which may stand against them: marked apart, placed alone or
// in a row, they keep none against their side or across a corner of them, where with them it would make a notch that
// a walk along them runs into and stands in.
TEST_F(LocationBake, NoScatteredTreeOrStoneStandsAgainstWhatIsPlacedApart) {
    const auto scattered = [&] {
        std::vector<MapEditorMap::Obj> scattered;
        for (const MapEditorMap::Obj& object : map.objects) {
            if (object.k != "Грузовик") scattered.push_back(object);
        }
        return scattered;
    };
    const auto cellsOf = [&](const MapEditorMap::Obj& object) {
        std::vector<MapEditorCatalog::PlacedCell> cells;
        catalog.CollectCells(*catalog.Find(object.k), {object.x, object.y}, object.f, cells);
        return cells;
    };
    for (const std::string_view placed : {"place Грузовик 16 16", "row Грузовик 10 16 22 16 step=6"}) {
        SCOPED_TRACE(placed);
        const auto plan = [&](std::string_view apart) {
            return fmt::format(
                "  {}{}\n  entry 4 4\n  exit 1 30 4 arrive=1,1\n"
                "  scatter Береза,Сосна,Камень 150 0 0 32 32 gap=0",
                placed, apart);
        };
        BakePlan("location Quay size=32,32 ground=Трава", plan(""));
        const std::vector<MapEditorMap::Obj> before = scattered();
        std::vector<MapEditorCatalog::PlacedCell> lorryCells;
        for (const MapEditorMap::Obj& object : map.objects) {
            if (object.k == "Грузовик") std::ranges::copy(cellsOf(object), std::back_inserter(lorryCells));
        }
        ASSERT_FALSE(lorryCells.empty());
        const auto againstALorry = [&](const MapEditorMap::Obj& object) {
            return std::ranges::any_of(cellsOf(object), [&](const MapEditorCatalog::PlacedCell& own) {
                using Cell = MapEditorCatalog::Cell;
                const bool blocks = own.kind == Cell::Wall || own.kind == Cell::Water || own.kind == Cell::Shoot;
                return blocks && std::ranges::any_of(lorryCells, [&](const MapEditorCatalog::PlacedCell& side) {
                           const Vec2i off = own.cell - side.cell;
                           return std::abs(off.x) <= 1 && std::abs(off.y) <= 1;
                       });
            });
        };
        ASSERT_TRUE(std::ranges::any_of(before, againstALorry)) << "nothing stood against a lorry";

        BakePlan("location Quay size=32,32 ground=Трава", plan(" apart=1"));
        const std::vector<MapEditorMap::Obj> after = scattered();
        for (const MapEditorMap::Obj& object : after) {
            EXPECT_FALSE(againstALorry(object)) << object.k << " at " << object.x << ", " << object.y;
        }
        EXPECT_LT(after.size(), before.size());
    }
}

}  // namespace
}  // namespace cinder::bake

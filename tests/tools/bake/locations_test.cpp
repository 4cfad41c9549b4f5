#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/json.h"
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

    MapEditorMap map;
    MapEditorCatalog catalog;
};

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

}  // namespace
}  // namespace cinder::bake

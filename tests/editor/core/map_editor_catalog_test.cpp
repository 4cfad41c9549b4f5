/*
 * Pins down the geometry and lookups of the map editor's catalog. Grid coordinates go to world
 * positions and back, a world position picks a cell or an anchor, and CollectCells joins the two
 * by laying an item's footprint around the anchor its pivot falls on. Further checks cover the
 * rotation that lays pictures flat on the same grid, the ranking of cell kinds and the search by
 * key.
 */
#include "editor/core/document/map_editor_catalog.h"

#include <limits>

#include <gtest/gtest.h>

namespace cinder {
namespace {

using Cell = MapEditorCatalog::Cell;

TEST(MapEditorCatalog, GridConversionsAreInverse) {
    const MapEditorCatalog catalog;
    // A step along the grid's x axis adds 0.7071 to world x and half of that to world y; a step
    // along the grid's y axis takes 0.7071 from world x.
    EXPECT_NEAR(catalog.CornerToWorld(1, 0).x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(catalog.CornerToWorld(1, 0).y, 0.35355338f, 1e-6f);
    EXPECT_NEAR(catalog.CornerToWorld(0, 1).x, -0.70710677f, 1e-6f);
    // A cell is found by rounding down: -2.5 is in cell -3, where dropping the fraction would give
    // -2. An anchor is the nearest corner, so 3.4 gives 3 and 3.6 gives 4.
    EXPECT_EQ(catalog.WorldToCell(catalog.CornerToWorld(3.5f, -2.5f)), Vec2i(3, -3));
    EXPECT_EQ(catalog.WorldToAnchor(catalog.CornerToWorld(3.4f, -2.6f)), Vec2i(3, -3));
    EXPECT_EQ(catalog.WorldToAnchor(catalog.CornerToWorld(3.6f, 0.2f)), Vec2i(4, 0));
    for (const Vec2& grid : {Vec2(0), Vec2(17.25f, -3.5f), Vec2(-400, 999)}) {
        // The tolerance leaves room for float rounding, whose step near 999 is about 0.00006.
        const Vec2 back = catalog.WorldToGridF(catalog.CornerToWorld(grid));
        EXPECT_NEAR(back.x, grid.x, 1e-3f);
        EXPECT_NEAR(back.y, grid.y, 1e-3f);
    }
}

// Departs from converting any float to a cell: a place beyond an int's reach, or no number at all, is a cell far beyond
// every map, where it was an undefined conversion.
TEST(MapEditorCatalog, PlacesAsFarAsAFloatGoesAreCellsFarBeyondEveryMap) {
    const MapEditorCatalog catalog;
    // Half of an int's range, so adding a footprint's offsets to such a cell still cannot
    // overflow.
    constexpr int kFar = 1 << 30;
    const float huge = 1e30f;
    const float nothing = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(catalog.WorldToCell(catalog.CornerToWorld(huge, -huge)), Vec2i(kFar, -kFar));
    // Both grid axes depend on world x, so one coordinate that is no number spoils both, and both
    // land on the negative limit.
    EXPECT_EQ(catalog.WorldToAnchor({nothing, 0}), Vec2i(-kFar, -kFar));
    EXPECT_EQ(catalog.WorldToCell(catalog.CornerToWorld(3.5f, -2.5f)), Vec2i(3, -3));
    MapEditorCatalog::Item item;
    item.w = 2;
    item.h = 2;
    item.cells = {2, 2, 2, 2};
    std::vector<MapEditorCatalog::PlacedCell> cells;
    // An infinite pivot still yields the four cells of the 2 by 2 footprint; where they lie is
    // left open.
    catalog.CollectCells(item, {std::numeric_limits<float>::infinity(), 0}, false, cells);
    EXPECT_EQ(cells.size(), 4u);
}

TEST(MapEditorCatalog, GroundPicturesLieLikeTheGrid) {
    const MapEditorCatalog catalog;
    // A corner of a flat picture, one unit along the grid's x axis, lands where the grid puts that corner.
    const Vec3 corner = catalog.GroundRotation() * Vec3(1, 0, 0);
    const Vec2 expected = catalog.CornerToWorld(1, 0);
    EXPECT_NEAR(corner.x, expected.x, 1e-5f);
    EXPECT_NEAR(corner.y, expected.y, 1e-5f);
    // The second axis has to agree too, or a picture would match the grid along one edge and shear
    // away from it along the other.
    const Vec3 side = catalog.GroundRotation() * Vec3(0, 1, 0);
    EXPECT_NEAR(side.x, catalog.CornerToWorld(0, 1).x, 1e-5f);
    EXPECT_NEAR(side.y, catalog.CornerToWorld(0, 1).y, 1e-5f);
}

TEST(MapEditorCatalog, FootprintsFollowTheAnchorAndFlip) {
    const MapEditorCatalog catalog;
    // Cells are listed row by row: 2, 0, 1, then 3, 3, 3. With the anchor at column 1 and the
    // pivot at (10, 10), column 0 lies at x = 9. The 0 at (10, 10) is skipped, so five of the six
    // cells come out.
    MapEditorCatalog::Item item{.key = "x", .w = 3, .h = 2, .anchorX = 1, .anchorY = 0, .cells = {2, 0, 1, 3, 3, 3}};
    const Vec2 pivot = catalog.CornerToWorld(10, 10);
    std::vector<MapEditorCatalog::PlacedCell> cells;
    catalog.CollectCells(item, pivot, false, cells);
    EXPECT_EQ(cells, (std::vector<MapEditorCatalog::PlacedCell>{{{9, 10}, Cell::Wall},
                                                                {{11, 10}, Cell::Walkable},
                                                                {{9, 11}, Cell::Water},
                                                                {{10, 11}, Cell::Water},
                                                                {{11, 11}, Cell::Water}}));
    cells.clear();
    // A flip swaps the column and row offsets from the anchor. The wall, one column before it,
    // moves from (9, 10) to (10, 9), while the order of the cells still follows the unflipped
    // rows.
    catalog.CollectCells(item, pivot, true, cells);
    EXPECT_EQ(cells, (std::vector<MapEditorCatalog::PlacedCell>{{{10, 9}, Cell::Wall},
                                                                {{10, 11}, Cell::Walkable},
                                                                {{11, 9}, Cell::Water},
                                                                {{11, 10}, Cell::Water},
                                                                {{11, 11}, Cell::Water}}));
}

TEST(MapEditorCatalog, KindsAndKeys) {
    MapEditorCatalog::Item item{.w = 3, .h = 1, .cells = {1, 4, 2}};
    // The main kind goes by priority, not by the largest number: 2 wins over 4 here.
    EXPECT_EQ(item.MainKind(), Cell::Wall);
    EXPECT_EQ(item.KindMask(), (1u << 1) | (1u << 2) | (1u << 4));
    MapEditorCatalog::Item empty{.w = 2, .h = 1, .cells = {0, 0}};
    EXPECT_FALSE(empty.HasCells());
    EXPECT_EQ(empty.MainKind(), Cell::Skip);
    // A number outside the known kinds still gets a style and a priority instead of reading past a
    // table.
    EXPECT_EQ(MapEditorCatalog::KindStyle(static_cast<Cell>(9)).nameKey, "mapeditor.kind.none");
    EXPECT_EQ(MapEditorCatalog::Priority(static_cast<Cell>(9)), -1);

    MapEditorCatalog catalog;
    catalog.items = {{.key = "a", .name = "first"}, {.key = "a", .name = "second"}};
    ASSERT_NE(catalog.Find("a"), nullptr);
    // Of two items with the same key, the later one is found.
    EXPECT_EQ(catalog.Find("a")->name, "second");
    EXPECT_EQ(catalog.Find(""), nullptr);
}

}  // namespace
}  // namespace cinder

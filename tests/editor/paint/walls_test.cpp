// Walls: the strips that draw them, the wall and opening brushes, and the map's copy of the walls.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/shell/kit/journal_window_controls.h"
#include "editor/core/workspace/iso_wall_geometry.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using IsoWallGeometry::CellSet;

// Builds the mesh of one strip and returns how many quads it holds. A quad is four vertices and
// two triangles, so 76 vertices give 19 quads and must come with 114 indices; the check here runs
// for each caller.
size_t Quads(const CellSet& walls, Vec2i strip) {
    Mesh mesh;
    IsoWallGeometry::Fill(mesh, strip, walls, Vec2(0), Vec2(1, 0.5f), Vec2(-1, 0.5f));
    EXPECT_EQ(mesh.Triangles().size(), mesh.Vertices().size() / 4 * 6);
    return mesh.Vertices().size() / 4;
}

TEST(IsoWallGeometry, StripsAreRunsOfSixteenCellsOfOneScreenRow) {
    // A strip's y is the sum of the cell's coordinates, and its x is the cell's x divided by 16,
    // rounded down. (14, 1) gives 14 + 1 = 15 and so shares strip (0, 15) with (15, 0). The
    // negative rows matter because plain integer division would round -1 / 16 to 0 and not to -1.
    const struct {
        Vec2i cell, strip;
    } cases[] = {{{15, 0}, {0, 15}},  {{16, 0}, {1, 16}},    {{14, 1}, {0, 15}},
                 {{-1, 0}, {-1, -1}}, {{-16, 3}, {-1, -13}}, {{-17, 0}, {-2, -17}}};
    for (const auto& [cell, strip] : cases) {
        EXPECT_EQ(IsoWallGeometry::Strip(cell), strip) << cell.x << "," << cell.y;
        // The index within a strip runs from 0 to 15 on the negative side too: for (-17, 0) it is
        // -17 + 32 = 15, and for (-16, 3) it is -16 + 16 = 0.
        EXPECT_EQ(IsoWallGeometry::CellOf(strip, cell.x - 16 * strip.x), cell);
    }
}

TEST(IsoWallGeometry, ALoneWallHasTwoSidesOfNineCoursesAndACapAndANeighbourHidesASide) {
    // Two sides of nine courses and one cap make 2 * 9 + 1 = 19.
    EXPECT_EQ(Quads({{0, 0}}, {0, 0}), 19u);
    // Only (1, 0) lies in strip (0, 1), as its coordinates add up to 1; (0, 0) belongs to strip
    // (0, 0) and counts only as a neighbour. One side is left, so 9 + 1 = 10.
    EXPECT_EQ(Quads({{0, 0}, {1, 0}}, {0, 1}), 10u) << "the -x side of (1, 0) faces a wall";
    EXPECT_EQ(Quads({{0, 0}, {0, 1}}, {0, 1}), 10u) << "the -y side of (0, 1) faces a wall";
    EXPECT_EQ(Quads({{0, 0}}, {0, 1}), 0u);

    // The courses from the ground up. The stripe is the middle one, index 4, with three tiles on
    // either side of it.
    const Color32 bands[] = {IsoWallGeometry::Plinth, IsoWallGeometry::Tile,   IsoWallGeometry::Tile,
                             IsoWallGeometry::Tile,   IsoWallGeometry::Stripe, IsoWallGeometry::Tile,
                             IsoWallGeometry::Tile,   IsoWallGeometry::Tile,   IsoWallGeometry::Cornice};
    for (int band = 0; band < 9; ++band) EXPECT_EQ(IsoWallGeometry::BandColor(band), bands[band]) << band;
}

TEST(IsoWallGeometry, CoursesAreShadedBySideAndColumnAlsoAtNegativeCells) {
    Mesh mesh;
    // Strip({-1, 0}) is (-1, -1). Asking for the strip by its cell keeps the test to the colours
    // and leaves the numbering to the test above.
    IsoWallGeometry::Fill(mesh, IsoWallGeometry::Strip({-1, 0}), {{-1, 0}}, Vec2(0), Vec2(1, 0.5f), Vec2(-1, 0.5f));
    const auto vertices = mesh.Vertices();
    ASSERT_EQ(vertices.size(), 76u);
    // The shaded side comes first, its column y = 0; the lit one second, its column x = -1, which gives 2 * 2 more.
    EXPECT_EQ(vertices[0].color, (Color32{29, 43, 43, 255}));
    // Vertices 0 to 35 are the nine courses of the shaded side, 36 to 71 those of the lit one, and
    // 72 to 75 the cap. The column is -1 here, and -1 mod 3 has to count as 2; the language's own
    // remainder would give -1 and a darker tile.
    EXPECT_EQ(vertices[36].color, (Color32{41, 58, 58, 255}));
    EXPECT_EQ(vertices[40].color, (Color32{78, 88, 81, 255})) << "the next course: (-1 + 1) mod 3 adds nothing";
    EXPECT_EQ(vertices[72].color, IsoWallGeometry::Cap);
    EXPECT_FLOAT_EQ(vertices[72].position.y - vertices[36].position.y, 2.8f) << "the cap stands on the wall's top";
}

// Starts each test in paint mode with the wall brush in hand, so a test can draw at once and
// changes the brush only for an opening. A failed assertion in SetUp keeps the test's body from
// running.
class Walls : public EditorPlay {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenEditor());
        player.Press(KeyCode::B);
        ASSERT_TRUE(Editor().PaintMode());
        player.Click("ItemsContent/Стена");
        ASSERT_EQ(Editor().PaintBrush(), MapEditorController::WallBrush);
    }

    // CornerToWorld takes corners of the grid, so half a cell is added to aim at the middle: cell
    // (0, 0) is touched at (0.5, 0.5), well away from its neighbours.
    static Vec2 CellOnScreen(int x, int y) {
        return OnScreen(Editor().Catalog().CornerToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    // Draws one stroke with finger 0, moving at most one cell along the longer axis at a time.
    // From (0, 0) to (3, 3) that is three moves, each straight across a corner. With equal ends
    // the loop does not run, so nothing is divided by zero and the drag is a tap.
    void Drag(Vec2i from, Vec2i to) {
        player.Touch(0, CellOnScreen(from.x, from.y));
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        for (int step = 1; step <= steps; ++step) {
            const Vec2 along = Vec2(from) + Vec2(to - from) * (static_cast<float>(step) / static_cast<float>(steps));
            player.Touch(0, OnScreen(Editor().Catalog().CornerToWorld(along.x + 0.5f, along.y + 0.5f)));
        }
        player.Lift(0);
    }
};

// Departs from the ground palette's wall and opening tiles without an icon, which left two empty tiles beside the
// grounds' pictures: each shows a picture of its own, a run of wall and the same run with a doorway cut through it.
TEST_F(Walls, TheWallAndOpeningTilesShowTheirOwnPictures) {
    const auto icon = [this](std::string_view tile) -> const Image& {
        return player.Find(fmt::format("ItemsContent/{}", tile)).Require<JournalWindowControls>().Part<Image>("Icon");
    };
    for (const std::string_view tile : {"Стена", "Проём"}) {
        EXPECT_TRUE(icon(tile).IsEnabled()) << tile;
        EXPECT_NE(icon(tile).GetSprite(), nullptr) << tile;
    }
    EXPECT_NE(icon("Стена").GetSprite(), icon("Проём").GetSprite());
}

TEST_F(Walls, ADiagonalDragLeavesAnEdgeJoinedWallThatTheOpeningCutsAndOneUndoTakesAway) {
    // Each move crosses a corner, and cells that touch only at a corner would leave a gap. The
    // brush adds (i, i + 1) between (i, i) and (i + 1, i + 1), so four cells and three joints make
    // 7 walls.
    Drag({0, 0}, {3, 3});
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Editor().IsWall({i, i})) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Editor().IsWall({i, i + 1})) << "the joint above " << i;
    EXPECT_EQ(Editor().WallCount(), 7u);
    EXPECT_EQ(Editor().UndoCount(), 1u) << "a stroke is one step";
    EXPECT_EQ(Editor().Map().walls.front(), MapEditorMap::PackCell(0, 0, 0)) << "sorted, from the lowest y";
    EXPECT_EQ(Editor().ComputeCells().at({1, 1}), MapEditorCatalog::Cell::Wall);

    player.Click("ItemsContent/Проём");
    player.Tap(CellOnScreen(1, 1));
    EXPECT_FALSE(Editor().IsWall({1, 1}));
    EXPECT_EQ(Editor().WallCount(), 6u);
    EXPECT_EQ(Editor().UndoCount(), 2u);

    // The first undo brings back the cell that was cut, the second takes away all seven walls of
    // the drag.
    player.Press(KeyCode::LeftControl, KeyCode::Z);
    player.Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_EQ(Editor().WallCount(), 0u);
    EXPECT_EQ(Editor().WallStripCount(), 0u) << "the last wall of a strip takes its mesh away";
}

TEST_F(Walls, AWallHidesWhatStandsBehindItAndLeavesOccupiedAndSpawnCellsFree) {
    // The shed comes from the palette of objects, so the test leaves the wall brush and paint mode
    // first, then goes back to both once the shed stands.
    Editor().SelectPaintBrush(0);
    Editor().TogglePaintMode();
    PlaceFromPalette("Дома", "Сарай");
    const MapEditorController::Placed& shed = *Editor().PlacedObjects().back();
    const Vec2i under = Editor().Catalog().WorldToCell({shed.data->x, shed.data->y});
    ASSERT_TRUE(Editor().IsOccupied(under));
    Editor().TogglePaintMode();
    player.Click("ItemsContent/Стена");
    // Corner (-6.5, -6.5) is the middle of cell (-7, -7), the cell tapped below.
    Editor().TrySetSpawn(Editor().Catalog().CornerToWorld(-6.5f, -6.5f));
    ASSERT_TRUE(Editor().Map().hasSpawn);
    // Counted after the shed and the spawn are in place, so that only the two refused taps could
    // change it.
    const size_t steps = Editor().UndoCount();

    player.Tap(CellOnScreen(under.x, under.y)).Tap(CellOnScreen(-7, -7));
    EXPECT_EQ(Editor().WallCount(), 0u);
    EXPECT_EQ(Editor().UndoCount(), steps) << "a refused wall changes nothing";

    // Three cells lower on both axes is nearer the camera, which the smaller z at the end
    // confirms.
    const Vec2i front = under - Vec2i(3, 3);
    player.Tap(CellOnScreen(front.x, front.y));
    ASSERT_TRUE(Editor().IsWall(front));
    Object* strip = nullptr;
    for (Object& child : Editor().Owner().Children()) {
        if (child.Name() == "Стена") strip = &child;
    }
    ASSERT_NE(strip, nullptr);
    const auto& renderer = *strip->Get<MeshRenderer>();
    EXPECT_EQ(renderer.SortingLayer(), "Дома");
    EXPECT_LT(strip->Position().z, shed.go->Position().z) << "nearer the camera than the shed behind it";
}

TEST_F(Walls, ASecondFingerPutsTheStrokeBackWithNoStep) {
    player.Tap(CellOnScreen(2, 0));
    const size_t steps = Editor().UndoCount();
    player.Click("ItemsContent/Проём");
    // The finger stays down, so the opening has cut (2, 0) but the stroke is still unfinished. The
    // wall added next at (4, 4) joins the same stroke, which gives the second finger both a
    // removal and an addition to put back.
    player.Touch(0, CellOnScreen(2, 0));
    Editor().EditWall({4, 4}, true);
    EXPECT_FALSE(Editor().IsWall({2, 0}));
    player.Touch(1, Vec2(900, 300)).Touch(1, Vec2(1000, 300));
    EXPECT_TRUE(Editor().IsWall({2, 0}));
    EXPECT_FALSE(Editor().IsWall({4, 4}));
    player.Lift(1).Lift(0);
    EXPECT_EQ(Editor().UndoCount(), steps);
    EXPECT_EQ(Editor().Map().walls, std::vector<int32_t>{MapEditorMap::PackCell(2, 0, 0)});
}

TEST_F(Walls, SavedWallsReopenAsTheyWereAndThoseBeyondTheBorderAreDropped) {
    Drag({1, 0}, {-1, 0});
    Editor().EditWall({0, 1}, true);
    Editor().SaveWalls();
    // The order is by y and then by x, so (0, 1) comes last though its x is less than that of (1,
    // 0).
    EXPECT_EQ(Editor().Map().walls,
              (std::vector<int32_t>{MapEditorMap::PackCell(-1, 0, 0), MapEditorMap::PackCell(0, 0, 0),
                                    MapEditorMap::PackCell(1, 0, 0), MapEditorMap::PackCell(0, 1, 0)}));
    MapEditorMap map = Editor().Map();
    map.name = "стены";
    // The map reaches to both sides of zero, so at 160 cells wide its half is 80 and x = 80 is
    // already outside. The cell goes into a copy of the map, past the editor's own checks.
    map.walls.push_back(MapEditorMap::PackCell(80, 0, 0));
    ASSERT_TRUE(MapEditorStorage::Save(map));
    // Clears the editor, so that the walls counted after reopening can only have come from the
    // saved file. Five were saved and four come back.
    Editor().NewMap(false);
    EXPECT_EQ(Editor().WallCount(), 0u);
    Editor().OpenMap("стены", false);
    EXPECT_EQ(Editor().WallCount(), 4u) << "(80, 0) lies beyond a map of 160";
    EXPECT_TRUE(Editor().IsWall({0, 1}));
}

}  // namespace
}  // namespace cinder

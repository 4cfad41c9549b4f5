// The map's ground sprites: which cells they claim and with what kind, how they are drawn, those outside a smaller
// map, laboratory wall panels among them, and the base ground laid in blocks on large maps.

#include <gtest/gtest.h>

#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Cell = MapEditorCatalog::Cell;
using Quad = std::array<Vec2, 4>;

// Tries the quad geometry on its own first, then works on an open editor. The decal tests copy the
// current map, fill its `decals`, save it and open it again, then ask the controller which cells
// are claimed, which objects stand in the scene and which sprites a smaller map would lose. The
// last test lays no decals and changes only the size of the ground. Scene objects are looked up by
// their Russian names, so renaming one in the editor breaks these lookups.
TEST(DecalQuads, ACellIsCoveredByItsCentreInsideOrWithinHalfACellOfTheOutline) {
    const Quad small{Vec2(0.2f, 0.2f), Vec2(0.8f, 0.2f), Vec2(0.8f, 0.8f), Vec2(0.2f, 0.8f)};
    const Quad wide{Vec2(0.2f, 0.2f), Vec2(1.2f, 0.2f), Vec2(1.2f, 0.8f), Vec2(0.2f, 0.8f)};
    const Quad reversed{wide[3], wide[2], wide[1], wide[0]};
    // Both halves are needed: the distance alone would miss a centre deep inside a large quad, and
    // the inside test alone a centre just past an edge.
    const auto covers = [](const Quad& quad, Vec2 centre) {
        return MapEditorController::InsideQuad(quad, centre) ||
               MapEditorController::DistToQuadEdge(quad, centre) <= 0.5f;
    };
    EXPECT_TRUE(covers(small, {0.5f, 0.5f}));
    // The nearest edge is x = 0.8, which is 0.7 from the centre and so past the half cell.
    EXPECT_FALSE(covers(small, {1.5f, 0.5f}));
    EXPECT_TRUE(covers(wide, {1.5f, 0.5f})) << "0.3 from the outline";
    EXPECT_FALSE(covers(wide, {0.5f, 1.5f})) << "0.7 from it";
    EXPECT_FLOAT_EQ(MapEditorController::DistToQuadEdge(wide, {1.5f, 0.5f}), 0.3f);
    EXPECT_TRUE(MapEditorController::InsideQuad(reversed, {0.5f, 0.5f})) << "either winding";
    EXPECT_TRUE(MapEditorController::InsideQuad(wide, {1.2f, 0.5f})) << "on an edge";
    // All four edges have no length here, and the distance must still come out as the plain one
    // between (1, 1) and (1, 2).
    const Quad point{Vec2(1), Vec2(1), Vec2(1), Vec2(1)};
    EXPECT_FLOAT_EQ(MapEditorController::DistToQuadEdge(point, {1, 2}), 1);
}

class Decals : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    // The result is what a decal's `s` holds. An unknown key gives the list's size, one past the
    // last valid index, and not -1.
    int SpriteIndex(std::string_view key) {
        const auto& sprites = Editor().Catalog().decalSprites;
        return static_cast<int>(std::ranges::find(sprites, key) - sprites.begin());
    }
    // Goes through storage, so the decals are tested as a loaded map brings them. A failed ASSERT
    // leaves only this helper, and the calling test runs on.
    void Open(MapEditorMap map) {
        map.name = "земля";
        ASSERT_TRUE(MapEditorStorage::Save(map));
        Editor().OpenMap("земля", false);
    }
};

TEST_F(Decals, MarkingSpritesClaimCellsByPriorityAndBadEntriesAreSkipped) {
    MapEditorMap map = Editor().Map();
    const Vec2 at = Editor().Catalog().CornerToWorld(Vec2(0.5f));
    const int puddle = SpriteIndex("Decals/Лужа");
    // Three usable entries on one spot, then two whose indices lie outside the catalog. Wall comes
    // after Walkable on the same cell, and the third entry has an all-zero rotation and a zero x
    // scale.
    map.decals = {
        {.s = puddle, .x = at.x, .y = at.y, .qw = 1, .c = static_cast<int>(Cell::Walkable)},
        {.s = puddle, .x = at.x, .y = at.y, .qw = 1, .c = static_cast<int>(Cell::Wall)},
        {.s = puddle, .x = at.x, .y = at.y, .qx = 0, .qy = 0, .qz = 0, .qw = 0, .sx = 0, .sy = 2},
        {.s = 9999, .x = at.x, .y = at.y, .c = 2},
        {.s = -1, .x = at.x, .y = at.y, .c = 2},
    };
    Open(map);
    EXPECT_EQ(Editor().DecalObjectCount(), 3u) << "the bad indices are skipped";
    ASSERT_TRUE(Editor().DecalCells().contains({0, 0}));
    EXPECT_EQ(Editor().DecalCells().at({0, 0}), Cell::Wall) << "Wall wins whatever the order";
    // Child 2 is the third entry, the one with the zeros, as the objects stand in the order of the
    // list.
    const Object& flat = Editor().Owner().Find("Наземные спрайты")->Child(2);
    EXPECT_EQ(flat.LocalScale(), Vec3(1, 2, 1)) << "a zero scale counts as 1";
    EXPECT_EQ(flat.Rotation(), Quat(1, 0, 0, 0)) << "no rotation for four zeros";
    EXPECT_FLOAT_EQ(flat.Position().z, 49.5f);
    EXPECT_EQ(Editor().ComputeCells().at({0, 0}), Cell::Wall);
    // The cell already counts as Wall through its sprite, so `IsWall` is asked instead of
    // `ComputeCells` to see whether a wall was placed as well.
    Editor().EditWall({0, 0}, true);
    EXPECT_FALSE(Editor().IsWall({0, 0})) << "walls stay off what ground sprites claim";
}

TEST_F(Decals, ShrinkingTheMapRemovesTheSpritesOutsideButNotThoseOnTheBorder) {
    MapEditorMap map = Editor().Map();
    const int puddle = SpriteIndex("Decals/Лужа");
    // A map 40 cells wide runs from corner -20 to corner 20, so this sprite lies exactly on the
    // border and the next one half a cell past it.
    const Vec2 border = Editor().Catalog().CornerToWorld(Vec2(20, 0));
    const Vec2 beyond = Editor().Catalog().CornerToWorld(Vec2(20.5f, 0));
    map.decals = {{.s = puddle, .x = border.x, .y = border.y}, {.s = puddle, .x = beyond.x, .y = beyond.y}};
    Open(map);
    ASSERT_EQ(Editor().DecalsOutside(40, 40).size(), 1u);
    EXPECT_FLOAT_EQ(Editor().DecalsOutside(40, 40)[0].x, beyond.x);
    Editor().ApplySettings(40, 40, 0, 1);
    ASSERT_EQ(Editor().Map().decals.size(), 1u);
    EXPECT_FLOAT_EQ(Editor().Map().decals[0].x, border.x);
}

TEST_F(Decals, LaboratoryPanelsAmongTheSpritesGetTheirEdges) {
    MapEditorMap map = Editor().Map();
    const int panel = SpriteIndex("Dungeons/laboratory_wall_a");
    // With the key missing, every entry below would be skipped as a bad index and the later checks
    // would fail for a misleading reason.
    ASSERT_LT(static_cast<size_t>(panel), Editor().Catalog().decalSprites.size());
    // More panel ends than the edges are built for at once: they are built as the camera reaches them.
    for (int index = 0; index < 129; ++index)
        map.decals.push_back({.s = panel,
                              .x = static_cast<float>(index % 12) * 2,
                              .y = static_cast<float>(index / 12) * 3,
                              .qw = 1,
                              .c = 2});
    Open(map);
    const Object* edges = Editor().Owner().Find("Наземные спрайты/Кромки лабораторных стен");
    ASSERT_NE(edges, nullptr);
    EXPECT_NE(edges->Get<LabWallThickness>(), nullptr);
    // The 129 panels and the one object for their edges, which hangs under the same parent.
    EXPECT_EQ(Editor().DecalObjectCount(), 130u);
    RunFrames(2);
}

TEST_F(Decals, AGroundThatWouldRepeatTooOftenIsLaidInBlocksOfThirtyTwoRepeats) {
    Editor().ApplySettings(40, 40, 0, 1);
    EXPECT_TRUE(Editor().BaseGroundShown());
    EXPECT_EQ(Editor().GroundBlocksShown(), 0u);
    const Vec2 repeat = Editor().Owner().Find("Земля")->Require<SpriteRenderer>().GetSprite()->Size();
    Editor().ApplyGroundTiles(repeat * 160.f);  // (160 + 1)² = 25921 repeats.
    EXPECT_FALSE(Editor().BaseGroundShown());
    // 160 repeats at 32 to a block make 5 blocks a side.
    EXPECT_EQ(Editor().GroundBlocksShown(), 25u) << "5 rows of 5";
    // Going back down matters as much as going up: the 25 blocks laid before must vanish and the
    // single sprite must return.
    Editor().ApplyGroundTiles(repeat * 100.f);  // 10201 repeats.
    EXPECT_TRUE(Editor().BaseGroundShown());
    EXPECT_EQ(Editor().GroundBlocksShown(), 0u) << "spare blocks are put away";
}

}  // namespace
}  // namespace cinder

// Painting the ground: brushes, strokes with their one undo step, and the map's copy of the paint.

#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

class GroundPaint : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    static Vec2 CellOnScreen(int x, int y) {
        return OnScreen(Editor().Catalog().CornerToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    static int Painted() {
        int count = 0;
        for (int y = -10; y <= 10; ++y) {
            for (int x = -10; x <= 10; ++x) count += Editor().PaintAt({x, y}) >= 0 ? 1 : 0;
        }
        return count;
    }
    /// The whole screen as the next frame draws it.
    Bitmap Shot() {
        RunFrames(2);
        const Asset<Texture> target = Texture::CreateTarget("Shot", Window::kDefaultSize.x, Window::kDefaultSize.y);
        Service<RenderPipeline>().DrawScreen(*target);
        return Service<RenderPipeline>().ReadBack(*target);
    }
    /// A stroke through the cells, a frame at each.
    void Stroke(std::initializer_list<Vec2i> cells) {
        for (const Vec2i& cell : cells) player.Touch(0, CellOnScreen(cell.x, cell.y));
        player.Lift(0);
    }
    void ChooseBrush(std::string_view terrain, int side) {
        player.Click(fmt::format("ItemsContent/{}", terrain)).Click(fmt::format("TabsContent/Кисть {}", side));
    }
};

TEST_F(GroundPaint, AThreeByThreeBrushPaintsNineCellsAcrossFourChunksAndOneUndoTakesThemAway) {
    player.Press(KeyCode::B);
    ASSERT_TRUE(Editor().PaintMode());
    EXPECT_TRUE(player.Finds("TabsContent/Кисть 9"));
    ChooseBrush("Вода", 3);
    EXPECT_EQ(Editor().PaintSize(), 3);
    player.Tap(CellOnScreen(0, 0));

    EXPECT_EQ(Painted(), 9);
    for (const Vec2i& cell : {Vec2i(-1, -1), Vec2i(1, 1), Vec2i(-1, 1)}) EXPECT_TRUE(Editor().IsWater(cell));
    EXPECT_FALSE(Editor().IsWater({2, 0}));
    EXPECT_EQ(Editor().ChunkCount(), 4u) << "cells -1 and 0 lie in different chunks";
    EXPECT_EQ(Editor().UndoCount(), 1u);
    EXPECT_EQ(Editor().Map().terrains, std::vector<std::string>{"Вода"});
    ASSERT_EQ(Editor().Map().paint.size(), 9u);
    EXPECT_EQ(Editor().Map().paint.front(), MapEditorMap::PackCell(-1, -1, 0)) << "rows from the lowest y";
    EXPECT_TRUE(Title().starts_with("* "));

    player.Tap(CellOnScreen(0, 0));
    EXPECT_EQ(Editor().UndoCount(), 1u) << "painting what is there changes nothing";

    player.Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_EQ(Painted(), 0);
    EXPECT_EQ(Editor().ChunkCount(), 0u);
    EXPECT_TRUE(Editor().Map().paint.empty());
    EXPECT_FALSE(Title().starts_with("* "));
}

TEST_F(GroundPaint, AStrokeDrawsTheGroundAsMakingEveryChunkAgainDoesAndTakesAwayAChunkItEmpties) {
    player.Press(KeyCode::B);
    Editor().ApplySettings(300, 300, 0, 1);
    // Grass about a pool across four chunks, and a lone patch of grass far from both.
    const int grass = static_cast<int>(std::ranges::find(Editor().Terrains(), "Трава", &MapEditorTerrain::name) -
                                       Editor().Terrains().begin());
    for (int y = -14; y <= 14; ++y) {
        for (int x = -40; x <= 40; ++x) Editor().SetPaint({x, y}, x * x + y * y < 60 ? 0 : grass);
    }
    for (int y = 100; y < 103; ++y) {
        for (int x = 100; x < 103; ++x) Editor().SetPaint({x, y}, grass);
    }
    Editor().FlushChunks();
    const size_t chunks = Editor().ChunkCount();
    const size_t steps = Editor().UndoCount();

    // Sand over the grass, the pool's beach and its water, and back over grass only. This departs from
    // marking every painted cell dirty: a stroke over land remakes only its own chunks' cover, and the
    // beaches and stones about it only where water comes or goes, since they depend on water alone.
    ChooseBrush("Песок", 5);
    Stroke({{-36, 4}, {-20, 3}, {-6, 2}, {0, 1}, {9, -1}, {22, -3}, {35, -4}});
    Stroke({{-30, -10}, {-10, -11}, {10, -11}, {30, -10}});
    EXPECT_EQ(Editor().Terrains()[static_cast<size_t>(Editor().PaintAt({0, 1}))].name, "Песок");
    EXPECT_FALSE(Editor().IsWater({0, 1}));
    EXPECT_EQ(Editor().UndoCount(), steps + 2);
    const Bitmap stroked = Shot();
    for (int y = -2; y <= 1; ++y) {
        for (int x = -3; x <= 2; ++x) Editor().MarkDirty({32 * x + 16, 32 * y + 16});
    }
    Editor().FlushChunks();
    EXPECT_TRUE(Shot() == stroked) << "the stroke's meshes, beaches and stones are those of the whole chunks";

    Editor().SelectPaintBrush(MapEditorController::EraserBrush);
    Stroke({{100, 101}, {102, 101}});
    EXPECT_EQ(Editor().ChunkCount(), chunks - 1) << "a chunk that keeps no paint and no beach goes";
}

TEST_F(GroundPaint, TheSpawnPointIsRefusedOnPaintedWaterAndTakenBesideIt) {
    player.Press(KeyCode::B);
    ChooseBrush("Вода", 1);
    player.Tap(CellOnScreen(2, 2));
    ASSERT_TRUE(Editor().IsWater({2, 2}));
    player.Press(KeyCode::B);
    const size_t steps = Editor().UndoCount();

    const MapEditorCatalog& catalog = Editor().Catalog();
    Editor().TrySetSpawn(catalog.CornerToWorld(2.5f, 2.5f));
    EXPECT_TRUE(player.Sees("Точку спавна нельзя ставить на воду"));
    EXPECT_FALSE(Editor().Map().hasSpawn);
    EXPECT_EQ(Editor().UndoCount(), steps) << "a refused spawn point is no step";

    Editor().TrySetSpawn(catalog.CornerToWorld(3.5f, 2.5f));
    EXPECT_TRUE(Editor().Map().hasSpawn);
    EXPECT_TRUE(player.Sees("Точка спавна установлена"));
}

TEST_F(GroundPaint, TheMapNamesOnlyTheTerrainsInUseInRowOrderAndReloadsThem) {
    player.Press(KeyCode::B);
    ChooseBrush("Трава", 1);
    player.Tap(CellOnScreen(5, 5));
    ChooseBrush("Вода", 1);
    player.Tap(CellOnScreen(0, 0));
    Editor().SelectPaintBrush(MapEditorController::EraserBrush);  // The last tile, beyond the screen.
    player.Tap(CellOnScreen(0, 0));
    ChooseBrush("Вода", 1);
    player.Tap(CellOnScreen(3, 5));
    EXPECT_EQ(Editor().Map().terrains, (std::vector<std::string>{"Вода", "Трава"}));
    EXPECT_EQ(Editor().Map().paint,
              (std::vector<int32_t>{MapEditorMap::PackCell(3, 5, 0), MapEditorMap::PackCell(5, 5, 1)}));
    EXPECT_EQ(Editor().UndoCount(), 4u);

    Editor().Undo();
    EXPECT_EQ(Editor().PaintAt({3, 5}), MapEditorController::EraserBrush);
    EXPECT_EQ(Editor().Terrains()[static_cast<size_t>(Editor().PaintAt({5, 5}))].name, "Трава");
}

TEST_F(GroundPaint, BeyondTheBorderOverThePaletteOrWithASecondFingerNothingIsPainted) {
    player.Press(KeyCode::B);
    ChooseBrush("Вода", 9);
    Editor().ApplySettings(20, 20, 0, 1);
    Editor().SetPaintSize(9);
    player.Tap(CellOnScreen(9, 9));
    EXPECT_EQ(Painted(), 25) << "only the cells up to 9 lie inside a map of 20";
    const size_t steps = Editor().UndoCount();

    player.Tap("TabsContent/Кисть 1");
    EXPECT_EQ(Painted(), 25);
    EXPECT_EQ(Editor().PaintSize(), 1);

    player.Touch(0, CellOnScreen(-5, -5)).Touch(0, CellOnScreen(-5, -3));
    EXPECT_GT(Painted(), 25);
    player.Touch(1, Vec2(900, 300)).Touch(1, Vec2(1000, 300));
    EXPECT_EQ(Painted(), 25) << "a second finger puts the stroke back";
    player.Lift(1).Lift(0);
    EXPECT_EQ(Editor().UndoCount(), steps);
}

}  // namespace
}  // namespace cinder

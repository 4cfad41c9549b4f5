// Painting the ground: brushes, strokes with their one undo step, and the map's copy of the paint.

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "client/shell/localization/localization_manager.h"
#include "engine/input/key_code.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Paints by touching the screen at the places of map cells and compares what the editor then
// holds. The paint exists twice: as live terrain indices read by `PaintAt`, and as the packed
// `terrains` and `paint` lists of the map, which are what gets saved. A finished stroke updates
// both and makes one undo step if it changed anything. Tests that call `SetPaint` directly must
// follow it with `SyncPaintToMap` before reading the map's lists, or `FlushChunks` before counting
// chunks. Brushes can be chosen only after B has turned painting on.
class GroundPaint : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    // Half a cell is added to aim at the centre; a point on the corner could fall into a
    // neighbouring cell.
    static Vec2 CellOnScreen(int x, int y) {
        return OnScreen(Editor().Catalog().CornerToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    // Counts only the cells from -10 to 10, so paint farther out goes unnoticed. A negative index
    // marks an unpainted cell.
    static int Painted() {
        int count = 0;
        for (int y = -10; y <= 10; ++y) {
            for (int x = -10; x <= 10; ++x) count += Editor().PaintAt({x, y}) >= 0 ? 1 : 0;
        }
        return count;
    }
    /// The map's `terrains` and `paint` as writing out the paint of the cells within `half` of the middle gives them:
    /// in rows, each terrain numbered in the order of its first cell.
    static std::pair<std::vector<std::string>, std::vector<int32_t>> WrittenOut(int half) {
        std::pair<std::vector<std::string>, std::vector<int32_t>> lists;
        std::map<int, int> numbers;
        // Reads nothing but `PaintAt`, so it is independent of the merging it is compared with.
        // Cells beyond `half` are left out, so pass half the map's side, such as 100 for a map of
        // 200.
        for (int y = -half; y < half; ++y) {
            for (int x = -half; x < half; ++x) {
                const int terrain = Editor().PaintAt({x, y});
                if (terrain < 0) continue;
                // The number is stored only at a terrain's first cell. Cells of sand, sand and
                // water get 0, 0 and 1, and the names become sand, water.
                const auto [at, added] = numbers.try_emplace(terrain, static_cast<int>(lists.first.size()));
                if (added) lists.first.push_back(Editor().Terrains()[static_cast<size_t>(terrain)].name);
                lists.second.push_back(MapEditorMap::PackCell(x, y, at->second));
            }
        }
        return lists;
    }
    /// The whole screen as the next frame draws it.
    Bitmap Shot() {
        RunFrames(2);
        // Drawn into a texture so that the pixels can be read back. Two shots compare only if the
        // camera and the interface stay the same between them.
        const Asset<Texture> target = Texture::CreateTarget("Shot", Window::kDefaultSize.x, Window::kDefaultSize.y);
        Service<RenderPipeline>().DrawScreen(*target);
        return Service<RenderPipeline>().ReadBack(*target);
    }
    /// A stroke through the cells, a frame at each.
    void Stroke(std::initializer_list<Vec2i> cells) {
        // Touching again with the same finger moves it, so the whole list is one stroke until the
        // finger lifts.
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
    // A brush of 3 about (0, 0) covers -1 to 1 on both axes. That is nine cells on both sides of
    // zero each way, hence the four chunks below.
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

    // The single undo that follows relies on this as well: after an extra empty step it would
    // leave the nine cells in place.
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
        // The pool takes index 0 where x² + y² < 60: along an axis 7 is inside (49) and 8 is
        // outside (64).
        for (int x = -40; x <= 40; ++x) Editor().SetPaint({x, y}, x * x + y * y < 60 ? 0 : grass);
    }
    for (int y = 100; y < 103; ++y) {
        for (int x = 100; x < 103; ++x) Editor().SetPaint({x, y}, grass);
    }
    // The direct `SetPaint` calls leave the chunks waiting to be built, and the count taken next
    // must be that of the finished ground.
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
        // Marks a cell in the middle of each 32-cell square, 6 across and 4 up, covering cells -96
        // to 95 by -64 to 63. Both strokes lie well within that, so the flush makes again all the
        // ground they touched, and the picture must not change.
        for (int x = -3; x <= 2; ++x) Editor().MarkDirty({32 * x + 16, 32 * y + 16});
    }
    Editor().FlushChunks();
    EXPECT_TRUE(Shot() == stroked) << "the stroke's meshes, beaches and stones are those of the whole chunks";

    Editor().SelectPaintBrush(MapEditorController::EraserBrush);
    // The brush is still 5 wide. About (100, 101) it covers 98 to 102 by 99 to 103, which is the
    // whole lone patch, so its chunk loses its last paint.
    Stroke({{100, 101}, {102, 101}});
    EXPECT_EQ(Editor().ChunkCount(), chunks - 1) << "a chunk that keeps no paint and no beach goes";
}

// A stroke merges its own cells into the map's paint and keeps for undo only the lists it replaced; the map that
// comes of it is the one that writing all of the paint out again gives, whatever terrain it brings, moves ahead or
// takes away, stroke after stroke.
TEST_F(GroundPaint, AStrokeOnAPaintedMapWritesWhatWritingAllOfThePaintGivesAndUndoAndRedoGiveBothMapsBack) {
    player.Press(KeyCode::B);
    Editor().ApplySettings(200, 200, 0, 1);
    // Lays two bands to work on: grass in rows -4 to 4 and sand in rows 8 to 16, which puts grass
    // first in the map's list.
    ChooseBrush("Трава", 9);
    Stroke({{-20, 0}, {20, 0}});
    ChooseBrush("Песок", 9);
    Stroke({{-20, 12}, {20, 12}});
    const std::string saved = Editor().Map().ToJson();
    // The saved point comes after the two bands, so undoing the cases alone, and not the bands,
    // must clear the title's mark.
    Editor().MarkSaved();

    struct Case {
        std::string_view brush;
        int size;
        std::vector<Vec2i> stroke;
        std::string_view what;
    };
    // The order matters, since each case paints on what the one before left. Water first lies in
    // rows 19 to 21, after all else, then in row -12, ahead of all else, and the eraser's rows 8
    // to 16 are exactly those of the sand.
    const std::vector<Case> cases{
        {"Вода", 3, {{-10, 20}, {10, 20}}, "a terrain new to the map, first met after the others"},
        {"Вода", 1, {{0, -12}, {5, -12}}, "a terrain whose first cell now comes before all the others"},
        {"Ластик", 9, {{-20, 12}, {20, 12}}, "the last cells of a terrain, which the map then no longer names"},
        {"Песок", 5, {{-16, 10}, {16, -10}}, "a diagonal over three terrains"},
        {"Трава", 3, {{0, -12}, {5, -12}}, "the first cells of a terrain, whose next lie far on"},
        {"Вода", 9, {{-30, 30}, {30, 30}}, "a terrain whose first cell the last stroke sought"},
    };
    std::vector<std::string> maps{saved};
    for (const Case& each : cases) {
        if (each.brush == "Ластик")
            Editor().SelectPaintBrush(MapEditorController::EraserBrush);
        else
            ChooseBrush(each.brush, each.size);
        // The eraser is selected without a size and would keep the previous case's 1, too narrow
        // to remove the band of sand.
        Editor().SetPaintSize(each.size);
        for (const Vec2i& cell : each.stroke) player.Touch(0, CellOnScreen(cell.x, cell.y));
        player.Lift(0);
        const std::string merged = Editor().Map().ToJson();
        const auto [terrains, paint] = WrittenOut(100);
        EXPECT_EQ(Editor().Map().terrains, terrains) << each.what;
        EXPECT_EQ(Editor().Map().paint, paint) << each.what;
        EXPECT_NE(merged, maps.back()) << each.what;
        EXPECT_TRUE(Title().starts_with("* ")) << each.what;
        maps.push_back(merged);
    }
    // `maps[0]` is the saved map and `maps[n]` the one after case n, so undoing step n must give
    // `maps[n - 1]`, and its case has index n - 1.
    for (size_t step = maps.size() - 1; step > 0; --step) {
        Editor().Undo();
        EXPECT_EQ(Editor().Map().ToJson(), maps[step - 1]) << cases[step - 1].what;
    }
    EXPECT_FALSE(Title().starts_with("* ")) << "back at the saved map";
    for (size_t step = 1; step < maps.size(); ++step) {
        Editor().Redo();
        EXPECT_EQ(Editor().Map().ToJson(), maps[step]) << cases[step - 1].what;
    }
}

// A map from outside may list its paint in any order: the first stroke writes it all out in row order, and undo gives
// the map's own text back.
TEST_F(GroundPaint, AStrokeOnAMapWhosePaintIsOutOfOrderWritesItInRowsAndUndoGivesTheMapBackAsItCame) {
    MapEditorMap map;
    map.terrains = {"Трава", "Вода", "Песок"};
    // Lists the 121 cells from the highest to the lowest, grass and sand in a chequered pattern. A
    // negative odd sum gives -1 from %, which is also not 0 and so picks sand. Water is named but
    // has no cell.
    for (int y = 5; y >= -5; --y) {
        for (int x = 5; x >= -5; --x) map.paint.push_back(MapEditorMap::PackCell(x, y, (x + y) % 2 == 0 ? 0 : 2));
    }
    // The undo step must be taken before the map is replaced, and the rebuild comes last because
    // the live paint is made from the adopted map.
    Editor().PushUndo();
    Editor().AdoptMap(map);
    Editor().RebuildAll();
    const std::string came = Editor().Map().ToJson();

    player.Press(KeyCode::B);
    ChooseBrush("Вода", 1);
    Stroke({{8, 8}, {9, 8}});
    const std::string stroked = Editor().Map().ToJson();
    // Writes all of the paint out again, so equal texts show that the stroke already left the map
    // in its full row order.
    Editor().SyncPaintToMap();
    EXPECT_EQ(stroked, Editor().Map().ToJson());
    // In row order (-5, -5) comes first and is grass, as its sum -10 is even; (-4, -5) is sand,
    // and the water in row 8 comes last.
    EXPECT_EQ(Editor().Map().terrains, (std::vector<std::string>{"Трава", "Песок", "Вода"}));

    Editor().Undo();
    EXPECT_EQ(Editor().Map().ToJson(), came);
    Editor().Redo();
    EXPECT_EQ(Editor().Map().ToJson(), stroked);
}

// Departs from a ground's one name in the catalog, as the palette's objects do: each brush has its English name too,
// while the map keeps the ground's own name.
TEST_F(GroundPaint, TheBrushesNameTheGroundsInThePlayersLanguageAndTheMapKeepsTheirOwnNames) {
    for (const MapEditorCatalog::Ground& ground : Editor().Catalog().grounds)
        EXPECT_TRUE(ground.nameTranslations.contains("en")) << ground.name;
    player.Press(KeyCode::B);
    EXPECT_EQ(player.Read("ItemsContent/Песок"), "Песок");

    LocalizationManager::SetLanguage("en");
    // The frames let the new language reach labels already on the screen. The items keep the
    // ground's own name as their object name, so the same paths still find them and only the shown
    // text changes.
    RunFrames(2);
    for (const auto& [name, shown] : {std::pair{"Вода", "Water"}, std::pair{"Песок", "Sand"},
                                      std::pair{"Лесная подстилка", "Forest litter"}, std::pair{"Стена", "Wall"}})
        EXPECT_EQ(player.Read(fmt::format("ItemsContent/{}", name)), shown) << name;
    EXPECT_FALSE(player.Sees("Болотная топь"));
    ChooseBrush("Лесная подстилка", 1);
    player.Tap(CellOnScreen(0, 0));
    const int painted = Editor().PaintAt({0, 0});
    ASSERT_GE(painted, 0);
    EXPECT_EQ(Editor().Terrains()[static_cast<size_t>(painted)].name, "Лесная подстилка");
}

TEST_F(GroundPaint, TheSpawnPointIsRefusedOnPaintedWaterAndTakenBesideIt) {
    player.Press(KeyCode::B);
    ChooseBrush("Вода", 1);
    player.Tap(CellOnScreen(2, 2));
    ASSERT_TRUE(Editor().IsWater({2, 2}));
    // Leaves painting mode again. The steps are counted after the water was painted, so the
    // comparison below concerns the spawn point alone.
    player.Press(KeyCode::B);
    const size_t steps = Editor().UndoCount();

    const MapEditorCatalog& catalog = Editor().Catalog();
    // (2.5, 2.5) is the centre of the water cell (2, 2); the 3.5 used below is the centre of the
    // unpainted cell next to it.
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
    // Grass was painted first but stands second: both cells lie in row 5, and x = 3 comes before x
    // = 5. The erased water at (0, 0) leaves no trace in the lists.
    EXPECT_EQ(Editor().Map().terrains, (std::vector<std::string>{"Вода", "Трава"}));
    EXPECT_EQ(Editor().Map().paint,
              (std::vector<int32_t>{MapEditorMap::PackCell(3, 5, 0), MapEditorMap::PackCell(5, 5, 1)}));
    EXPECT_EQ(Editor().UndoCount(), 4u);

    Editor().Undo();
    EXPECT_EQ(Editor().PaintAt({3, 5}), MapEditorController::EraserBrush);
    // `PaintAt` gives an index into the editor's `Terrains()`, not into the map's own list, so the
    // terrain is compared by name.
    EXPECT_EQ(Editor().Terrains()[static_cast<size_t>(Editor().PaintAt({5, 5}))].name, "Трава");
}

TEST_F(GroundPaint, ShrinkingTheMapTakesThePaintBeyondItsBorderAndTheMapNamesOnlyTheTerrainsLeft) {
    const auto terrain = [](std::string_view name) {
        const auto& terrains = Editor().Terrains();
        return static_cast<int>(std::ranges::find(terrains, name, &MapEditorTerrain::name) - terrains.begin());
    };
    Editor().ApplySettings(40, 40, 0, 1);
    Editor().SetPaint({0, 0}, terrain("Вода"));
    Editor().SetPaint({15, 0}, terrain("Трава"));
    Editor().SetPaint({-3, 2}, terrain("Песок"));
    Editor().SyncPaintToMap();
    // Row 0 comes first, with water at x = 0 and grass at x = 15; sand is last because it lies in
    // row 2, although its x is the lowest.
    const std::vector<std::string> before{"Вода", "Трава", "Песок"};
    ASSERT_EQ(Editor().Map().terrains, before);

    Editor().ApplySettings(20, 20, 0, 1);
    EXPECT_FALSE(Editor().Ui()->ModalOpen()) << "paint alone asks nothing";
    EXPECT_TRUE(player.Sees("Карта 20 x 20"));
    EXPECT_EQ(Editor().PaintAt({15, 0}), MapEditorController::EraserBrush);
    EXPECT_EQ(Editor().Map().terrains, (std::vector<std::string>{"Вода", "Песок"}))
        << "the grass lay only beyond the new border";
    // Sand moves from number 2 to 1 once grass is gone, so the remaining cells must be packed
    // anew; merely dropping those outside would leave a wrong number.
    EXPECT_EQ(Editor().Map().paint,
              (std::vector<int32_t>{MapEditorMap::PackCell(0, 0, 0), MapEditorMap::PackCell(-3, 2, 1)}));

    Editor().Undo();
    EXPECT_EQ(Editor().Map().terrains, before);
    EXPECT_EQ(Editor().PaintAt({15, 0}), terrain("Трава"));
}

TEST_F(GroundPaint, BeyondTheBorderOverThePaletteOrWithASecondFingerNothingIsPainted) {
    player.Press(KeyCode::B);
    ChooseBrush("Вода", 9);
    Editor().ApplySettings(20, 20, 0, 1);
    Editor().SetPaintSize(9);
    // The brush of 9 about (9, 9) reaches from 5 to 13, and the map ends at 9, which leaves 5 by 5
    // cells.
    player.Tap(CellOnScreen(9, 9));
    EXPECT_EQ(Painted(), 25) << "only the cells up to 9 lie inside a map of 20";
    const size_t steps = Editor().UndoCount();

    player.Tap("TabsContent/Кисть 1");
    EXPECT_EQ(Painted(), 25);
    EXPECT_EQ(Editor().PaintSize(), 1);

    // The paint shows while the finger is still down but becomes an undo step only when it lifts,
    // so a second finger can still drop the stroke without leaving a step.
    player.Touch(0, CellOnScreen(-5, -5)).Touch(0, CellOnScreen(-5, -3));
    EXPECT_GT(Painted(), 25);
    player.Touch(1, Vec2(900, 300)).Touch(1, Vec2(1000, 300));
    EXPECT_EQ(Painted(), 25) << "a second finger puts the stroke back";
    player.Lift(1).Lift(0);
    EXPECT_EQ(Editor().UndoCount(), steps);
}

}  // namespace
}  // namespace cinder

// The paint of the map's cells in blocks of a chunk.

#include "editor/core/workspace/paint_cells.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace cinder {
namespace {

// Checks how cells are kept in blocks of 32 by 32, with no editor needed. Set returns what the
// cell held before, with None for unpainted, and the counts, blocks and row order must follow each
// change.
TEST(PaintCells, CellsOnEitherSideOfTheOriginGoInRowsAndTheirCounts) {
    PaintCells paint;
    // Each in a block of its own: negative cells fall into the chunks below and left of the origin.
    const std::vector<std::pair<Vec2i, int>> cells{{{31, -1}, 2}, {{-33, 0}, 1}, {{-1, -1}, 0},
                                                   {{32, 0}, 2},  {{-1, 0}, 1},  {{0, -32}, 3}};
    for (const auto& [cell, terrain] : cells) EXPECT_EQ(paint.Set(cell, terrain), PaintCells::None);
    EXPECT_EQ(paint.Size(), cells.size());
    EXPECT_EQ(paint.At({-1, -1}), 0);
    EXPECT_EQ(paint.At({0, 0}), PaintCells::None);
    EXPECT_EQ(paint.At({-32, 0}), PaintCells::None);
    EXPECT_EQ(paint.CellsOf(2), 2);
    EXPECT_EQ(paint.CellsOf(7), 0);
    // Division rounds down: chunk -2 spans cells -64 to -33, so -33 belongs there, where
    // truncation would give -1.
    EXPECT_EQ(PaintCells::ChunkOf({-33, 31}), Vec2i(-2, 0));
    ASSERT_NE(paint.BlockOf({-1, -1}), nullptr);
    // Cell -1 is the last of its chunk, 31 on each axis, hence index 1023. Terrain 0 is paint,
    // distinct from None.
    EXPECT_EQ((*paint.BlockOf({-1, -1}))[31 + 32 * 31], 0);

    std::vector<std::pair<Vec2i, int>> inRows;
    paint.ForEachInRows([&](Vec2i cell, int terrain) { inRows.emplace_back(cell, terrain); });
    // Rows rise by y, then x, across chunk borders.
    const std::vector<std::pair<Vec2i, int>> expected{{{0, -32}, 3}, {{-1, -1}, 0}, {{31, -1}, 2},
                                                      {{-33, 0}, 1}, {{-1, 0}, 1},  {{32, 0}, 2}};
    EXPECT_EQ(inRows, expected);
}

TEST(PaintCells, TakingAwayTheLastCellOfABlockForgetsIt) {
    PaintCells paint;
    paint.Set({5, 5}, 1);
    paint.Set({6, 5}, 1);
    EXPECT_EQ(paint.Set({5, 5}, 2), 1);
    EXPECT_EQ(paint.Set({5, 5}, PaintCells::None), 2);
    // Cell (6, 5) still holds the block.
    EXPECT_NE(paint.BlockOf({0, 0}), nullptr);
    EXPECT_EQ(paint.Set({6, 5}, PaintCells::None), 1);
    EXPECT_EQ(paint.BlockOf({0, 0}), nullptr);
    EXPECT_EQ(paint.At({6, 5}), PaintCells::None);
    EXPECT_TRUE(paint.Empty());
    EXPECT_EQ(paint.CellsOf(1), 0);
    // Clearing an unpainted cell adds nothing.
    EXPECT_EQ(paint.Set({1, 1}, PaintCells::None), PaintCells::None);
    EXPECT_TRUE(paint.Empty());
}

}  // namespace
}  // namespace cinder

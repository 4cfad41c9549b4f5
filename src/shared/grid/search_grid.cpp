/*
 * Maps cells to square blocks and tells a path search which blocks it may stand on and which steps
 * it may take. A step is tested twice: first the blocks by `CoarseWalkable`, then the straight
 * line between their representative points by the walker.
 */
#include "shared/grid/search_grid.h"

#include <cstdlib>

namespace cinder {

Vec2i SearchGrid::BlockOf(GridCell cell) const {
    const GridExtent& extent = _walker.grid.Extent();
    // Clamping first keeps the difference from going negative, where division would round towards
    // zero. With a lowest corner of -10 and a step of 4, cell -3 gives 7 / 4 = block 1.
    return (glm::clamp(cell, extent.min, extent.max) - extent.min) / _step;
}

GridCell SearchGrid::CoarseRepFine(Vec2i block) const {
    const GridExtent& extent = _walker.grid.Extent();
    return glm::min(extent.min + block * _step + _step / 2, extent.max);
}

Vec2 SearchGrid::PointOf(Vec2i block) const {
    return _walker.grid.Frame().GridToWorld(CoarseRepFine(block));
}

bool SearchGrid::CoarseWalkable(Vec2i block) const {
    if (!_blocks.Contains(block)) return false;

    const WalkGrid& grid = _walker.grid;
    // The summary has blocks of exactly this size, so a few bits replace sixteen cell tests. It
    // knows only the grid's marks; live obstacles come in with the line test of `CanStep`.
    if (_step == WalkGrid::kCoarseStep) {
        return !grid.BlockHas(CellKind::Wall, block) && !grid.BlockHas(CellKind::Shoot, block) &&
               (_walker.allowWater || !grid.BlockHas(CellKind::Water, block));
    }

    const GridCell first = grid.Extent().min + block * _step;
    const GridCell last = glm::min(first + (_step - 1), grid.Extent().max);
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            if (!_walker.IsWalkableCell({x, y})) return false;
        }
    }
    return true;
}

std::optional<Vec2i> SearchGrid::TrySnapCoarse(Vec2i block) const {
    constexpr int kFarthestRing = 6;
    for (int ring = 0; ring <= kFarthestRing; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                const Vec2i candidate = block + Vec2i(dx, dy);
                // Tries only the border of the square, since smaller rings have covered the
                // inside.
                if ((std::abs(dx) == ring || std::abs(dy) == ring) && CoarseWalkable(candidate)) return candidate;
            }
        }
    }
    return std::nullopt;
}

bool SearchGrid::CanStep(Vec2i block, Vec2i offset) const {
    if (!CoarseWalkable(block + offset)) return false;
    const bool isDiagonal = offset.x != 0 && offset.y != 0;
    // A diagonal step needs both blocks beside it, or the walker would clip a corner.
    if (isDiagonal &&
        !(CoarseWalkable({block.x + offset.x, block.y}) && CoarseWalkable({block.x, block.y + offset.y}))) {
        return false;
    }
    return _walker.IsLineWalkable(PointOf(block), PointOf(block + offset));
}

}  // namespace cinder

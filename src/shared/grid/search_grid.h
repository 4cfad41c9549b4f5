#pragma once

#include <optional>

#include "shared/grid/walker.h"

namespace cinder {

/// A walk grid as a path search sees it: in square blocks of 1, 2 or 4 cells, counted from (0, 0).
class SearchGrid {
public:
    SearchGrid(const Walker& walker, int step)
        : _walker(walker), _step(step), _blocks{GridCell(0), (walker.grid.Extent().Size() - 1) / step} {}

    /// The block of a cell, or the nearest one for a cell outside the grid.
    Vec2i BlockOf(GridCell cell) const;
    /// The cell that stands for a block: the middle one, or the last of the grid's.
    GridCell CoarseRepFine(Vec2i block) const;
    /// The world centre of the cell that stands for a block.
    Vec2 PointOf(Vec2i block) const;

    bool CoarseWalkable(Vec2i block) const;
    /// The block itself if it is walkable, else the first walkable one in the rings around it.
    std::optional<Vec2i> TrySnapCoarse(Vec2i block) const;
    /// Whether the neighbour at `offset` can be reached without cutting a corner.
    bool CanStep(Vec2i block, Vec2i offset) const;

private:
    const Walker& _walker;
    int _step;
    GridExtent _blocks;
};

}  // namespace cinder

#pragma once

#include <optional>
#include <vector>

#include "shared/grid/min_heap.h"
#include "shared/grid/search_grid.h"
#include "shared/grid/walker.h"

namespace cinder {

/// Finds walking paths with A*: cell by cell first, then in ever larger blocks, which reach further on a budget.
/// Keep one for its memory.
class PathFinder {
public:
    /// Fills `path` with 2 to 63 points joined by walkable lines, the first being `from`. A blocked goal is replaced by
    /// a free place near it. On failure `path` is empty.
    bool TryFindPath(const Walker& walker, Vec2 from, Vec2 to, std::vector<Vec2>& path);

private:
    struct Visit {
        float cost = 0;
        Vec2i cameFrom{0};
    };
    struct Pass {
        int step;
        int maxExpansions;
    };

    bool TryFindPathCore(const Walker& walker, Pass pass, Vec2 from, Vec2 to, std::vector<Vec2>& path);
    /// The way out of a pocket narrower than the blocks: cell by cell to the nearest cell from which a straight walk
    /// reaches a walkable block. Returns that block, with the walk from `from` in `_escape`.
    std::optional<Vec2i> EscapePocket(const Walker& walker, const SearchGrid& blocks, Vec2 from);
    bool Search(const SearchGrid& blocks, Vec2i start, Vec2i goal, int maxExpansions);
    /// Opens each neighbour of `at` that this way reaches for less than before, ranked by its cost, and towards a goal
    /// by the cost with the estimate of the rest.
    void OpenNeighbours(const SearchGrid& grid, Vec2i at, std::optional<Vec2i> goal);
    void TraceBack(const SearchGrid& blocks, Vec2i start, Vec2i goal);

    GridCellMap<Visit> _visits;
    MinHeap<Vec2i> _open;
    /// The path before it is smoothed.
    std::vector<Vec2> _raw;
    std::vector<Vec2> _escape;
};

}  // namespace cinder

/*
 * Decides whether a walker may stand on a cell or walk a straight line. The line test follows the
 * line from cell to cell, with one `AxisCrossings` for each axis telling when the next border
 * comes, and stops at the first cell that is not walkable.
 */
#include "shared/grid/walker.h"

#include <cmath>
#include <cstdint>

namespace cinder {
namespace {

/// A line's progress along one axis of the grid, as shares of its whole length.
struct AxisCrossings {
    AxisCrossings(int cell, float from, float to) : step(to - from > 0 ? 1 : -1) {
        const float span = to - from;
        // An axis without movement keeps both values at infinity, so its border is never the
        // nearer one.
        if (span == 0) return;
        spacing = std::abs(1 / span);
        // From 2.5 to 4.5 in cell 2, the border at 3 comes at 0.5 / 2 = 0.25 of the line, and
        // later ones every 0.5.
        next = (static_cast<float>(cell + (span > 0 ? 1 : 0)) - from) / span;
    }

    void Cross(int& cell) {
        cell += step;
        next += spacing;
    }

    int step;
    float spacing = kInfinity;
    float next = kInfinity;
};

}  // namespace

bool Walker::IsWalkableCell(GridCell cell) const {
    return grid.IsWalkable(cell, allowWater) &&
           !(obstacles && obstacles->BlocksCell(cell, grid.Frame().GridToWorld(cell)));
}

bool Walker::IsLineWalkable(Vec2 from, Vec2 to) const {
    constexpr float kThroughCorner = 1e-6f;

    const GridFrame& frame = grid.Frame();
    GridCell cell = frame.WorldToGrid(from);
    const GridCell end = frame.WorldToGrid(to);
    if (!grid.Extent().Contains(cell) || !grid.Extent().Contains(end)) return false;
    if (obstacles && obstacles->LiveSegmentBlocked(from, to)) return false;

    const Vec2 a = frame.ToAxes(from) / frame.CellSize();
    const Vec2 b = frame.ToAxes(to) / frame.CellSize();
    AxisCrossings x(cell.x, a.x, b.x);
    AxisCrossings y(cell.y, a.y, b.y);

    // The count bounds the loop if rounding leads the walk past `end`. The cell is tested before
    // it is compared, so the last one must be walkable too.
    for (int movesLeft = std::abs(end.x - cell.x) + std::abs(end.y - cell.y); IsWalkableCell(cell); --movesLeft) {
        if (cell == end) return true;
        if (movesLeft == 0) return false;

        if (std::abs(x.next - y.next) < kThroughCorner) {
            if (!IsWalkableCell({cell.x + x.step, cell.y}) || !IsWalkableCell({cell.x, cell.y + y.step})) return false;
            x.Cross(cell.x);
            y.Cross(cell.y);
        } else if (x.next < y.next) {
            x.Cross(cell.x);
        } else {
            y.Cross(cell.y);
        }
    }
    return false;
}

}  // namespace cinder

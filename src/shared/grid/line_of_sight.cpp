/*
 * Answers whether walls or closed gates stand between two points. Shots walk a line of cells and
 * stop at the first blocker, and the raycast then intersects the ray with that cell to get a point
 * and a distance. The plain wall test instead samples points along the line and ignores gates.
 */
#include "shared/grid/line_of_sight.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cinder {
namespace {

/// Far more than crosses any location, so that an absurd end point cannot stall the frame.
constexpr int kMostSteps = 1 << 16;

/// Narrows `enter`..`exit` to where the ray lies between two bounds on one axis. False once nothing is left.
bool RaySlab(float origin, float direction, float minimum, float maximum, float& enter, float& exit) {
    constexpr float kParallel = 1e-8f;
    // A parallel ray never crosses the bounds, so dividing would be meaningless. It either lies
    // between them all along, leaving the range as it is, or misses.
    if (std::abs(direction) < kParallel) return origin >= minimum && origin <= maximum;

    const float atMinimum = (minimum - origin) / direction;
    const float atMaximum = (maximum - origin) / direction;
    // From 0 with direction 0.5, bounds 2 and 3 are met at 4 and 6. A negative direction meets
    // them in the other order, hence the min and max.
    enter = std::max(enter, std::min(atMinimum, atMaximum));
    exit = std::min(exit, std::max(atMinimum, atMaximum));
    return enter <= exit;
}

}  // namespace

// A gate listed outside the grid's extent does not block.
bool LineOfSight::IsProjectileBlocking(GridCell cell) const {
    return _grid.Is(CellKind::Wall, cell) ||
           (_closedGates && _grid.Extent().Contains(cell) && _closedGates->contains(cell));
}

bool LineOfSight::IsLineBlockedByWall(Vec2 from, Vec2 to) const {
    constexpr float kSampleSpacing = 0.25f;
    constexpr float kShortest = 1e-4f;

    const float length = Distance(from, to);
    if (!std::isfinite(length)) return false;
    if (length < kShortest) return _grid.IsAt(CellKind::Wall, from);

    const Vec2 direction = (to - from) / length;
    // A length of 1.1 gives samples 0 to 4, the last at 1.0, which is why `to` is tested on its
    // own afterwards.
    const int lastSample = std::min(FloorToInt(length / kSampleSpacing), kMostSteps);
    for (int sample = 0; sample <= lastSample; ++sample) {
        if (_grid.IsAt(CellKind::Wall, from + direction * (static_cast<float>(sample) * kSampleSpacing))) return true;
    }
    return _grid.IsAt(CellKind::Wall, to);
}

std::optional<GridCell> LineOfSight::FindShotBlocker(Vec2 from, Vec2 to) const {
    if (!IsFinite(from) || !IsFinite(to)) return std::nullopt;
    const GridCell start = _grid.Frame().WorldToGrid(from);
    const GridCell end = _grid.Frame().WorldToGrid(to);

    // Bresenham's line.
    const int64_t spanX = std::abs(end.x - start.x);
    // The spans are 64-bit because the doubled error can exceed an int for cells near the limit.
    const int64_t spanY = std::abs(end.y - start.y);
    const GridCell stepX(end.x > start.x ? 1 : -1, 0);
    const GridCell stepY(0, end.y > start.y ? 1 : -1);
    int64_t error = spanX - spanY;

    GridCell cell = start;
    for (int steps = 0; cell != end && steps < kMostSteps; ++steps) {
        if (cell != start && IsProjectileBlocking(cell)) return cell;

        // With spans 3 and 1 the error starts at 2: the first step moves along x, the second along
        // both axes, the third along x, visiting (1, 0), (2, 1) and (3, 1).
        const bool movesX = 2 * error > -spanY;
        const bool movesY = 2 * error < spanX;
        // Two walls that touch at a corner leave no gap.
        if (movesX && movesY && IsProjectileBlocking(cell + stepX) && IsProjectileBlocking(cell + stepY)) {
            // Both cells block here; the one along x is reported.
            return cell + stepX;
        }
        if (movesX) {
            error -= spanY;
            cell += stepX;
        }
        if (movesY) {
            error += spanX;
            cell += stepY;
        }
    }
    return std::nullopt;
}

std::optional<WallHit> LineOfSight::TryRaycastWall(Vec2 from, Vec2 direction, float maxDistance) const {
    constexpr float kShortestSquared = 1e-6f;
    if (maxDistance <= 0 || LengthSquared(direction) < kShortestSquared) return std::nullopt;

    direction = Normalized(direction);
    // The cell where the ray ends is not tested, so a wall there gives no hit.
    const auto cell = FindShotBlocker(from, from + direction * maxDistance);
    if (!cell) return std::nullopt;

    const GridFrame& frame = _grid.Frame();
    const Vec2 origin = frame.ToAxes(from);
    // Must not be normalised again: the stretch changes its length, and keeping that makes the
    // slab results distances in the world.
    const Vec2 along = frame.VectorToAxes(direction);
    const Vec2 low = Vec2(*cell) * frame.CellSize();
    const Vec2 high = Vec2(*cell + 1) * frame.CellSize();
    float distance = 0;
    float exit = maxDistance;
    // The second call narrows the range left by the first, so both share `distance` and `exit`.
    if (!RaySlab(origin.x, along.x, low.x, high.x, distance, exit) ||
        !RaySlab(origin.y, along.y, low.y, high.y, distance, exit)) {
        // The line of cells can stray from the ray, which then only passes by.
        distance = Clamp(Dot(direction, frame.GridToWorld(*cell) - from), 0, maxDistance);
    }
    return WallHit{from + direction * distance, distance};
}

}  // namespace cinder

#pragma once

#include <optional>

#include "shared/grid/walk_grid.h"

namespace cinder {

/// Where a ray enters the cell that stops it.
struct WallHit {
    Vec2 point{0};
    float distance = 0;
};

/// Asks what stands between two points of a grid. Nothing blocks a line whose ends are not finite.
class LineOfSight {
public:
    /// `closedGates` are further cells that stop shots. Both must outlive this object.
    explicit LineOfSight(const WalkGrid& grid, const GridCellSet* closedGates = nullptr)
        : _grid(grid), _closedGates(closedGates) {}

    bool IsProjectileBlocking(GridCell cell) const;

    /// Samples the walls along the line, both ends included.
    bool IsLineBlockedByWall(Vec2 from, Vec2 to) const;
    /// The cell that stops a shot. Those in which it starts and ends never do.
    std::optional<GridCell> FindShotBlocker(Vec2 from, Vec2 to) const;
    std::optional<WallHit> TryRaycastWall(Vec2 from, Vec2 direction, float maxDistance) const;

private:
    const WalkGrid& _grid;
    const GridCellSet* _closedGates;
};

}  // namespace cinder

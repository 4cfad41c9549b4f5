#pragma once

#include "shared/grid/walk_grid.h"

namespace cinder {

/// What blocks the way besides the grid: things that were built or moved since it was baked.
class LiveObstacles {
public:
    virtual bool BlocksCell(GridCell cell, Vec2 center) = 0;
    virtual bool LiveSegmentBlocked(Vec2 from, Vec2 to) = 0;

protected:
    ~LiveObstacles() = default;
};

/// Somebody who walks on a grid, and the rules by which they do.
struct Walker {
    const WalkGrid& grid;
    bool allowWater = false;
    LiveObstacles* obstacles = nullptr;

    bool IsWalkableCell(GridCell cell) const;
    /// Whether every cell that the line crosses is walkable; through a corner, the cells on both sides too.
    bool IsLineWalkable(Vec2 from, Vec2 to) const;
};

}  // namespace cinder

#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/physics/physics.h"
#include "shared/grid/walker.h"

namespace cinder {

/// The obstacle colliders around one place, as paths see them.
class PathObstacles final : public LiveObstacles {
public:
    /// Gathers the obstacles around `origin` anew.
    void Refresh(Vec2 origin);
    void Clear();

    /// Whether an obstacle is too near the point for anybody to stand there.
    bool LiveCellBlocked(Vec2 point) const;
    /// The answer is remembered until the next `Refresh` or `Clear`.
    bool BlocksCell(GridCell cell, Vec2 center) override;
    bool LiveSegmentBlocked(Vec2 from, Vec2 to) override;

private:
    std::vector<Ref<Collider>> _colliders;
    GridCellMap<bool> _blockedCells;
    std::vector<Collider*> _overlaps;
    std::vector<CastHit> _casts;
};

}  // namespace cinder

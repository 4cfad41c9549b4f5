#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/math.h"

namespace cinder {

using GridCell = Vec2i;

struct GridCellHash {
    size_t operator()(GridCell cell) const {
        return std::hash<uint64_t>()(uint64_t{static_cast<uint32_t>(cell.x)} << 32 | static_cast<uint32_t>(cell.y));
    }
};

using GridCellSet = std::unordered_set<GridCell, GridCellHash>;
template <class T>
using GridCellMap = std::unordered_map<GridCell, T, GridCellHash>;

/// Where an isometric grid lies in the world. The grid's plane is the world stretched to twice its height, and the
/// grid's axes are turned within that plane.
class GridFrame {
public:
    /// No cell lies further out, so two cells can always be subtracted.
    static constexpr int kFarthestCell = (1 << 30) - 2;

    GridFrame() = default;
    GridFrame(Vec2 cellSize, Vec2 offset, float degrees);

    Vec2 CellSize() const { return _cellSize; }

    /// The cell along one axis at a position counted in cells; one too far out, or no number, gives the limit.
    static int CellIndex(float position);

    /// A point that is too far out, or no number, gives a cell at the limit.
    GridCell WorldToGrid(Vec2 world) const;
    /// The centre of the cell.
    Vec2 GridToWorld(GridCell cell) const;

    /// A world point along the grid's axes, in units of the plane.
    Vec2 ToAxes(Vec2 world) const { return VectorToAxes(world - _offset); }
    Vec2 VectorToAxes(Vec2 offset) const { return RotateInv({offset.x, offset.y * 2}); }
    Vec2 VectorToWorld(Vec2 alongAxes) const { return RotateFwd(alongAxes) * Vec2(1, 0.5f); }

    Vec2 RotateFwd(Vec2 v) const { return {v.x * _cos - v.y * _sin, v.y * _cos + v.x * _sin}; }
    Vec2 RotateInv(Vec2 v) const { return {v.x * _cos + v.y * _sin, v.y * _cos - v.x * _sin}; }

private:
    Vec2 _cellSize{1};
    Vec2 _offset{0};
    float _cos = 1;
    float _sin = 0;
};

}  // namespace cinder

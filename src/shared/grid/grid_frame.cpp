/*
 * Converts between world points and cells: a point is moved to the grid's axes, divided by the
 * cell size and floored, and the way back starts from the cell's centre.
 */
#include "shared/grid/grid_frame.h"

#include <cmath>

namespace cinder {

int GridFrame::CellIndex(float position) {
    // NaN fails every ordering comparison, so it must be caught before the clamp.
    if (std::isnan(position)) return -kFarthestCell;
    return Clamp(FloorToInt(position), -kFarthestCell, kFarthestCell);
}

GridFrame::GridFrame(Vec2 cellSize, Vec2 offset, float degrees)
    : _cellSize(cellSize),
      _offset(offset),
      _cos(std::cos(degrees * kDegreesToRadians)),
      _sin(std::sin(degrees * kDegreesToRadians)) {}

GridCell GridFrame::WorldToGrid(Vec2 world) const {
    const Vec2 cells = ToAxes(world) / _cellSize;
    return {CellIndex(cells.x), CellIndex(cells.y)};
}

Vec2 GridFrame::GridToWorld(GridCell cell) const {
    return VectorToWorld((Vec2(cell) + 0.5f) * _cellSize) + _offset;
}

}  // namespace cinder

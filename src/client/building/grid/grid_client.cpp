/*
 * Converts between world positions and the cells of a turned and squashed grid, and keeps the one
 * live grid registered. GridToWorld scales, turns, squashes and shifts; WorldToGrid undoes those
 * steps in the opposite order, so a change to one needs the same change in the other.
 */
#include "client/building/grid/grid_client.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void GridClient::Describe(TypeBuilder<GridClient>& type) {
    type.Field("cellSizeX", &GridClient::cellSizeX);
    type.Field("cellSizeY", &GridClient::cellSizeY);
    type.Field("gridOffset", &GridClient::gridOffset);
    type.Field("rotateZDegrees", &GridClient::rotateZDegrees);
    type.Field("isoYScale", &GridClient::isoYScale);
}

void GridClient::OnCreate() {
    if (Instance && Instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    Instance = *this;
}

void GridClient::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

Vec2 GridClient::Rotate(Vec2 vector, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

GridCell GridClient::WorldToGrid(Vec2 world) const {
    const float dx = world.x - gridOffset.x;
    const float dy = (world.y - gridOffset.y) / isoYScale;
    // With the default values, a point 0.5 above the offset is stretched to (0, 1), turned back to
    // about (0.71, 0.71) and lands in cell (0, 0).
    const Vec2 along = Rotate({dx, dy}, -rotateZDegrees);
    return {GridFrame::CellIndex(along.x / cellSizeX), GridFrame::CellIndex(along.y / cellSizeY)};
}

Vec2 GridClient::GridToWorld(GridCell cell) const {
    const Vec2 local{(static_cast<float>(cell.x) + 0.5f) * cellSizeX, (static_cast<float>(cell.y) + 0.5f) * cellSizeY};
    const Vec2 turned = Rotate(local, rotateZDegrees);
    return {gridOffset.x + turned.x, gridOffset.y + isoYScale * turned.y};
}

}  // namespace cinder

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "client/outlets/building_outlet.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

/// How the world's registries write the build grid's record of occupied cells. Each registry keeps a tracker of the
/// cells it marked for each object, so that it frees exactly those again.
namespace BuildGridOccupancy {

using Tracker = BuildingOutlet::OccupiedCells;

/// The item's footprint offsets around its own cell; none for an empty or unknown name.
std::optional<std::vector<Int2>> ResolveFootprint(std::string_view itemName);
/// The cells that the footprint covers around the origin. Mirroring turns each offset to (-y, x); without a
/// footprint the object covers its own cell alone.
std::vector<GridCell> FootprintCells(GridCell origin, const std::optional<std::vector<Int2>>& footprint, bool flipX);

/// Frees the object's old cells, then marks those of its footprint at the position.
void Refresh(int32_t id, std::string_view itemName, Vec2 worldPosition, bool flipX, Tracker* tracker);
/// A cell that another object has taken over keeps that object's mark.
void Remove(int32_t id, Tracker* tracker);
void ClearAll(Tracker* tracker);

}  // namespace BuildGridOccupancy

}  // namespace cinder

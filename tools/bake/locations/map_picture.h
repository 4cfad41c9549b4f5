#pragma once

#include <string>
#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/locations/location_plan.h"

namespace cinder::bake {

/// The map picture of a location: its grounds, water and what stands on them, seen from above, as the map's camera
/// shows it. The sprite covers the location's world bounds, held by its middle.
struct MapPicture {
    static constexpr float kPixelsPerUnit = 4;

    std::string key;
    /// The middle of the bounds, in the location's world.
    Vec2 centre{0};
};

MapPicture AddMapPicture(const LocationPlan& plan, const MapEditorCatalog& catalog, const std::string& origin,
                         std::vector<Entry>& entries);

}  // namespace cinder::bake

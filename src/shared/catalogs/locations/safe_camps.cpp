/*
 * Joins a fixed list of camp scenes with the camps among the high-level locations, once, on first
 * use.
 */
#include "shared/catalogs/locations/safe_camps.h"

#include <algorithm>
#include <vector>

#include "shared/catalogs/locations/high_level_locations.h"

namespace cinder::SafeCamps {

std::span<const int32_t> SceneIds() {
    static const auto sceneIds = [] {
        // These ids match the scenes in LocationScenes from "Online 0.5 S" (16) to "Online 10 S"
        // (26).
        std::vector<int32_t> camps = {16, 10, 11, 12, 13, 14, 19, 26};
        for (const auto& location : HighLevelLocations::All()) {
            if (location.IsCamp()) camps.push_back(location.SceneId);
        }
        return camps;
    }();
    return sceneIds;
}

bool Contains(int32_t sceneId) {
    return std::ranges::count(SceneIds(), sceneId) > 0;
}

}  // namespace cinder::SafeCamps

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/math.h"

/// The locations beyond level 55 and their two camps.
namespace cinder::HighLevelLocations {

struct Location {
    int32_t SceneId = 0;
    std::string Key;
    int32_t Level = 0;  ///< 0 for a camp.
    int32_t CampSceneId = 0;
    Vec2 Entry;  ///< Where a player arrives, in world coordinates.

    bool IsCamp() const { return Level == 0; }
};

std::span<const Location> All();
/// Null when the scene is not one of these.
const Location* TryGet(int32_t sceneId);
/// Ignores case and surrounding spaces.
const Location* ByKey(std::string_view locationKey);
bool IsCamp(int32_t sceneId);
/// 0 for a camp or an unknown key.
int32_t LevelFor(std::string_view locationKey);

}  // namespace cinder::HighLevelLocations

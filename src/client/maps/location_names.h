#pragma once

#include <cstdint>
#include <string_view>

/// The text keys of the locations' names, by scene id, as the map window, its camera and the level gate show them.
namespace cinder::LocationNames {

/// The key of a location's name; empty for a scene without one.
std::string_view KeyForScene(int32_t sceneId);
/// The key of one of the ten high-level locations' names; empty for any other scene.
std::string_view HighLevelNameKey(int32_t sceneId);
/// The key of the name of the location whose scene is called `sceneName`, the modes' own scenes among them; empty for
/// a scene without one.
std::string_view KeyForSceneName(std::string_view sceneName);

}  // namespace cinder::LocationNames

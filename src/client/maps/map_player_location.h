#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cinder {

class Scene;

/// The scene ids by which the maps know scenes, and where the local player is.
namespace MapPlayerLocation {

/// The id that the field atlas gives the scene's name, else its build index; -1 for none.
int32_t SceneId(const Scene* scene);
/// The local player's scene and its id: false without a view, in a scene not loaded, or with an id of 0 or less.
bool TryGet(Scene*& scene, int32_t& sceneId);
/// The location's name in the player's language, or the fallback for an id without one.
std::string Name(int32_t sceneId, std::string_view fallback);

}  // namespace MapPlayerLocation

}  // namespace cinder

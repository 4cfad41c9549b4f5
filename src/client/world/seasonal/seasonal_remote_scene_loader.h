#pragma once

#include <cstdint>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class Scene;

/// Loads every location. For a seasonal one the game holds only an empty carrier scene; its content is downloaded and
/// moved into that, so the rest of the client sees one ordinary scene.
namespace SeasonalRemoteSceneLoader {

/// Loads a location beside the present scenes, with the NPC templates that it needs, and keeps the loading panel
/// informed. After a failure, which is logged, the result is empty and nothing of the location is left loaded.
RoutineOf<Ref<Scene>> LoadScene(int32_t sceneId);

/// Whether a loaded scene has all that it needs.
bool HasContent(Scene& scene);
bool IsRemoteSeasonalScene(int32_t sceneId);
/// To be called once a location has been unloaded.
void Release(int32_t sceneId);

/// Raised with a carrier once its content is in place.
Signal<Ref<Scene>>& ContentReady();

}  // namespace SeasonalRemoteSceneLoader

}  // namespace cinder

#pragma once

#include <cstdint>

#include "engine/scene/routines/routine.h"
#include "engine/scene/scenes.h"

namespace cinder {

/// How a location's scene is had. By default every one ships with the game.
struct LocationLoaderOutlet {
    virtual ~LocationLoaderOutlet() = default;

    /// Loads it beside the present scenes. Empty on failure.
    virtual RoutineOf<Ref<Scene>> LoadScene(int32_t idScene) {
        auto loading = Scenes::Load(idScene, LoadMode::Additive);
        co_return co_await loading ? loading.GetScene() : nullptr;
    }
    /// A scene of this index was unloaded.
    virtual void Release(int32_t /*idScene*/) {}
};

}  // namespace cinder

/*
 * Matches a server scene id against build indices; when several loaded scenes share one, the
 * active scene wins, then the last listed.
 */
#include "client/world/server_scene_snapshot_target.h"

#include <ranges>

#include "engine/scene/scenes.h"

namespace cinder {

Scene* ServerSceneSnapshotTarget::TryFind(int32_t serverSceneId) {
    Scene& active = Scenes::Active();
    if (active.IsLoaded() && active.BuildIndex() == serverSceneId) return &active;
    for (const Ref<Scene>& scene : Scenes::All() | std::views::reverse) {
        if (scene && scene->IsLoaded() && scene->BuildIndex() == serverSceneId) return scene.Get();
    }
    return nullptr;
}

}  // namespace cinder

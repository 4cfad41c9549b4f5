/*
 * Translates a scene into the id by which the maps know it, finds the scene of the local player
 * and names a location by its id.
 */
#include "client/maps/map_player_location.h"

#include "client/maps/field_atlas.h"
#include "client/maps/location_names.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace cinder::MapPlayerLocation {

int32_t SceneId(const Scene* scene) {
    if (!scene) return -1;
    if (const FieldAtlas::Location* location = FieldAtlas::FindByKey(scene->Name())) return location->scene;
    // Build index 0 counts as no id: a scene unknown to the atlas gives 5 for index 5, but -1 for
    // index 0.
    return scene->BuildIndex() > 0 ? scene->BuildIndex() : -1;
}

bool TryGet(Scene*& scene, int32_t& sceneId) {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    // Both outputs are written even when the result is false, the scene possibly as null.
    scene = view ? view->Owner().GetScene() : nullptr;
    sceneId = SceneId(scene);
    return scene && scene->IsLoaded() && sceneId > 0;
}

std::string Name(int32_t sceneId, std::string_view fallback) {
    const std::string_view key = LocationNames::KeyForScene(sceneId);
    return key.empty() ? std::string(fallback) : L::T(key);
}

}  // namespace cinder::MapPlayerLocation

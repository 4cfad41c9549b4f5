/*
 * Reads the list of remote scenes from a resource when constructed and looks up a scene's address
 * in it.
 */
#include "client/world/seasonal/seasonal_remote_content_config.h"

#include "engine/assets/resources.h"
#include "engine/templates/data.h"

namespace cinder {

SeasonalRemoteContentConfig::SeasonalRemoteContentConfig() {
    if (Resources::Contains(EntryKind::Xml, kResourcePath)) ReadElement(ReadDocument(kResourcePath), *this);
}

std::optional<std::string> SeasonalRemoteContentConfig::TryGetAddress(int32_t sceneId) const {
    if (!enabledForThisBuild) return std::nullopt;
    for (const RemoteSceneDefinition& scene : remoteScenes) {
        // An entry with an empty address is passed over, so a later one with the same index can
        // still match.
        if (scene.buildIndex == sceneId && !scene.address.empty()) return scene.address;
    }
    return std::nullopt;
}

}  // namespace cinder

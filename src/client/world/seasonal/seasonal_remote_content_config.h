#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// A location whose content is downloaded.
struct RemoteSceneDefinition {
    /// The scene of the game that receives the content: its carrier.
    int32_t buildIndex = 0;
    /// The name of the scene in the content catalogue.
    std::string address;

    static void Fields(auto& field, auto& self) {
        field("buildIndex", self.buildIndex);
        field("address", self.address);
    }
};

/// Says which locations are downloaded. Use it as `Service<SeasonalRemoteContentConfig>()`.
struct SeasonalRemoteContentConfig {
    static constexpr std::string_view kResourcePath = "Settings/SeasonalRemoteContentConfig";

    /// Reads the resource; without it no scene is remote.
    SeasonalRemoteContentConfig();

    std::optional<std::string> TryGetAddress(int32_t sceneId) const;

    bool enabledForThisBuild = false;
    std::vector<RemoteSceneDefinition> remoteScenes;

    static void Fields(auto& field, auto& self) {
        field("enabledForThisBuild", self.enabledForThisBuild);
        field("remoteScenes", self.remoteScenes);
    }
};

}  // namespace cinder

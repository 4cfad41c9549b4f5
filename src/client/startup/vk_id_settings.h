#pragma once

#include <string>

namespace cinder {

/// The game's application at VK ID, from the deployment file.
struct VkIdSettings {
    std::string vkClientId;
    /// The authorization page of VK ID.
    std::string vkAuthUrl;

    static void Fields(auto& field, auto& self) {
        field("vkClientId", self.vkClientId);
        field("vkAuthUrl", self.vkAuthUrl);
    }
};

}  // namespace cinder

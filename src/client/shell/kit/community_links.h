#pragma once

#include <string>

namespace cinder {

/// Where players find help and each other: deployment settings. What is empty is not offered.
struct CommunityLinks {
    static void Fields(auto& field, auto& self) {
        field("supportEmail", self.supportEmail);
        field("telegramUrl", self.telegramURL_1);
        field("vkUrl", self.VkURL_1);
    }

    std::string supportEmail;
    /// The players' channel; the news channel is `StartupLinks::telegramURL`.
    std::string telegramURL_1;
    /// The game's page on VK.
    std::string VkURL_1;
};

}  // namespace cinder

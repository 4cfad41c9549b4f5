#pragma once

#include <string>

namespace cinder {

/// Where players find help and each other: deployment settings. What is empty is not offered.
struct CommunityLinks {
    static void Fields(auto& field, auto& self) {
        field("supportEmail", self.supportEmail);
        field("telegramUrl", self.telegramUrl);
        field("vkUrl", self.vkUrl);
    }

    std::string supportEmail;
    std::string telegramUrl;
    std::string vkUrl;
};

}  // namespace cinder

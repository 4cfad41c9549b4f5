#pragma once

#include <string>

namespace cinder {

/// Addresses that the start-up screens open, from the deployment file. What is empty opens nothing.
struct StartupLinks {
    static void Fields(auto& field, auto& self) {
        field("newsTelegramUrl", self.telegramURL);
        field("ruStoreUrl", self.ruStoreUrl);
        field("probeUrl", self.probeUrl);
    }

    /// The game's news channel, beside the community channel of `CommunityLinks`.
    std::string telegramURL;
    /// The game's page in the RuStore catalogue.
    std::string ruStoreUrl;
    /// The site that the start menu reaches once, to see that the web host answers.
    std::string probeUrl;
};

}  // namespace cinder

#pragma once

#include <string>
#include <string_view>

namespace cinder::standin {

/// Who an account is at VK ID, when it was made by signing in there.
struct ExternalIdentity {
    static constexpr std::string_view kSavedAs = "externalIdentity";
    std::string vkId;

    static void Fields(auto& field, auto& self) { field("vkId", self.vkId); }
};

}  // namespace cinder::standin

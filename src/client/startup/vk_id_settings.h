#pragma once

#include <string>
#include <string_view>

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

/// The address of a page of the browser sign-in: on the site for a local backend or without configured service
/// endpoints, else at the API's origin.
std::string OAuthRootUrl(std::string_view path);

/// A secret of `byteLength` random bytes in base64url, for the proof key of an authorization (RFC 7636).
std::string GeneratePkceRandomString(int byteLength);
/// The S256 challenge of a verifier: base64url of its SHA-256.
std::string CreatePkceCodeChallenge(std::string_view verifier);

}  // namespace cinder

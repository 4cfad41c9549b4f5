/*
 * Chooses the web root for OAuth requests and makes the random verifier and its SHA-256 challenge.
 */
#include "client/startup/vk_id_settings.h"

#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"

namespace cinder {

std::string OAuthRootUrl(std::string_view path) {
    const auto& client = TcpGameClient::Instatnce;
    // A local backend is served from the connected client's own site, even when the endpoints are
    // enabled. Without a client the result is empty.
    if (!GameServiceEndpoints::Enabled() || (client && client->IsLocalBackend())) {
        return client ? client->SiteUrl(path) : std::string();
    }
    return GameServiceEndpoints::ApiUrl(path);
}

// `byteLength` counts random bytes, not characters: every three bytes become four characters.
std::string GeneratePkceRandomString(int byteLength) {
    return ToBase64Url(SecureRandomBytes(static_cast<size_t>(byteLength)));
}

std::string CreatePkceCodeChallenge(std::string_view verifier) {
    const auto digest = Sha256(AsBytes(verifier));
    return ToBase64Url(digest);
}

}  // namespace cinder

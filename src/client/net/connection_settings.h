#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// Where the servers are, and how to trust them. `Service<ConnectionSettings>()` is what the deployment file says;
/// each `TcpGameClient` starts from a copy of that, and changes it as it is sent elsewhere.
struct ConnectionSettings {
    static constexpr std::string_view kLoopbackAddress = "127.0.0.1";
    static constexpr std::string_view kLoopbackName = "localhost";
    static constexpr std::string_view DefaultStatusServerHost = kLoopbackAddress;
    /// What the game client puts in place of a missing port. The start menu moves it on to the present one.
    static constexpr int32_t DefaultStatusServerPort = 8081;
    static constexpr int32_t kMenuStatusServerPort = 8082;
    static constexpr std::string_view DefaultStatusServerRoute = "/api/route/mode/world";

    /// The game client's repair of a blank or outdated address of the route server.
    void ApplyStatusServerDefaults();
    /// The start menu's, which also moves the route server off its old port.
    void ApplyMenuStatusServerDefaults();

    /// Whether `host` names this machine: "127.0.0.1", or "localhost" in any case.
    static bool IsLoopback(std::string_view host);
    /// What is dialled for `host`: "127.0.0.1" for "localhost", else the host itself.
    static std::string Dialled(std::string_view host);

    /// Whether the web API is the local one: with local connections only, or a game server written exactly
    /// "127.0.0.1" or "localhost" (another spelling of this machine still uses the site).
    bool IsLocalBackend() const;
    /// The address of a script of the web API, on whichever host is in use.
    std::string PhpUrl(std::string_view relativePath) const;
    /// The same on the primary host, even after a switch to the backup or to an IP address.
    std::string CanonicalPhpUrl(std::string_view path) const;
    /// A public page of the game's site.
    std::string SiteUrl(std::string_view relativePath = {}) const;

    // The game server.
    std::string networkAddress{kLoopbackAddress};
    int32_t port = 7777;
    int32_t version = 1;  ///< Of the protocol.
    bool localConnectionsOnly = false;
    std::string LoginPublicKeyXml;

    // The route server.
    std::string statusServerAddress{kLoopbackAddress};
    int32_t statusServerPort = kMenuStatusServerPort;
    std::string statusServerRoute{DefaultStatusServerRoute};
    bool statusServerUseHttps = false;

    // The site.
    std::string prodWebRoot;
    std::string localWebRoot;
    std::string siteDomain;
    /// Base64 SHA-256 digests of the keys that the site may present when it is reached by IP address.
    std::vector<std::string> PinnedPublicKeyHashes;
    /// The shared maps service's RSA-2048 signing key, as the Base64 of its modulus and of its public exponent, both
    /// most significant byte first. Without it no downloaded map verifies.
    std::string mapSigningModulus;
    std::string mapSigningExponent;
    std::string version_license_agreement;
    std::string version_privacy_policy;

    // The resource folders of all items and of ammunition ("boezopas"); empty for the default.
    std::string rootPathallItems;
    std::string rootPathItemsBoezopas;

    static void Fields(auto& field, auto& self) {
        field("networkAddress", self.networkAddress);
        field("port", self.port);
        field("version", self.version);
        field("localConnectionsOnly", self.localConnectionsOnly);
        field("LoginPublicKeyXml", self.LoginPublicKeyXml);
        field("statusServerAddress", self.statusServerAddress);
        field("statusServerPort", self.statusServerPort);
        field("statusServerRoute", self.statusServerRoute);
        field("statusServerUseHttps", self.statusServerUseHttps);
        field("prodWebRoot", self.prodWebRoot);
        field("localWebRoot", self.localWebRoot);
        field("siteDomain", self.siteDomain);
        field("PinnedPublicKeyHashes", self.PinnedPublicKeyHashes);
        field("mapSigningModulus", self.mapSigningModulus);
        field("mapSigningExponent", self.mapSigningExponent);
        field("version_license_agreement", self.version_license_agreement);
        field("version_privacy_policy", self.version_privacy_policy);
        field("rootPathallItems", self.rootPathallItems);
        field("rootPathItemsBoezopas", self.rootPathItemsBoezopas);
    }
};

}  // namespace cinder

/*
 * Repairs the stored address of the route server and builds web addresses from the settings. Both
 * script address builders ask `IsLocalBackend` first, so a local game server brings its own
 * scripts with it; after that, enabled service endpoints take precedence over the site's web root.
 * Nothing is cached: a changed `networkAddress` counts from the next call.
 */
#include "client/net/connection_settings.h"

#include <fmt/format.h>

#include "base/text.h"
#include "client/net/web/game_service_endpoint_policy.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/net/web/web_host_fallback.h"

namespace cinder {
namespace {

constexpr std::string_view kFormerStatusServerRoute = "/api/status/world";
/// The scripts of the web API, under a web root and under the service's origin.
constexpr std::string_view kLocalScripts = "{}/scripts/phpHttps/{}";
constexpr std::string_view kScripts = "{}/php/{}";
constexpr std::string_view kServiceScripts = "php/{}";

}  // namespace

void ConnectionSettings::ApplyStatusServerDefaults() {
    if (IsBlank(statusServerAddress)) statusServerAddress = DefaultStatusServerHost;
    if (statusServerPort < 1) statusServerPort = DefaultStatusServerPort;
    // The match with the former route is exact, so a custom route is kept, even one that differs
    // from it only in case.
    if (IsBlank(statusServerRoute) || statusServerRoute == kFormerStatusServerRoute) {
        statusServerRoute = DefaultStatusServerRoute;
    }
}

void ConnectionSettings::ApplyMenuStatusServerDefaults() {
    ApplyStatusServerDefaults();
    // Must follow the shared repair, which turns a missing port into the old default: 0 becomes
    // 8081, then 8082, while 9000 stays.
    if (statusServerPort == DefaultStatusServerPort) statusServerPort = kMenuStatusServerPort;
}

bool ConnectionSettings::IsLoopback(std::string_view host) {
    return host == kLoopbackAddress || EqualsIgnoreCase(host, kLoopbackName);
}

std::string ConnectionSettings::Dialled(std::string_view host) {
    return std::string(host == kLoopbackName ? kLoopbackAddress : host);
}

bool ConnectionSettings::IsLocalBackend() const {
    return localConnectionsOnly || networkAddress == kLoopbackAddress || networkAddress == kLoopbackName;
}

std::string ConnectionSettings::PhpUrl(std::string_view relativePath) const {
    if (IsLocalBackend()) return fmt::format(kLocalScripts, localWebRoot, relativePath);
    if (GameServiceEndpoints::Enabled())
        return GameServiceEndpoints::ApiUrl(fmt::format(kServiceScripts, relativePath));
    return WebHostFallback::Rewrite(fmt::format(kScripts, prodWebRoot, relativePath));
}

std::string ConnectionSettings::CanonicalPhpUrl(std::string_view path) const {
    // The template brings its own slash, so one at the end of the root is trimmed: "web/" and
    // "a.php" give "web/scripts/phpHttps/a.php".
    if (IsLocalBackend()) return fmt::format(kLocalScripts, TrimEnd(localWebRoot, "/"), path);
    // Skips `WebHostFallback::Rewrite`, which `PhpUrl` applies; that keeps this address on the
    // primary host.
    if (!GameServiceEndpoints::Enabled()) return fmt::format(kScripts, TrimEnd(prodWebRoot, "/"), path);
    return GameServiceEndpointPolicy::Url(GameServiceEndpoints::CanonicalApiOrigin(),
                                          fmt::format(kServiceScripts, path));
}

std::string ConnectionSettings::SiteUrl(std::string_view relativePath) const {
    return Join({prodWebRoot, relativePath}, "/");
}

}  // namespace cinder

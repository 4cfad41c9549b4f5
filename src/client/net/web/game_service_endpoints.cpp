/*
 * Reads the service origins from a resource, keeps the checked result in `State`, and moves
 * addresses onto those origins. What needs an origin goes through `Loaded`, so the first such call
 * does the reading. The switch to the backup is a flag beside the settings: `ApiOrigin` follows
 * it, while `CanonicalApiOrigin` stays on the primary.
 */
#include "client/net/web/game_service_endpoints.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/connection_settings.h"
#include "client/net/web/game_service_endpoint_policy.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/url.h"
#include "engine/scene/service.h"

namespace cinder::GameServiceEndpoints {
namespace {

constexpr std::string_view kResource = "game-service-endpoints";

struct Settings {
    bool enabled = false;
    std::string apiOrigin;
    std::string backupApiOrigin;
    std::string contentOrigin;
    std::string webSocketOrigin;

    static void Fields(auto& field, auto& self) {
        field("enabled", self.enabled);
        field("apiOrigin", self.apiOrigin);
        field("backupApiOrigin", self.backupApiOrigin);
        field("contentOrigin", self.contentOrigin);
        field("webSocketOrigin", self.webSocketOrigin);
    }
};

struct State {
    /// With each origin validated, or empty.
    std::optional<Settings> settings;
    bool useBackup = false;
};

// A missing resource is read as "null", which parses to an empty optional and gives the same
// disabled settings as `enabled` being false. Neither case checks any origin; text that does not
// parse throws.
Settings Load() {
    auto read = FromJson<std::optional<Settings>>(Resources::ReadText(kResource).value_or("null"));
    if (!read) throw std::invalid_argument(fmt::format("{}: {}", kResource, read.error()));
    if (!*read || !(*read)->enabled) return {};

    const auto validate = [](std::string_view origin) {
        return GameServiceEndpointPolicy::ValidateOrigin(origin, Service<Platform>().isDevelopmentBuild);
    };
    Settings settings = **read;
    settings.apiOrigin = validate(settings.apiOrigin);
    settings.backupApiOrigin = IsBlank(settings.backupApiOrigin) ? "" : validate(settings.backupApiOrigin);
    // Compared after validation, so an origin with its scheme's default port written out equals
    // the same one without it.
    if (settings.backupApiOrigin == settings.apiOrigin) {
        throw std::invalid_argument("Backup API must differ from the primary API.");
    }
    // The fallback is the primary origin, and it stays so after a switch to the backup API.
    settings.contentOrigin = IsBlank(settings.contentOrigin) ? settings.apiOrigin : validate(settings.contentOrigin);
    settings.webSocketOrigin = IsBlank(settings.webSocketOrigin) ? "" : validate(settings.webSocketOrigin);
    return settings;
}

// When `Load` throws, nothing is stored, so the next call reads the resource again.
const Settings& Loaded() {
    auto& settings = Service<State>().settings;
    if (!settings) settings = Load();
    return *settings;
}

bool IsContentPath(std::string_view path) {
    return path.starts_with("/seasonal/") || path.starts_with("/play/StreamingAssets/");
}

}  // namespace

bool Enabled() {
    return Loaded().enabled;
}

// The reference points into `State`, so it must not be kept across `Reset`.
const std::string& ApiOrigin() {
    return Service<State>().useBackup ? Loaded().backupApiOrigin : Loaded().apiOrigin;
}

const std::string& CanonicalApiOrigin() {
    return Loaded().apiOrigin;
}

std::string ApiUrl(std::string_view path) {
    return GameServiceEndpointPolicy::Url(ApiOrigin(), path);
}

bool TryUseBackup() {
    // The test for an empty backup comes first, so the flag is never set without a backup;
    // `ApiOrigin` would be empty otherwise.
    if (Loaded().backupApiOrigin.empty() || std::exchange(Service<State>().useBackup, true)) return false;
    Log::Warning("[GameAPI] Switching to the configured backup API after a transport failure.");
    return true;
}

std::string RewriteUrl(const std::string& url) {
    const auto parsed = Enabled() ? Url::Parse(url) : std::nullopt;
    if (!parsed) return url;
    // Matches the primary even after the switch, which is how addresses built on it reach the
    // backup.
    if (parsed->Origin() == CanonicalApiOrigin()) return ApiOrigin() + parsed->PathAndQuery();
    if (IsSiteHost(parsed->host) && IsContentPath(parsed->path)) return Loaded().contentOrigin + parsed->PathAndQuery();
    return url;
}

bool IsSiteHost(std::string_view host) {
    const std::string& domain = Service<ConnectionSettings>().siteDomain;
    // Without the first test, an empty host would match an unset domain.
    return !domain.empty() && (EqualsIgnoreCase(host, domain) || EqualsIgnoreCase(host, "www." + domain));
}

void Reset() {
    Service<State>() = {};
}

void InstallContentRouting() {
    if (!Enabled()) return;
    auto& addresses = Service<ContentAddresses>();
    // The capture copies the hook as it stood, so an earlier transform runs first and this one
    // does not call itself.
    addresses.transform = [previous = addresses](const std::string& url) { return RewriteUrl(previous.Of(url)); };
}

}  // namespace cinder::GameServiceEndpoints

/*
 * Builds the status URL from the connection settings or the game service endpoints, fetches it up
 * to kAttempts times and returns the first readable reply. Between failed attempts a StatusAddress
 * carries where to ask next, which may move to a backup service or to the server's IP address. A
 * local backend keeps its one address throughout. The last failure is remembered and, once the
 * attempts run out, turned into a refusing reply, so callers need no separate error path.
 */
#include "client/startup/connection/server_status.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/connection_settings.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/net/web/web_host_fallback.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/log_text.h"
#include "engine/platform/web/http.h"
#include "engine/scene/routines/waits.h"

namespace cinder::ServerStatus {
namespace {

// With three attempts and two pauses, the waiting adds up to at most about 30.7 s: 3 × 10 s plus 2
// × 0.35 s.
constexpr Seconds kTimeout = 10s;
constexpr Seconds kBetweenAttempts = 0.35s;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

// Fragments looked for anywhere in the server's text, ignoring case, so they have to stay in step
// with the wording the server sends.
constexpr std::string_view kClientTooNew[] = {"новее, чем у сервера", "версия клиента слишком новая"};
constexpr std::string_view kUnsupportedClient[] = {"версия клиента больше не поддерживается", "обновите свою версию",
                                                   "версия устарела", "версия игры устарела"};

struct StatusServerErrorResponse {
    std::string message;
    static void Fields(auto& field, auto& self) { field("message", self.message); }
};

bool ContainsAny(std::string_view text, std::span<const std::string_view> phrases) {
    if (IsBlank(text)) return false;
    return std::ranges::any_of(phrases, [&](std::string_view phrase) { return ContainsIgnoreCase(text, phrase); });
}

std::string Route(ConnectionSettings* settings) {
    std::string route =
        settings ? settings->statusServerRoute : std::string(ConnectionSettings::DefaultStatusServerRoute);
    // A blank route and this particular one both give way to the default. The result is written
    // back to the settings, so later readers of statusServerRoute see the route that was really
    // used.
    if (IsBlank(route) || route == "/api/status/world") route = ConnectionSettings::DefaultStatusServerRoute;
    if (settings) settings->statusServerRoute = route;
    return route;
}

ConnectionSettings* CurrentSettings() {
    return TcpGameClient::Instatnce.Get();
}

bool IsLocal() {
    return TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsLocalBackend();
}

/// Where the status is asked for: at the domain, or at its server's IP address in its place.
struct StatusAddress {
    std::string domainUrl;
    std::string url;
    bool viaIp = false;
};

/// The status that a successful answer carries; none, and the fault logged, where it cannot be read.
std::optional<ServerStatusResponse> ReadStatus(const HttpResponse& response) {
    const auto parsed = Json::Parse(response.Text());
    if (parsed && !parsed->IsNull()) {
        auto reply = FromJsonValue<ServerStatusResponse>(*parsed);
        if (reply) return *std::move(reply);
        Log::Error("{}", LogText::T("login.status_parse_error", reply.error()));
    } else if (!parsed) {
        Log::Error("{}", LogText::T("login.status_parse_error", parsed.error()));
    }
    return std::nullopt;
}

/// An attempt's failure, and the server's own words in it if it said any.
struct Failure {
    NoticeText notice;
    std::string serverSaid;
};

/// Why an attempt failed: the server's own message, else the fetch's error. The player reads it in his language, the
/// log in its own.
Failure FailureOf(const HttpResponse& response, int attempt) {
    Failure failure;
    std::string logged;
    // The server's words win over the transport error even on a failed status. Only this branch
    // fills serverSaid, which lets the final reply tell them apart from the client's own texts.
    if (std::string message = TryExtractStatusServerMessage(response.Text()); !IsBlank(message)) {
        logged = failure.serverSaid = message;
        failure.notice = NoticeText(message);
    } else if (!IsBlank(response.errorText)) {
        failure.notice = NoticeText::Of("login.status_fetch_failed_detail", response.errorText);
        logged = LogText::T("login.status_fetch_failed_detail", response.errorText);
    } else {
        failure.notice = NoticeText::Of("login.status_fetch_failed_default");
        logged = LogText::T("login.status_fetch_failed_default");
    }
    Log::Warning("[StatusServer] Попытка {}/{}: {}", attempt, kAttempts, logged);
    return failure;
}

/// After a failed attempt the next one asks the backup services where the configured ones cannot be reached, or the
/// server's IP address where the domain's name does not resolve.
void TurnAfterFailure(StatusAddress& address, const HttpResponse& response) {
    const bool configured = GameServiceEndpoints::Enabled();
    if (configured && response.IsConnectionError() && GameServiceEndpoints::TryUseBackup()) {
        // The URL is built again so that it comes from the endpoints now in use. Clearing viaIp
        // keeps the IP marker off the backup's address.
        address.domainUrl = BuildServerStatusUrl(CurrentSettings());
        address.url = address.domainUrl;
        address.viaIp = false;
    } else if (!configured && !address.viaIp && WebHostFallback::IsDnsFailure(response)) {
        // Reached only while the domain is still being asked, so the switch to the IP happens
        // once. With no IP URL to offer, the address stays and the next attempt repeats the
        // domain.
        if (auto ipUrl = WebHostFallback::TryBuildIpUrl(address.domainUrl)) {
            address.url = *std::move(ipUrl);
            address.viaIp = true;
            Log::Warning("[StatusServer] DNS не работает, пробуем по IP: {}", address.url);
        }
    }
}

}  // namespace

std::string BuildClientVersionQuery(const ConnectionSettings* settings) {
    return settings && settings->version > 0 ? fmt::format("?version={}", settings->version) : std::string();
}

std::string BuildServerStatusUrl(ConnectionSettings* settings) {
    const bool local = settings && settings->IsLocalBackend();
    if (!local && GameServiceEndpoints::Enabled()) {
        return GameServiceEndpoints::ApiUrl(Route(settings) + BuildClientVersionQuery(settings));
    }
    // Has to run before the scheme, host, port and route are read from the settings below.
    if (settings) settings->ApplyMenuStatusServerDefaults();
    const bool https = settings && settings->statusServerUseHttps;
    const std::string scheme = https ? "https" : "http";
    std::string host = settings ? settings->statusServerAddress : "";
    if (IsBlank(host)) host = ConnectionSettings::kLoopbackAddress;
    const int port = settings ? settings->statusServerPort : ConnectionSettings::kMenuStatusServerPort;
    std::string route = Route(settings);
    if (!route.starts_with('/')) route.insert(0, "/");
    return fmt::format("{}://{}{}{}{}", scheme, host, PortPart(https, port), route, BuildClientVersionQuery(settings));
}

std::string PortPart(bool https, int32_t port) {
    // Port 443 with https or 80 with http gives an empty part, while 443 with http still gives
    // ":443".
    const bool ownPort = (port == kHttpPort && !https) || (port == kHttpsPort && https);
    return ownPort ? std::string() : fmt::format(":{}", port);
}

std::string AppendViaIp(std::string_view url) {
    // A URL ending in "?version=57" becomes "?version=57&via=ip"; one without a query gets
    // "?via=ip".
    return fmt::format("{}{}via=ip", url, Contains(url, "?") ? "&" : "?");
}

std::string TryExtractStatusServerMessage(std::string_view rawJson) {
    if (IsBlank(rawJson)) return {};
    // A body that is not the expected JSON, such as an HTML error page, counts as no message, and
    // FailureOf then falls back to the fetch error.
    const auto reply = FromJson<StatusServerErrorResponse>(rawJson);
    return reply ? reply->message : std::string();
}

bool IsClientTooNewMessage(std::string_view text) {
    return ContainsAny(text, kClientTooNew);
}

bool IsUnsupportedClientVersionMessage(std::string_view text) {
    return ContainsAny(text, kUnsupportedClient);
}

RoutineOf<ServerStatusResponse> CheckServerStatusBeforeConnect() {
    const std::string domainUrl = BuildServerStatusUrl(CurrentSettings());
    const bool local = IsLocal();
    StatusAddress address{.domainUrl = domainUrl, .url = local ? domainUrl : WebHostFallback::Rewrite(domainUrl)};
    // Rewrite may already have put the IP in place of the domain. Comparing the two URLs detects
    // that, so the first request is marked as well.
    address.viaIp = address.url != domainUrl;
    Failure last;

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const HttpResponse response =
            co_await Fetch({.url = address.viaIp ? AppendViaIp(address.url) : address.url, .timeout = kTimeout});
        if (response.IsSuccess()) {
            if (auto reply = ReadStatus(response)) {
                // The fallback is activated only after a readable reply has come through the IP,
                // not merely because the switch was tried.
                if (address.viaIp) WebHostFallback::Activate();
                co_return *std::move(reply);
            }
            // Replaces the whole record, so server words from an earlier attempt do not survive
            // into the final reply.
            last = {.notice = NoticeText::Of("login.status_invalid_response")};
        } else {
            last = FailureOf(response, attempt);
            if (!local) TurnAfterFailure(address, response);
        }
        if (attempt < kAttempts) co_await RealDelay(kBetweenAttempts);
    }
    // `message` holds only what the server said in the last attempt and may be empty; `failure` is
    // filled in either case, so there is a text to show.
    co_return ServerStatusResponse{
        .ok = false,
        .allowConnect = false,
        .status = "unknown",
        .message = last.serverSaid,
        .failure = last.notice.IsEmpty() ? NoticeText::Of("login.status_fetch_failed_default") : last.notice,
    };
}

}  // namespace cinder::ServerStatus

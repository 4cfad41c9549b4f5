#include "client/startup/connection/server_status.h"

#include <algorithm>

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

constexpr Seconds kTimeout = 10s;
constexpr Seconds kBetweenAttempts = 0.35s;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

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

}  // namespace

std::string BuildClientVersionQuery(const ConnectionSettings* settings) {
    return settings && settings->version > 0 ? fmt::format("?version={}", settings->version) : std::string();
}

std::string BuildServerStatusUrl(ConnectionSettings* settings) {
    const bool local = settings && settings->IsLocalBackend();
    if (!local && GameServiceEndpoints::Enabled()) {
        return GameServiceEndpoints::ApiUrl(Route(settings) + BuildClientVersionQuery(settings));
    }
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
    const bool ownPort = (port == kHttpPort && !https) || (port == kHttpsPort && https);
    return ownPort ? std::string() : fmt::format(":{}", port);
}

std::string AppendViaIp(std::string_view url) {
    return fmt::format("{}{}via=ip", url, Contains(url, "?") ? "&" : "?");
}

std::string TryExtractStatusServerMessage(std::string_view rawJson) {
    if (IsBlank(rawJson)) return {};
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
    std::string domainUrl = BuildServerStatusUrl(CurrentSettings());
    const bool local = IsLocal();
    std::string url = local ? domainUrl : WebHostFallback::Rewrite(domainUrl);
    bool viaIp = url != domainUrl;
    // The last attempt's failure, and the server's own words in it if it said any.
    NoticeText lastError;
    std::string serverSaid;

    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const HttpResponse response = co_await Fetch({.url = viaIp ? AppendViaIp(url) : url, .timeout = kTimeout});
        if (response.IsSuccess()) {
            const auto parsed = Json::Parse(response.Text());
            if (parsed && !parsed->IsNull()) {
                auto reply = FromJsonValue<ServerStatusResponse>(*parsed);
                if (reply) {
                    if (viaIp) WebHostFallback::Activate();
                    co_return *std::move(reply);
                }
                Log::Error("{}", LogText::T("login.status_parse_error", reply.error()));
            } else if (!parsed) {
                Log::Error("{}", LogText::T("login.status_parse_error", parsed.error()));
            }
            lastError = NoticeText::Of("login.status_invalid_response");
            serverSaid.clear();
        } else {
            // The player reads the error in his language, the log in its own.
            std::string logged;
            if (std::string message = TryExtractStatusServerMessage(response.Text()); !IsBlank(message)) {
                logged = serverSaid = message;
                lastError = NoticeText(message);
            } else if (!IsBlank(response.errorText)) {
                serverSaid.clear();
                lastError = NoticeText::Of("login.status_fetch_failed_detail", response.errorText);
                logged = LogText::T("login.status_fetch_failed_detail", response.errorText);
            } else {
                serverSaid.clear();
                lastError = NoticeText::Of("login.status_fetch_failed_default");
                logged = LogText::T("login.status_fetch_failed_default");
            }
            Log::Warning("[StatusServer] Попытка {}/{}: {}", attempt, kAttempts, logged);

            const bool configured = GameServiceEndpoints::Enabled();
            if (!local && configured && response.IsConnectionError() && GameServiceEndpoints::TryUseBackup()) {
                domainUrl = BuildServerStatusUrl(CurrentSettings());
                url = domainUrl;
                viaIp = false;
            } else if (!local && !configured && !viaIp && WebHostFallback::IsDnsFailure(response)) {
                if (auto ipUrl = WebHostFallback::TryBuildIpUrl(domainUrl)) {
                    url = *std::move(ipUrl);
                    viaIp = true;
                    Log::Warning("[StatusServer] DNS не работает, пробуем по IP: {}", url);
                }
            }
        }
        if (attempt < kAttempts) co_await RealDelay(kBetweenAttempts);
    }
    co_return ServerStatusResponse{
        .ok = false,
        .allowConnect = false,
        .status = "unknown",
        .message = serverSaid,
        .failure = lastError.IsEmpty() ? NoticeText::Of("login.status_fetch_failed_default") : lastError,
    };
}

}  // namespace cinder::ServerStatus

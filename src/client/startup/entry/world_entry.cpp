/*
 * Runs the entry into the world as a chain of routines: find the server for the scene, aim the
 * client at it, connect if needed, then log in. FollowRoute and EnsureConnected each return
 * whether to go on, and a step that gives up has normally shown its reason already through
 * Abandon. The shared state is the TcpGameClient instance: routing writes its address and port,
 * and connecting reads them, so the order matters. The client is fetched again after waits because
 * it may have gone in the meantime.
 */
#include "client/startup/entry/world_entry.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/net/web/web_host_fallback.h"
#include "client/outlets/notice_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/log_text.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/connection/server_status.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/push_manager.h"
#include "engine/platform/web/http.h"
#include "engine/scene/routines/waits.h"

namespace cinder::WorldEntry {
namespace {

constexpr Seconds kTimeout = 10s;
constexpr Seconds kConnectTimeout = 5s;
constexpr int kHttpsPort = 443;

TcpGameClient* Client() {
    return TcpGameClient::Instatnce.Get();
}

void Show(std::string_view key, float progress) {
    if (SceneLoader::Instatnce) SceneLoader::Instatnce->LoadSceneEn(NoticeText::Of(key), progress);
}

void Abandon(const NoticeText& text) {
    if (!SceneLoader::Instatnce) return;
    SceneLoader::Instatnce->LoadSceneEx();
    SceneLoader::Instatnce->InformationPanel(text);
}

constexpr std::string_view kRouteFetchFailed = "login.route_fetch_failed";

/// A route's message as the log quotes it: the server's as sent, and the client's own in the log's language.
std::string LoggedRouteMessage(const SceneRouteResponse& route) {
    // A non-empty messageKey takes precedence over `message`; FollowRoute applies the same order
    // when it shows the text to the player.
    return route.messageKey.empty() ? route.message : LogText::T(route.messageKey);
}

// With networkError false the refusal ends the entry; with it true FollowRoute carries on with the
// address the client already has.
SceneRouteResponse Refusal(std::string message, bool networkError = false) {
    return {.ok = false, .allowConnect = false, .message = std::move(message), .networkError = networkError};
}

/// One that says a text of ours, in the language of the moment that shows it.
SceneRouteResponse RefusalOf(std::string_view key, bool networkError = false) {
    SceneRouteResponse refusal = Refusal({}, networkError);
    refusal.messageKey = key;
    return refusal;
}

}  // namespace

std::string BuildSceneRouteUrl(int32_t sceneId) {
    TcpGameClient* client = Client();
    // Having no client counts as not local, so the service endpoints are used then too, if they
    // are enabled.
    if ((!client || !client->IsLocalBackend()) && GameServiceEndpoints::Enabled()) {
        return GameServiceEndpoints::ApiUrl(
            fmt::format("api/route/scene/{}{}", sceneId, ServerStatus::BuildClientVersionQuery(client)));
    }
    bool https = client && client->statusServerUseHttps;
    std::string host = client ? client->statusServerAddress : "";
    if (IsBlank(host)) host = ConnectionSettings::kLoopbackAddress;
    int port = client ? client->statusServerPort : ConnectionSettings::kMenuStatusServerPort;

    if (ConnectionSettings::IsLoopback(host) && client && !client->IsLocalBackend() &&
        !ConnectionSettings::IsLoopback(client->networkAddress) && !IsBlank(client->networkAddress)) {
        Log::Warning("[Route] statusServerAddress=localhost, но сервер игры={}. Используем https://{}/api/route/...",
                     client->networkAddress, client->networkAddress);
        https = true;
        host = client->networkAddress;
        port = kHttpsPort;
    }
    return fmt::format("{}://{}{}/api/route/scene/{}{}", https ? "https" : "http", host,
                       ServerStatus::PortPart(https, port), sceneId, ServerStatus::BuildClientVersionQuery(client));
}

RoutineOf<SceneRouteResponse> ResolveSceneRoute(int32_t sceneId) {
    std::string url = BuildSceneRouteUrl(sceneId);
    if (!Client() || !Client()->IsLocalBackend()) url = WebHostFallback::Rewrite(url);
    const HttpResponse response = co_await Fetch({.url = url, .timeout = kTimeout});
    const std::string body = response.Text();

    if (response.IsSuccess()) {
        const auto parsed = Json::Parse(body);
        if (parsed && parsed->IsNull()) co_return RefusalOf("login.route_empty_response");
        // Folds a parse error and a field error into one Result, so that a single branch below
        // logs and refuses both.
        const auto reply = parsed ? FromJsonValue<SceneRouteResponse>(*parsed)
                                  : Result<SceneRouteResponse>(cinder::Fail(parsed.error()));
        if (!reply) {
            Log::Error("[ResolveSceneRoute] Ошибка парсинга ответа от {}: {}\nТело: {}", url, reply.error(), body);
            co_return Refusal(reply.error());
        }
        Log::Info("[ResolveSceneRoute] scene={} ok={} allowConnect={} host={}:{} msg={}", sceneId, reply->ok,
                  reply->allowConnect, reply->gameHost, reply->gamePort, reply->message);
        co_return *reply;
    }

    // The flag stays true even when the body supplies a better message. An HTTP error carrying the
    // server's text is therefore logged, and does not by itself stop the player from entering
    // through the current address.
    SceneRouteResponse refusal = RefusalOf(kRouteFetchFailed, true);
    if (!IsBlank(body)) {
        if (const auto reply = FromJson<SceneRouteResponse>(body); reply && !IsBlank(reply->message))
            refusal = Refusal(reply->message, true);
    }
    Log::Error(
        "[ResolveSceneRoute] Ошибка запроса к MasterServer\nURL: {}\nРезультат: {}\nКод HTTP: {}\nОшибка: {}\nТело: "
        "{}\n"
        "Сообщение: {}",
        url, static_cast<int>(response.outcome), response.status, response.errorText, IsBlank(body) ? "<пусто>" : body,
        LoggedRouteMessage(refusal));
    co_return refusal;
}

namespace {

/// Without a session token the player signs in again to be issued one, or is told so where there is no sign-in.
void AskForToken() {
    SceneLoader::HideLoading();
    // The redirect needs a sign-in component. Without one the same text goes to the information
    // panel, and with neither present only the loading screen is hidden.
    if (LocalEntrance::Instatnce) {
        LocalEntrance::Instatnce->RedirectToAuthorizationForTokenIssue(L::T("login.session_token_failed"));
    } else if (SceneLoader::Instatnce) {
        SceneLoader::Instatnce->InformationPanel(NoticeText::Of("login.session_token_failed"));
    }
}

/// Whether the route lets the player in and names a server to dial.
bool NamesAServer(const SceneRouteResponse& route) {
    // Port 0, the default when the reply leaves it out, fails this test just as a blank host does.
    return route.ok && route.allowConnect && !IsBlank(route.gameHost) && route.gamePort > 0;
}

/// Points the client at the server the route names, and says whether that is another one than it dialled.
bool AimAt(TcpGameClient& client, const SceneRouteResponse& route) {
    const std::string host = ConnectionSettings::Dialled(route.gameHost);
    // Compared before the fields below are overwritten, otherwise nothing would ever seem to have
    // moved. Both hosts pass through Dialled first, so they are matched in the same form; the same
    // host with port 7001 instead of 7000 counts as moved.
    const bool moved =
        !EqualsIgnoreCase(host, ConnectionSettings::Dialled(client.networkAddress)) || route.gamePort != client.port;
    client.networkAddress = host;
    client.port = route.gamePort;
    return moved;
}

/// Points the client at the server that holds the scene, and drops a connection to another one. Whether the entering
/// goes on: it is abandoned where no server holds the scene.
RoutineOf<bool> FollowRoute(int32_t sceneId) {
    Show("login.resolving_server", 0.15f);
    const SceneRouteResponse route = co_await ResolveSceneRoute(sceneId);
    Show("login.loading_data", 0.2f);
    TcpGameClient* client = Client();
    if (!client) co_return false;

    // Must be tested before NamesAServer, because a failed request also has ok false and would
    // otherwise abandon the entry.
    if (route.networkError) {
        Log::Warning("[Route] MasterServer недоступен для сцены {}: {}. Используем текущий адрес.", sceneId,
                     LoggedRouteMessage(route));
    } else if (!NamesAServer(route)) {
        Abandon(!route.messageKey.empty() ? NoticeText::Of(route.messageKey)
                : IsBlank(route.message)  ? NoticeText::Of("login.no_server_for_scene")
                                          : NoticeText(route.message));
        co_return false;
    } else if (AimAt(*client, route) && client->IsConnected()) {
        // AimAt stands first in the condition, so the address is updated even when the client is
        // not connected. A live connection is dropped only if the server changed, and
        // EnsureConnected then dials the new one.
        client->DisconnectForReconnect();
        co_await NextFrame();
    }
    co_return true;
}

/// Connects the client unless it is connected already. Whether it is: the entering is abandoned where it cannot be.
RoutineOf<bool> EnsureConnected() {
    TcpGameClient* client = Client();
    if (!client) co_return false;
    if (client->IsConnected()) co_return true;
    Show("login.connecting", 0.25f);
    const NetTask connecting =
        client->Connect(ConnectionSettings::Dialled(client->networkAddress), client->port, kConnectTimeout);
    co_await Until([&] { return connecting.IsDone(); });
    // The wait spans frames, so the earlier pointer may be stale. A finished task is not enough
    // either: the client must still exist and report itself connected.
    client = Client();
    if (!connecting.Succeeded() || !client || !client->IsConnected()) {
        // The error is captured by value, so the notice can still produce its text after this
        // routine and its task are gone. A blank error falls back to a default phrase.
        Abandon(NoticeText::Of("login.no_server_connection", [error = connecting.Error()] {
            return IsBlank(error) ? L::T("login.connect_failed_default") : error;
        }));
        co_return false;
    }
    Show("login.loading_data", 0.3f);
    co_return true;
}

}  // namespace

Routine EnterWorld(std::string nameUser, std::string token, int32_t preferredSceneId) {
    // Checked before any network work, so a player without a token causes neither a route query
    // nor a connection.
    if (IsBlank(token)) {
        AskForToken();
        co_return;
    }
    TcpGameClient* client = Client();
    if (!client) co_return;

    // ExtractSceneId gives 0 for no character, which skips routing and leaves the client's current
    // address in force.
    if (preferredSceneId >= 1) {
        const bool routed = co_await FollowRoute(preferredSceneId);
        if (!routed) co_return;
    }
    const bool connected = co_await EnsureConnected();
    if (!connected) co_return;
    client = Client();
    if (!client) co_return;

    // The name and token go out only over an established connection, which is why EnsureConnected
    // has to come first.
    const NetTask login = client->SendLoginUser(nameUser, token);
    co_await Until([&] { return login.IsDone(); });
    if (login.Succeeded()) {
        PushManager::RegisterForCharacter(nameUser);
        co_return;
    }
    // Every failed attempt reports its own result too, and whoever listens for it, as the character menu does, shows
    // that: one failure, one message.
    client = Client();
    // With a subscriber the loading screen is just hidden here, leaving the message to the
    // listener. Without one the failure is shown below.
    if (client && client->OnLoginUserResult.HasSubscribers()) {
        SceneLoader::HideLoading();
        co_return;
    }
    Abandon(NoticeText::Of("login.login_error", [error = login.Error()] {
        return IsBlank(error) ? L::T("login.send_login_failed_default") : error;
    }));
}

int32_t ExtractSceneId(const CharacterData* character) {
    return character ? character->idScene : 0;
}

}  // namespace cinder::WorldEntry

/*
 * Tells a client where to connect. The world route gives the port of the main server, unless the
 * version check puts a refusal in its place; a scene route gives the port that belongs to the
 * scene number in its path. Both build their answer in RouteTo.
 */
#include "base/parse.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr std::string_view kSceneRoute = "/api/route/scene/";

WebReply RouteTo(uint16_t port) {
    return WebReply::Of(Json()
                            .Set("ok", true)
                            .Set("allowConnect", true)
                            .Set("status", "online")
                            .Set("serverId", fmt::format("standin-{}", port))
                            .Set("gameHost", "127.0.0.1")
                            .Set("gamePort", port));
}

/// Clients of another protocol version are told so before they connect.
std::optional<WebReply> RefuseOtherVersions(const WebRequest& request) {
    const auto version = ParseInt(request["version"]);
    // A request whose version is absent or not a number is let through like one that matches.
    if (!version || *version == StandIn::kVersion) return std::nullopt;
    const std::string_view message = *version < StandIn::kVersion ? "Версия устарела. Обновите свою версию игры."
                                                                  : "Версия клиента слишком новая для сервера.";
    return WebReply::Of(
        Json().Set("ok", false).Set("allowConnect", false).Set("status", "online").Set("message", message));
}

}  // namespace

void InstallRouteServer(StandIn& server) {
    server.web.On("/api/route/mode/world", [&](const WebRequest& request) {
        return RefuseOtherVersions(request).value_or(RouteTo(server.MainServer().Port()));
    });
    server.web.On(std::string(kSceneRoute), [&](const WebRequest& request) {
        // What follows the prefix is the scene: "/api/route/scene/12" leaves "12". When the rest
        // is not a number, kFirstScene is used.
        return RouteTo(server.PortFor(ParseInt(request.name.substr(kSceneRoute.size())).value_or(kFirstScene)));
    });
}

}  // namespace cinder::standin

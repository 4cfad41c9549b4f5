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

}  // namespace

void InstallRouteServer(StandIn& server) {
    server.web.On("/api/route/mode/world", [&](const WebRequest&) { return RouteTo(server.MainServer().Port()); });
    server.web.On(std::string(kSceneRoute), [&](const WebRequest& request) {
        return RouteTo(server.PortFor(ParseInt(request.name.substr(kSceneRoute.size())).value_or(kFirstScene)));
    });
}

}  // namespace cinder::standin

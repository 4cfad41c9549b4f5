/*
 * Installs the networking: connection settings, client component, shared reply routes, HTTP hook
 * and two startup steps.
 */
#include "client/net/install.h"

#include "client/net/dispatch/shared_replies.h"
#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/net/web/web_host_fallback.h"
#include "engine/platform/deployment.h"
#include "engine/platform/web/http.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallNet(Application& app) {
    // Comes first, so that unreadable settings throw before anything else here is installed.
    ProvideService<ConnectionSettings>(Service<Deployment>().Read<ConnectionSettings>());
    app.RegisterComponents<TcpGameClient>();
    // Routes run in the order of their adding, so these precede any added later.
    AddSharedReplyRoutes(Service<MessageRoutes>());
    Service<HttpClient>().prepare = WebHostFallback::Prepare;
    app.AddStartupStep(StartupPhase::Reset, GameServiceEndpoints::Reset);
    app.AddStartupStep(StartupPhase::BeforeFirstScene, GameServiceEndpoints::InstallContentRouting);
}

}  // namespace cinder

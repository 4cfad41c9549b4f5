/*
 * Makes the playback service known to the application, has it created after the first scene, and
 * sends the server's demo messages to it.
 */
#include "client/demo/install.h"

#include "client/demo/demo_playback_client.h"
#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/application.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

void InstallDemo(Application& app) {
    app.RegisterComponents<DemoPlaybackClient>();
    app.AddStartupStep(StartupPhase::AfterFirstScene, DemoPlaybackClient::Bootstrap);

    auto& routes = Service<MessageRoutes>();
    // The connection drops a grant that was recorded.
    routes.Add<DemoViewerAccessMsg>(
        [](const DemoViewerAccessMsg& access) { DemoPlaybackClient::SetViewerAccess(access.canView); });
    // Lists and chunks go through the service's instance to its browser, while the grant above is
    // set by a static call and names no instance.
    routes.To<AdminDemoListResponseMsg>(DemoPlaybackClient::Instance, [](DemoPlaybackClient& demos, const auto& list) {
        demos.Browser().HandleServerList(list);
    });
    routes.To<AdminDemoChunkMsg>(DemoPlaybackClient::Instance, [](DemoPlaybackClient& demos, const auto& chunk) {
        demos.Browser().HandleChunk(chunk);
    });
}

}  // namespace cinder

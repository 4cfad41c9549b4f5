/*
 * Connects the ranks to the application: it registers the icon component, routes the two rank
 * messages to `RankClient`, and clears the rank when a session closes.
 */
#include "client/progression/ranks/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/progression/ranks/rank_client.h"
#include "client/progression/ranks/rank_icons.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

void InstallRanks(Application& app) {
    app.RegisterComponents<RankIconsBinder>();
    auto& routes = Service<MessageRoutes>();
    // The handlers are static and find the shared state themselves, so no rank object is bound
    // here.
    routes.Add<RankSnapshotMessage>(&RankClient::OnSnapshot);
    routes.Add<RankPointsUpdateMessage>(&RankClient::OnPointsUpdate);
    // The rank is the server's to tell again after any lost connection.
    Service<SessionNews>().OnClosing.Subscribe([] { RankClient::Reset(); });
}

}  // namespace cinder

/*
 * Connects reputation to the rest of the client: registers its two components, routes the server's
 * snapshot and update messages to the static handlers of ReputationClient, and ties its reset and
 * repeated request to session events.
 */
#include "client/progression/reputation/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/progression/reputation/reputation_row_ui.h"
#include "client/progression/reputation/reputation_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {

void InstallReputation(Application& app) {
    app.RegisterComponents<ReputationUI, ReputationRowUI>();
    auto& routes = Service<MessageRoutes>();
    routes.Add<ReputationSnapshotMessage>(&ReputationClient::OnSnapshot);
    routes.Add<ReputationUpdateMessage>(&ReputationClient::OnUpdate);
    // A reconnect or a transfer keeps it; leaving the game forgets it.
    Service<SessionNews>().OnCharacterLoggedOut.Subscribe([] { ReputationClient::Reset(); });
    // Sends nothing until a snapshot has been requested once in this run.
    Service<SessionNews>().OnLiveLogin.Subscribe([] { ReputationClient::OnLoggedIn(); });
}

}  // namespace cinder

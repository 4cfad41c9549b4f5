/*
 * Registers the login offer's component and passes it each battle pass snapshot that arrives.
 */
#include "client/economy/parcel/offer/install.h"

#include "client/economy/parcel/offer/december_parcel_login_offer.h"
#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/battle_pass.h"

namespace cinder {

// Register the component before snapshots are routed, since the handler may add it to an object.
void InstallParcelOffer(Application& app) {
    app.RegisterComponents<DecemberParcelLoginOffer>();
    // After the battle pass window has had the snapshot.
    Service<MessageRoutes>().Add<BattlePassSnapshotMessage>([](const BattlePassSnapshotMessage& snapshot) {
        // Without a current client there is nothing to attach the offer to, and the snapshot is
        // skipped.
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get())
            DecemberParcelLoginOffer::Snapshot(*client, snapshot);
    });
}

}  // namespace cinder

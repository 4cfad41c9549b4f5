/*
 * Checks for spectating first, then asks the client about demo playback only if there is a client.
 */
#include "client/net/local_input_lock.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/service.h"

namespace cinder {

bool LocalInputLock::Active() {
    const auto& client = TcpGameClient::Instatnce;
    return Service<PlayersOutlet>().IsSpectating() || (client && client->IsDemoPlayback());
}

}  // namespace cinder

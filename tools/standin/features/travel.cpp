#include "shared/protocol/messages/session/scene_change.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {

void InstallTravel(StandIn& server) {
    const auto travel = [&](Peer& player, const auto& request) {
        if (request.idScene < kFirstScene) return player.Tell("Туда нет дороги.");  // The menus come before it.
        server.MoveTo(player, request.idScene);
    };
    server.On<ChangeSceneMsg>(travel);
    server.On<MapSceneMsg>(travel);
    server.On<ProvodnikSceneMsg>(travel);
}

}  // namespace cinder::standin

#include "shared/protocol/messages/session/scene_change.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// How far from a transition point a client asks to go through it: its scan reaches the point's trigger from 2.65
/// units, and the place that the stand-in knows of him lags a step behind.
constexpr float kTransitionReach = 4.0f;

}  // namespace

void InstallTravel(StandIn& server) {
    const auto travel = [&](Peer& player, int32_t scene, Vec2 arrival = {}) {
        if (scene < kFirstScene) return player.Tell("Туда нет дороги.");  // The menus come before it.
        server.MoveTo(player, scene, arrival);
    };
    // One who walks into a transition point arrives where its way leads, as one whom the stand-in takes through it.
    server.On<ChangeSceneMsg>([&server, travel](Peer& player, const ChangeSceneMsg& request) {
        const Character* character = player.character;
        const std::optional<Vec2> arrival =
            character
                ? ArrivalThroughExit(server, character->scene, character->position, request.idScene, kTransitionReach)
                : std::nullopt;
        travel(player, request.idScene, arrival.value_or(Vec2(0)));
    });
    server.On<MapSceneMsg>([travel](Peer& player, const MapSceneMsg& request) { travel(player, request.idScene); });
    server.On<ProvodnikSceneMsg>(
        [travel](Peer& player, const ProvodnikSceneMsg& request) { travel(player, request.idScene); });
}

}  // namespace cinder::standin

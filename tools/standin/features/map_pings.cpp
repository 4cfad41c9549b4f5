// The marks that players put on the map. All who are connected count as one group, as for voice, so that a second
// client sees the marks of the first; the sender shows his own at once and is not told again.

#include "shared/protocol/messages/social/group.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {

void InstallMapPings(StandIn& server) {
    server.On<MapPingRequest>([&server](Peer& sender, const MapPingRequest& ping) {
        const MapPingNotification notice{.senderName = sender.character->name,
                                         .sceneId = SceneSeen(sender.character->scene),
                                         .x = ping.x,
                                         .y = ping.y};
        for (Peer* player : server.Players()) {
            if (player != &sender && !player->IsBot()) player->Send(notice);
        }
    });
}

}  // namespace cinder::standin

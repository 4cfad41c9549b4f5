#pragma once

namespace cinder::standin {

class Peer;
class StandIn;

/// Tells the player's scene who he is again: his name, level and group, as his plate shows them.
void TellPublicInfo(StandIn& server, Peer& player);

/// Tells the player all his own figures again, as his inventory window shows them.
void SendOwnerCore(StandIn& server, Peer& player);

}  // namespace cinder::standin

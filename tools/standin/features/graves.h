#pragma once

namespace cinder::standin {

class Peer;
class StandIn;

/// A player who dies leaves a grave with his belongings where he fell, for him and his allies to find on the map
/// until it has lain its time.
void LeaveGrave(StandIn& server, Peer& player);

}  // namespace cinder::standin

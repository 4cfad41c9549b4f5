#pragma once

namespace cinder::standin {

class Peer;
class StandIn;

/// Asks `player` the check that a person is playing, with all its tries.
void StartAntiBotCheck(StandIn& server, Peer& player);

}  // namespace cinder::standin

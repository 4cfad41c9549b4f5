#pragma once

#include <cstdint>

namespace cinder::standin {

class Peer;
class StandIn;

/// Counts a creature that the player killed for each of his open missions that hunt its kind, where they count, and
/// tells him; a mission whose count is full is completed and the list sent again.
void CountMissionKill(StandIn& server, Peer& player, int32_t kind, int32_t scene);

}  // namespace cinder::standin

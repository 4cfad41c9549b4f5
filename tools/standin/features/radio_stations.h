#pragma once

#include <cstdint>

namespace cinder::standin {

class Peer;
class StandIn;

/// A repair kit mends the radio station of that id as `MendBeside` says, while a defense has worn it. False when there
/// is no such station there to mend.
bool RepairRadioStation(StandIn& server, Peer& player, int32_t id);

}  // namespace cinder::standin

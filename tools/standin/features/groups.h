#pragma once

#include <vector>

namespace cinder::standin {

class Peer;
class StandIn;

/// The connected players of `player`'s group, him included; none while he is in no group.
std::vector<Peer*> GroupMembersOf(StandIn& server, const Peer& player);

}  // namespace cinder::standin

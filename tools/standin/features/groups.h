#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cinder::standin {

class Peer;
class StandIn;

/// The connected players of `player`'s group, him included; none while he is in no group.
std::vector<Peer*> GroupMembersOf(StandIn& server, const Peer& player);

/// The group that `player`'s public info names: the id of the group he is in, or, while he is in none, one of his own
/// that no one else shares.
int32_t PublicGroupOf(StandIn& server, const Peer& player);

/// What the character called `viewer` may do about `shown` in groups, as his profile of `shown` tells it.
struct GroupStanding {
    bool canInvite = false;  ///< `viewer` is in no group or leads his, and `shown` is not in it.
    bool canKick = false;    ///< `viewer` leads the group that `shown` is in.
};
GroupStanding GroupStandingBetween(StandIn& server, std::string_view viewer, std::string_view shown);

}  // namespace cinder::standin

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cinder::standin {

class Peer;
class StandIn;

/// The connected players of `player`'s group, him included; none while he is in no group.
std::vector<Peer*> GroupMembersOf(StandIn& server, const Peer& player);

/// The group that `player`'s public info names: the id of the group he is in, or 0 while he is in none.
int32_t PublicGroupOf(StandIn& server, const Peer& player);

/// Puts `player` into one group with the player called `name`, as an invitation of his that `name` accepted would.
void GroupWith(StandIn& server, Peer& player, std::string_view name);

/// What the character called `viewer` may do about `shown` in groups, as his profile of `shown` tells it.
struct GroupStanding {
    bool canInvite = false;  ///< `viewer` is in no group or leads his, and `shown` is not in it.
    bool canKick = false;    ///< `viewer` leads the group that `shown` is in.
};
GroupStanding GroupStandingBetween(StandIn& server, std::string_view viewer, std::string_view shown);

}  // namespace cinder::standin

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/math.h"

namespace cinder::standin {

class Peer;
class StandIn;

/// Whether a player lies downed waiting for help.
struct Party {
    bool downed = false;
    Seconds downedUntil{};
    std::string downedBy;
};

/// Tells the player's scene his group and pose again.
void AnnounceParty(StandIn& server, Peer& player);
/// Tells the others in the player's scene that he died, which takes his figure from their sight.
void AnnounceDeath(StandIn& server, Peer& player);
/// Where the wounded stranger lies, beside the first camp's entry, in plain sight of the camp's road.
Vec2 WoundedStrangersPlace(StandIn& server);
/// A player with no health left lies downed for a while before he dies, unless he is revived or gets up.
void DownPlayer(StandIn& server, Peer& player, std::string_view biter);
/// A downed player gets up where he lies, as if helped up; nothing for one who stands.
void RaiseDowned(StandIn& server, Peer& player);

}  // namespace cinder::standin

#pragma once

#include <string_view>

namespace cinder {
struct InventoryUseItemRequest;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// Places the item of a build use where the request says, unless its footprint meets one already placed there.
/// Whether it stands: only then is the item spent.
bool PlaceBuild(StandIn& server, Peer& player, const InventoryUseItemRequest& use, std::string_view itemName);

/// A firework that a player set off goes up where he stands, for everyone in his scene, with a show of its own.
void LaunchFirework(StandIn& server, Peer& player);

}  // namespace cinder::standin

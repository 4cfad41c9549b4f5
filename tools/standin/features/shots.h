#pragma once

// A swing or a shot that a request of the player's makes, as every feature that hears the request takes it.

#include <cstdint>

namespace cinder::standin {

class Peer;
class StandIn;

/// Whether the swing or shot of the request now being handled goes off. The first feature that asks settles it once
/// for every later one, whatever order they were installed in: a gun's shot spends a round then, and the shooter
/// hears what is left in the magazine. A gun whose magazine is empty does not fire, and whoever lies downed or dead
/// strikes nothing; blades and bare hands never run out.
bool Fires(StandIn& server, Peer& player);
/// What that swing or shot does to a creature or a barrel: the damage that the player's inventory shows, or none when
/// it does not go off.
int32_t BlowOf(StandIn& server, Peer& player);

}  // namespace cinder::standin

#pragma once

#include <cstdint>

#include "base/math.h"

namespace cinder::standin {

class StandIn;

/// Where `from` gets to by `step` in a scene, on the walk grid that the client has too: along the walls of what blocks
/// the way. Scenes without a grid block nothing.
Vec2 WalkOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step);
/// Where players arrive in a scene; the origin for a scene without an authored entry.
Vec2 EntryOf(StandIn& server, int32_t scene);

}  // namespace cinder::standin

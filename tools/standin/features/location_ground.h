#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"

namespace cinder::standin {

class StandIn;

/// Where `from` gets to by `step` in a scene, on the walk grid that the client has too: along the walls of what blocks
/// the way. Scenes without a grid block nothing.
Vec2 WalkOnGround(StandIn& server, int32_t scene, Vec2 from, Vec2 step);
/// Where players arrive in a scene; the origin for a scene without an authored entry.
Vec2 EntryOf(StandIn& server, int32_t scene);

/// A place that the scene keeps for one of its people, by the character's key.
struct PersonPlace {
    std::string key;
    Vec2 position{0};
};
/// In the order in which the scene lists them.
const std::vector<PersonPlace>& PeopleOf(StandIn& server, int32_t scene);

}  // namespace cinder::standin

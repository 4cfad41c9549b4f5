#pragma once

#include <cstdint>
#include <vector>

#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder::standin {

class StandIn;

/// The berry bushes of a scene as its players hear of them, their regrowth on the stand-in's clock; none in a scene
/// that has no bushes.
std::vector<BushState> BushesIn(StandIn& server, int32_t scene);

}  // namespace cinder::standin

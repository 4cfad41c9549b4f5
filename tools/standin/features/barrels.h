#pragma once

#include <cstdint>
#include <vector>

#include "shared/protocol/messages/building/fortification.h"

namespace cinder::standin {

class StandIn;

/// The barrels of a scene that stand, as its players hear of them.
std::vector<BarrelState> BarrelsIn(StandIn& server, int32_t scene);

}  // namespace cinder::standin

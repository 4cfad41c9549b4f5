#pragma once

#include <cstdint>
#include <vector>

#include "shared/protocol/messages/building/fortification.h"

namespace cinder::standin {

class StandIn;

/// The barrels of a scene that stand, as its players hear of them.
std::vector<BarrelState> BarrelsIn(StandIn& server, int32_t scene);
/// Lets go of a scene's barrels, standing and blown up, as of a dungeon run's floor once the run is over and nobody
/// stands there: should the scene be asked of again, its barrels are placed anew.
void ForgetBarrels(StandIn& server, int32_t scene);
/// Whether the stand-in keeps anything of a scene's barrels, placed or blown up.
bool KeepsBarrels(StandIn& server, int32_t scene);

}  // namespace cinder::standin

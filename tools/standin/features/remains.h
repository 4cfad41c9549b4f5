#pragma once

#include <cstdint>
#include <vector>

#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder::standin {

class StandIn;

/// A creature that has just died leaves its corpse, with the loot of its kind, where it fell.
void LeaveCorpse(StandIn& server, int32_t scene, const NpcState& creature);
/// The corpses of a scene as its players hear of them, their times on the stand-in's clock.
std::vector<CorpseState> CorpsesIn(StandIn& server, int32_t scene);

}  // namespace cinder::standin

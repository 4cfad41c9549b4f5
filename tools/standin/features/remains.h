#pragma once

#include <cstdint>

#include "shared/protocol/messages/world/npc.h"

namespace cinder::standin {

class StandIn;

/// A creature that has just died leaves its corpse, with the loot of its kind, where it fell.
void LeaveCorpse(StandIn& server, int32_t scene, const NpcState& creature);

}  // namespace cinder::standin

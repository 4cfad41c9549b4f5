#pragma once

#include <cstdint>

#include "base/math.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder::standin {

class StandIn;
struct Character;

/// Who of a location's people stand where, as a player arriving at `arrival` is told. The clan territory's services
/// stand there only for a `viewer` whose clan bought them; the seasonal folk are named in English for a `viewer` whose
/// client reads English.
PeacefulNpcSnapshotMsg PeacefulNpcsOf(StandIn& server, int32_t scene, Vec2 arrival, Character* viewer = nullptr);
/// Tells everyone in a location anew who stands where, once that has changed.
void TellPeacefulNpcs(StandIn& server, int32_t scene);

}  // namespace cinder::standin

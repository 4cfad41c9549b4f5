/*
 * Describes the entry id and the scene flag as fields; `authoredFacing` is set at claiming
 * instead.
 */
#include "client/combat/peaceful/peaceful_npc_mark.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {

void PeacefulNpcMark::Describe(TypeBuilder<PeacefulNpcMark>& type) {
    type.Field("entryId", &PeacefulNpcMark::entryId);
    type.Field("fromScene", &PeacefulNpcMark::fromScene);
}

}  // namespace cinder

/*
 * Works out a block's world centre anew on each call, so it follows the object when that moves.
 */
#include "client/world/culling/ground_block_coverage.h"

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void GroundBlockCoverage::Describe(TypeBuilder<GroundBlockCoverage>& type) {
    type.Field("localCenters", &GroundBlockCoverage::localCenters);
}

Vec3 GroundBlockCoverage::GetWorldCenter(size_t index) const {
    // `at` throws when `index` is not below Count().
    return Owner().LocalToWorld(localCenters.at(index));
}

}  // namespace cinder

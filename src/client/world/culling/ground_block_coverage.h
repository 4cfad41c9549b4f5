#pragma once

#include <vector>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

/// Files a large chunk under several places, so that it stays on while any of them is near.
class GroundBlockCoverage final : public Component {
public:
    static void Describe(TypeBuilder<GroundBlockCoverage>& type);

    /// The centres of the blocks of ground, in the space of this object.
    std::vector<Vec3> localCenters;

    size_t Count() const { return localCenters.size(); }
    Vec3 GetWorldCenter(size_t index) const;
};

}  // namespace cinder

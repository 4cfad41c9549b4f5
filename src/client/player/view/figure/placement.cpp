/*
 * Copies an object's position, rotation and scale relative to its parent out and back, so a later
 * change can be undone.
 */
#include "client/player/view/figure/placement.h"

#include "engine/scene/object.h"

namespace cinder {

Placement Placement::Of(const Object& object) {
    return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
}

void Placement::ApplyTo(Object& object) const {
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    object.SetLocalScale(scale);
}

}  // namespace cinder

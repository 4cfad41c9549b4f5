/*
 * Works on a bone's local transform, leaving its scale unblended.
 */
#include "client/player/view/figure/arm.h"

#include "engine/scene/object.h"

namespace cinder {

Vec2 InParent(const Object& object, Vec2 point) {
    const Vec3 scaled = object.LocalScale() * Vec3(point, 0);
    return Vec2(object.LocalPosition() + object.LocalRotation() * scaled);
}

void BlendFromClip(Object& bone, const Placement& clip, float weight) {
    if (weight >= 1) return;
    // At weight 0.25 the bone keeps a quarter of its present pose; at 0 or below it returns to the
    // clip.
    const float share = Clamp01(weight);
    bone.SetLocalPosition(glm::mix(clip.position, bone.LocalPosition(), share));
    bone.SetLocalRotation(glm::slerp(clip.rotation, bone.LocalRotation(), share));
}

}  // namespace cinder

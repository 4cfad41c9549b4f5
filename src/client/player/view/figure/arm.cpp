#include "client/player/view/figure/arm.h"

#include "engine/scene/object.h"

namespace cinder {

Vec2 Arm::InParent(const Object& object, Vec2 point) {
    const Vec3 scaled = object.LocalScale() * Vec3(point, 0);
    return Vec2(object.LocalPosition() + object.LocalRotation() * scaled);
}

Arm::Arm(Object& upper, Object& fore, Object& hand)
    : _bones{Ref<Object>(&upper), Ref<Object>(&fore), Ref<Object>(&hand)} {}

const Object* Arm::Rig() const {
    return *this ? _bones[kUpper]->Parent() : nullptr;
}

void Arm::Capture() {
    if (!*this || _clipPose) return;
    _clipPose = Pose{Placement::Of(*_bones[kUpper]), Placement::Of(*_bones[kFore]), Placement::Of(*_bones[kHand])};
}

void Arm::Blend(float weight) {
    if (!_clipPose || weight >= 1) return;
    const float share = Clamp01(weight);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        Object& object = *_bones[bone];
        const Placement& from = (*_clipPose)[bone];
        object.SetLocalPosition(glm::mix(from.position, object.LocalPosition(), share));
        object.SetLocalRotation(glm::slerp(from.rotation, object.LocalRotation(), share));
    }
}

void Arm::Restore() {
    if (!_clipPose) return;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (_bones[bone]) (*_clipPose)[bone].ApplyTo(*_bones[bone]);
    }
    _clipPose.reset();
}

}  // namespace cinder

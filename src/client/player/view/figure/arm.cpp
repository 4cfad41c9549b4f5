#include "client/player/view/figure/arm.h"

#include "engine/scene/object.h"

namespace cinder {
namespace {

/// Shorter than this, a way to the target has no direction.
constexpr float kNoDirection = 0.0001f;
/// Keeps the reach just above the shortest the two bones can fold to.
constexpr float kFoldMargin = 0.0001f;

}  // namespace

Arm::Joints Arm::Solve(Vec2 shoulder, Vec2 target, float upperLength, float forearmLength) {
    const Vec2 way = target - shoulder;
    float reach = Length(way);
    const Vec2 direction = reach > kNoDirection ? way / reach : Vec2(0, -1);
    reach = Clamp(reach, std::abs(forearmLength - upperLength) + kFoldMargin, upperLength + forearmLength);
    // The elbow stands `along` the way to the wrist and `aside` to its left.
    const float along = (reach * reach - (forearmLength * forearmLength - upperLength * upperLength)) / (2 * reach);
    const float aside = std::sqrt(std::max(0.0f, upperLength * upperLength - along * along));
    const Vec2 left(-direction.y, direction.x);
    return {.elbow = shoulder + direction * along + left * aside, .wrist = shoulder + direction * reach};
}

Vec2 Arm::InParent(const Object& object, Vec2 point) {
    const Vec3 scaled = object.LocalScale() * Vec3(point, 0);
    return Vec2(object.LocalPosition() + object.LocalRotation() * scaled);
}

Arm::Arm(Object& upper, Object& fore, Object& hand, Vec2 palmCenter)
    : _bones{Ref<Object>(&upper), Ref<Object>(&fore), Ref<Object>(&hand)}, _palmCenter(palmCenter) {}

Vec2 Arm::Palm() const {
    if (!*this) return Vec2(0);
    const Vec2 inFore = InParent(*_bones[kHand], _palmCenter);
    const Vec2 inUpper = InParent(*_bones[kFore], inFore);
    return InParent(*_bones[kUpper], inUpper);
}

Vec2 Arm::FromWorld(Vec3 point) const {
    const Object* rig = *this ? _bones[kUpper]->Parent() : nullptr;
    return rig ? Vec2(rig->WorldToLocal(point)) : Vec2(point);
}

void Arm::Reach(Vec2 target, std::optional<float> handTurn, float weight) {
    if (!*this) return;
    Object& upper = *_bones[kUpper];
    Object& fore = *_bones[kFore];
    Object& hand = *_bones[kHand];
    if (!_clipPose) _clipPose = Pose{Placement::Of(upper), Placement::Of(fore), Placement::Of(hand)};
    const Pose& clip = *_clipPose;

    const Vec2 shoulder(clip[kUpper].position);
    const Vec2 upperScale(clip[kUpper].scale);
    const Vec2 foreScale(clip[kFore].scale);
    const Vec2 handScale(clip[kHand].scale);
    const Vec2 upperBone = upperScale * Vec2(clip[kFore].position);
    const float upperTurn = TurnOf(clip[kUpper].rotation);
    const float foreTurn = TurnOf(clip[kFore].rotation);
    const float handClipTurn = TurnOf(clip[kHand].rotation);

    // What the forearm carries to the target: the palm itself when the hand stays in line with it, else the wrist,
    // with the palm held off it in the hand's own direction.
    Vec2 foreBone;
    Vec2 effectorTarget = target;
    std::optional<float> handInRig;
    if (handTurn) {
        handInRig = upperTurn + foreTurn + handClipTurn + *handTurn;
        const Vec2 palmOffset = Rotated(upperScale * foreScale * handScale * _palmCenter, *handInRig);
        effectorTarget -= palmOffset;
        foreBone = foreScale * Vec2(clip[kHand].position);
    } else {
        const Vec2 palmInFore = Vec2(clip[kHand].position) + Rotated(handScale * _palmCenter, handClipTurn);
        foreBone = foreScale * palmInFore;
    }

    const Joints joints = Solve(shoulder, effectorTarget, Length(upperBone), Length(upperScale * foreBone));
    const float newUpper = AngleOf(joints.elbow - shoulder) - AngleOf(upperBone);
    const float newFore = AngleOf(joints.wrist - joints.elbow) - newUpper - AngleOf(foreBone);
    const float newHand = handInRig ? *handInRig - newUpper - newFore : handClipTurn;

    const float share = Clamp01(weight);
    const auto turn = [&](Object& bone, const Placement& from, float degrees) {
        const Quat to = RotationZ(degrees);
        bone.SetLocalRotation(share >= 1 ? to : glm::slerp(from.rotation, to, share));
    };
    turn(upper, clip[kUpper], newUpper);
    turn(fore, clip[kFore], newFore);
    turn(hand, clip[kHand], newHand);
}

void Arm::Restore() {
    if (!_clipPose) return;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        if (_bones[bone]) (*_clipPose)[bone].ApplyTo(*_bones[bone]);
    }
    _clipPose.reset();
}

}  // namespace cinder

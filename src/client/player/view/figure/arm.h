#pragma once

#include <array>
#include <optional>

#include "base/math.h"
#include "base/ref.h"
#include "client/player/view/figure/placement.h"

namespace cinder {

class Object;

/// An upper arm, its forearm and its hand: three siblings in the rig, each placed on its own, and the places that
/// the animator gave them this frame, to be put back.
class Arm {
public:
    enum Bone { kUpper, kFore, kHand, kBoneCount };

    /// A point of `object`'s own space in the space of its parent.
    static Vec2 InParent(const Object& object, Vec2 point);

    Arm() = default;
    Arm(Object& upper, Object& fore, Object& hand);

    explicit operator bool() const { return _bones[kUpper] && _bones[kFore] && _bones[kHand]; }
    Object& operator[](Bone bone) const { return *_bones[bone]; }
    /// The rig: the parent that the three bones share.
    const Object* Rig() const;

    /// Remembers where the animator left the bones, once until `Restore`.
    void Capture();
    bool Captured() const { return _clipPose.has_value(); }
    /// Where the animator left a bone; only while captured.
    const Placement& Clip(Bone bone) const { return (*_clipPose)[bone]; }
    /// Each bone goes only `weight` of the way from its captured place to where it stands now.
    void Blend(float weight);
    /// Puts the captured places back; harmless without them.
    void Restore();

private:
    using Pose = std::array<Placement, kBoneCount>;

    std::array<Ref<Object>, kBoneCount> _bones;
    std::optional<Pose> _clipPose;
};

}  // namespace cinder

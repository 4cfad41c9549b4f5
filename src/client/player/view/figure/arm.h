#pragma once

#include <array>
#include <optional>

#include "base/math.h"
#include "base/ref.h"
#include "client/player/view/figure/placement.h"

namespace cinder {

class Object;

/// An upper arm, its forearm and its hand, each hanging from the one before by its joint, bent so that the palm
/// reaches a point and put back as the animator had them. Points are in the space of the upper arm's parent (the rig
/// space), and the shoulder is the upper arm's own origin.
class Arm {
public:
    /// How far the main hand comes forward when both hands hold one point, in world units.
    static constexpr Vec2 PistolReach{-0.21f, 0.075f};

    struct Joints {
        Vec2 elbow;
        Vec2 wrist;
    };

    /// The wrist comes as near to `target` as two bones of these lengths allow; the elbow bends to the left of the
    /// way there. A target on the shoulder points the arm straight down.
    static Joints Solve(Vec2 shoulder, Vec2 target, float upperLength, float forearmLength);
    /// A point of `object`'s own space in the space of its parent.
    static Vec2 InParent(const Object& object, Vec2 point);

    Arm() = default;
    /// `palmCenter` is in the hand's own space.
    Arm(Object& upper, Object& fore, Object& hand, Vec2 palmCenter);

    explicit operator bool() const { return _bones[kUpper] && _bones[kFore] && _bones[kHand]; }
    /// The palm's centre in rig space, as the arm stands now.
    Vec2 Palm() const;
    /// A point of the world in rig space.
    Vec2 FromWorld(Vec3 point) const;

    /// Brings the palm to `target`. The hand goes in line with the forearm, as the animator bent it, or, with
    /// `handTurn`, keeps the direction the animator gave it in rig space, turned by that many degrees. With a
    /// `weight` below 1 the bones go only that share of the way from the animator's pose.
    void Reach(Vec2 target, std::optional<float> handTurn = {}, float weight = 1);
    /// Undoes `Reach`; harmless without one.
    void Restore();

private:
    enum Bone { kUpper, kFore, kHand, kBoneCount };
    using Pose = std::array<Placement, kBoneCount>;

    std::array<Ref<Object>, kBoneCount> _bones;
    Vec2 _palmCenter{0};
    std::optional<Pose> _clipPose;
};

}  // namespace cinder

#pragma once

#include <array>
#include <optional>

#include "base/math.h"
#include "base/ref.h"
#include "client/player/view/figure/placement.h"

namespace cinder {

class Object;

/// Three sibling bones that can be bent to reach a point, and put back as the animator had them.
/// Points are in the space of the bones' parent, in world units.
class Arm {
public:
    static constexpr float kUpperLength = 0.32f;
    static constexpr float kForearmLength = 0.36f;
    /// The shoulders of the support arm and of the main arm, from the torso's origin.
    static constexpr Vec2 kShoulderInTorso{-0.17f, 0.19f};
    static constexpr Vec2 kMainShoulderInTorso{0.15f, 0.19f};
    /// How far the main hand comes forward when both hands hold one point.
    static constexpr Vec2 kPistolReach{-0.21f, 0.075f};

    struct Joints {
        Vec2 elbow;
        Vec2 wrist;
    };

    /// The wrist comes as near to `target` as the arm allows; the elbow bends to the left of the way there.
    static Joints Solve(Vec2 shoulder, Vec2 target);
    /// A point of `object` in the space of its parent.
    static Vec2 InParent(const Object& object, Vec2 point);

    Arm() = default;
    /// `palmCenter` is in the hand's own space.
    Arm(Object& upper, Object& fore, Object& hand, Vec2 palmCenter);

    explicit operator bool() const { return _bones[kUpper] && _bones[kFore] && _bones[kHand]; }
    Vec2 Palm() const;

    /// Brings the palm to `target`. The hand goes in line with the forearm, or else turns by `handTurn` degrees from
    /// where it was. With a `weight` below 1 the arm goes only that share of the way.
    void Reach(Vec2 shoulder, Vec2 target, std::optional<float> handTurn = {}, float weight = 1);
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

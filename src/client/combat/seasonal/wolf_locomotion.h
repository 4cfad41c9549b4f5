#pragma once

#include <string_view>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;

/// Drives a wolf's gait from how fast its creature or companion really moves: "WolfGait" blends the trot (0) into
/// the gallop (1), and "WolfStrideRate" sets how fast the legs play.
class WolfLocomotion final : public Component {
public:
    static constexpr std::string_view Gait = "WolfGait";
    static constexpr std::string_view Rate = "WolfStrideRate";
    /// A move longer than this in one frame is a snap, not a run.
    static constexpr float kSnapDistance = 2;
    static constexpr float kTopSpeed = 18;
    static constexpr float kMinRate = 0.4f;
    static constexpr float kMaxRate = 1.7f;

    static void Describe(TypeBuilder<WolfLocomotion>& type);

    /// The speeds, in units a second, at which the trot and the gallop look right at rate 1.
    float trotSpeed = 1.2f;
    float gallopSpeed = 5.4f;

    /// The smoothed speed of the owner.
    float Speed() const { return speed; }

private:
    void OnEnable() override;
    void OnFrame() override;

    Ref<Animator> animator;
    Ref<Object> owner;
    Vec2 previous;
    float speed = 0;
};

}  // namespace cinder

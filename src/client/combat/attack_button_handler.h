#pragma once

#include <optional>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

/// The attack button and stick. The camera follows the player only while there is one, and leans where it aims.
class AttackButtonHandler final : public Component {
public:
    static inline Ref<AttackButtonHandler> Instance;

    /// The point being aimed at, if any.
    const std::optional<Vec2>& AimPoint() const { return _aimPoint; }
    void SetAimPoint(std::optional<Vec2> point) { _aimPoint = point; }
    /// Each axis from -1 to 1; zero while the stick is hidden.
    // TODO(Joystick): the axes of joystickAttack while stickJostick is active.
    Vec2 StickDeflection() const { return {0, 0}; }

private:
    void OnCreate() override { Instance = *this; }

    std::optional<Vec2> _aimPoint;
};

}  // namespace cinder

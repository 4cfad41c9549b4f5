#pragma once

#include <optional>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

template <class T>
class TypeBuilder;

/// A body that the fixed steps move: a dynamic one by its velocity, and any one that is not static by the moves asked
/// of it. Nothing collides or falls. Its object is placed each frame where the body is, or, with interpolation on,
/// between where the last two fixed steps put it, so that the slower steps do not show as jerks.
class RigidBody2D final : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };
    enum class Interpolation { None, Interpolate };

    static void Describe(TypeBuilder<RigidBody2D>& type);

    BodyType bodyType = BodyType::Dynamic;
    Interpolation interpolation = Interpolation::None;
    /// Units per second, applied to a dynamic body by each fixed step.
    Vec2 linearVelocity{0};

    bool IsDynamic() const { return bodyType == BodyType::Dynamic; }
    /// Where the body is, which its object reaches by the next frame.
    Vec2 Position() const { return _position; }
    /// Puts the body and its object there at once, as a jump: nothing is drawn in between.
    void SetPosition(Vec2 position);
    /// Moves the body there in the next fixed step, in place of its velocity's motion.
    void MovePosition(Vec2 position);

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;

    /// Takes over a place that other code gave the object since the body last placed it.
    void AdoptMovedObject();
    void PlaceObject(Vec2 position);

    Vec2 _position{0};
    Vec2 _previous{0};
    Vec2 _placed{0};
    std::optional<Vec2> _move;
};

}  // namespace cinder

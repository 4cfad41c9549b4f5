/*
 * Moves a body in fixed steps and places its object each frame. Steps and frames both first
 * compare the object with the point it was last given, so a move made by other code is adopted
 * rather than overwritten.
 */
#include "engine/physics/rigid_body_2d.h"

#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void RigidBody2D::Describe(TypeBuilder<RigidBody2D>& type) {
    type.Field("bodyType", &RigidBody2D::bodyType);
    type.Field("interpolation", &RigidBody2D::interpolation);
    type.Field("linearVelocity", &RigidBody2D::linearVelocity);
}

void RigidBody2D::OnCreate() {
    _placed = _previous = _position = Owner().Position2D();
}

void RigidBody2D::SetPosition(Vec2 position) {
    // A move still waiting would undo the jump in the next step.
    _move.reset();
    _previous = _position = position;
    PlaceObject(position);
}

void RigidBody2D::MovePosition(Vec2 position) {
    if (bodyType != BodyType::Static) _move = position;
}

void RigidBody2D::OnFixedStep() {
    AdoptMovedObject();
    _previous = _position;
    if (_move) {
        _position = *_move;
        _move.reset();
    } else if (IsDynamic()) {
        _position += linearVelocity * Time::kFixedDelta;
    }
}

void RigidBody2D::OnFrame() {
    AdoptMovedObject();
    if (interpolation == Interpolation::Interpolate) {
        // With steps at x = 2 and x = 3 and a fraction of 0.25, the object stands at 2.25.
        PlaceObject(Lerp(_previous, _position, Time::FixedStepFraction()));
    } else {
        PlaceObject(_position);
    }
}

void RigidBody2D::AdoptMovedObject() {
    // A parent's turn or scale may round the placed point a little.
    constexpr float kMovedSquared = 1e-8f;
    const Vec2 now = Owner().Position2D();
    // The limit is the square of 0.0001 units. Resetting all three points keeps interpolation from
    // gliding out of the old place.
    if (LengthSquared(now - _placed) > kMovedSquared) _placed = _previous = _position = now;
}

void RigidBody2D::PlaceObject(Vec2 position) {
    _placed = position;
    const Vec3 now = Owner().Position();
    if (Vec2(now) != position) Owner().SetPosition(Vec3(position, now.z));  // A body at rest moves no collider.
}

}  // namespace cinder

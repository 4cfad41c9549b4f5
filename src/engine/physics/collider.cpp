/*
 * Keeps a collider's world shape and its entry in `PhysicsWorld` in step with its object. Changes
 * to placement or dimensions mark the shape stale, and the next `WorldShape` traces it, so a
 * disabled collider is up to date too.
 */
#include "engine/physics/collider.h"

#include <utility>

#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("trigger", &Collider::IsTrigger, &Collider::SetTrigger);
    type.Field("offset", &Collider::Offset, &Collider::SetOffset);
}

void Collider::SetTrigger(bool trigger) {
    // The triggers are also indexed on their own.
    if (std::exchange(_trigger, trigger) != trigger && _indexEntry != kNotIndexed) {
        Service<PhysicsWorld>().Reindex(*this);
    }
}

KinematicBody* Collider::Body() const {
    return Owner().FindInParents<KinematicBody>(Include::Inactive);
}

const Shape& Collider::WorldShape() const {
    if (std::exchange(_shapeStale, false)) Trace(_shape, Owner().WorldMatrix());
    return _shape;
}

void Collider::OnEnable() {
    JoinBodies();
    Service<PhysicsWorld>().Reindex(*this);
}

void Collider::OnDisable() {
    Service<PhysicsWorld>().Remove(*this);
}

void Collider::OnParentChanged() {
    JoinBodies();
}

// Runs at each enabling and each change of parent, so `Track` can get the same collider again.
void Collider::JoinBodies() {
    for (Object* object = &Owner(); object; object = object->Parent()) {
        if (auto* body = object->Get<KinematicBody>()) body->Track(*this);
    }
}

void Collider::OnTransformChanged() {
    // Must come before `Reindex`, or the index could be given the old shape.
    _shapeStale = true;
    if (IsActiveAndEnabled()) Service<PhysicsWorld>().Reindex(*this);
}

}  // namespace cinder

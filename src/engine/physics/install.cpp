/*
 * Registers the collider and body component types with the application, and adds a system to the
 * physics phase that makes the trigger service compare touches and raise its signals.
 */
#include "engine/physics/install.h"

#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/trigger_watch.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallPhysics(Application& app) {
    app.RegisterComponents<BoxCollider, CapsuleCollider, CircleCollider, EdgeCollider, KinematicBody, PolygonCollider,
                           RigidBody2D>();
    app.AddSystem(FramePhase::Physics, [] { Service<TriggerWatch>().Report(); });
}

}  // namespace cinder

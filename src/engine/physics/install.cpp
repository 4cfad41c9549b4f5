#include "engine/physics/install.h"

#include "engine/physics/colliders.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/trigger_watch.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallPhysics(Application& app) {
    app.RegisterComponents<BoxCollider, CapsuleCollider, CircleCollider, EdgeCollider, KinematicBody,
                           PolygonCollider>();
    app.AddSystem(FramePhase::Physics, [] { Service<TriggerWatch>().Report(); });
}

}  // namespace cinder

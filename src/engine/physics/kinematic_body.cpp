#include "engine/physics/kinematic_body.h"

#include "engine/physics/trigger_watch.h"
#include "engine/scene/service.h"

namespace cinder {

void KinematicBody::OnEnable() {
    Service<TriggerWatch>().Add(*this);
}

void KinematicBody::OnDisable() {
    Service<TriggerWatch>().Remove(*this);
}

}  // namespace cinder

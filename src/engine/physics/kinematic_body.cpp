#include "engine/physics/kinematic_body.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/trigger_watch.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {

void KinematicBody::Track(Collider& collider) {
    std::erase_if(_colliders, [&](const Ref<Collider>& kept) { return !kept || !kept->Owner().IsWithin(Owner()); });
    if (std::ranges::find(_colliders, &collider) == _colliders.end()) _colliders.emplace_back(&collider);
}

void KinematicBody::OnEnable() {
    // Colliders note themselves as they are enabled or moved in; those that came before the body are found once.
    std::vector<Collider*> below;
    Owner().CollectInChildren(below, Include::Inactive);
    for (Collider* collider : below) Track(*collider);
    Service<TriggerWatch>().Add(*this);
}

void KinematicBody::OnDisable() {
    Service<TriggerWatch>().Remove(*this);
}

}  // namespace cinder

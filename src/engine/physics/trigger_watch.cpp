#include "engine/physics/trigger_watch.h"

#include <algorithm>
#include <ranges>

#include "base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// Any handler may destroy either collider.
void RaiseOnBoth(Signal<Ref<Collider>> Collider::* signal, const Ref<Collider>& first, const Ref<Collider>& second) {
    if (first && second) Log::Guard("a trigger", [&] { (*first.*signal).Raise(second); });
    if (first && second) Log::Guard("a trigger", [&] { (*second.*signal).Raise(first); });
}

}  // namespace

void TriggerWatch::Report() {
    Service<PhysicsWorld>().CatchUp();
    std::swap(_touches, _previous);
    _touches.clear();
    for (const KinematicBody* body : _bodies) FindTouches(*body);
    // Two bodies each find their touch.
    std::ranges::sort(_touches);
    _touches.erase(std::unique(_touches.begin(), _touches.end()), _touches.end());

    for (const Touch& touch : _previous) {
        if (!std::ranges::binary_search(_touches, touch))
            RaiseOnBoth(&Collider::OnTriggerExit, touch.first, touch.second);
    }
    for (const Touch& touch : _touches) {
        if (!std::ranges::binary_search(_previous, touch))
            RaiseOnBoth(&Collider::OnTriggerEnter, touch.first, touch.second);
    }
}

void TriggerWatch::FindTouches(const KinematicBody& body) {
    // The body's own colliders, which touch nothing of it: found once, where looking for the body above each collider
    // met near them walked up its tree.
    _own.clear();
    for (Collider* own : body.Colliders() | std::views::transform(&Ref<Collider>::Get)) {
        if (own && own->IsActiveAndEnabled() && own->Body() == &body) _own.push_back(own);
    }
    auto& world = Service<PhysicsWorld>();
    for (Collider* own : _own) {
        // A collider that is no trigger touches only triggers, which are indexed on their own.
        const auto near = own->IsTrigger() ? world.FindNear(own->Bounds()) : world.FindTriggersNear(own->Bounds());
        for (Collider* other : near) {
            if (!(own->IsTrigger() || other->IsTrigger()) || std::ranges::find(_own, other) != _own.end()) continue;
            if (own->WorldShape().Touches(other->WorldShape()))
                _touches.emplace_back(std::minmax(own, other, std::less()));
        }
    }
}

}  // namespace cinder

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

/// The identities of the lifelines of the colliders of a touch, which stay while a reference to them does.
std::pair<uintptr_t, uintptr_t> IdentitiesOf(const Collider& first, const Collider& second) {
    return {reinterpret_cast<uintptr_t>(first.GetLifeline().Identity()),
            reinterpret_cast<uintptr_t>(second.GetLifeline().Identity())};
}
std::pair<uintptr_t, uintptr_t> IdentitiesOf(const std::pair<Ref<Collider>, Ref<Collider>>& touch) {
    return {reinterpret_cast<uintptr_t>(touch.first.GetLifeline().Identity()),
            reinterpret_cast<uintptr_t>(touch.second.GetLifeline().Identity())};
}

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
    _found.clear();
    for (const KinematicBody* body : _bodies) FindTouches(*body);
    // Two bodies each find their touch.
    std::ranges::sort(_found, std::less(), &Found::identities);
    const auto [last, end] = std::ranges::unique(_found, std::equal_to(), &Found::identities);
    _found.erase(last, end);
    Merge();

    for (const Touch& touch : _ended) RaiseOnBoth(&Collider::OnTriggerExit, touch.first, touch.second);
    for (const size_t began : _began) {
        const Touch& touch = _touches[began];
        RaiseOnBoth(&Collider::OnTriggerEnter, touch.first, touch.second);
    }
    _ended.clear();
    _previous.clear();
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
            if (!own->WorldShape().Touches(other->WorldShape())) continue;
            const auto [first, second] = std::minmax(own, other, std::less());
            _found.push_back({IdentitiesOf(*first, *second), first, second});
        }
    }
}

void TriggerWatch::Merge() {
    _began.clear();
    // Both lists are in the order of the identities.
    auto previous = _previous.begin();
    for (const Found& found : _found) {
        for (; previous != _previous.end() && IdentitiesOf(*previous) < found.identities; ++previous) {
            _ended.push_back(std::move(*previous));
        }
        if (previous != _previous.end() && IdentitiesOf(*previous) == found.identities) {
            _touches.push_back(std::move(*previous++));
        } else {
            _began.push_back(_touches.size());
            _touches.emplace_back(found.first, found.second);
        }
    }
    for (; previous != _previous.end(); ++previous) _ended.push_back(std::move(*previous));
}

}  // namespace cinder

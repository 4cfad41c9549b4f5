#include "engine/physics/physics_world.h"

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/collider.h"

namespace cinder {
namespace {

b2AABB BoxOf(const Rect& area) {
    return {{area.x, area.y}, {area.Right(), area.Top()}};
}

struct Collector {
    const b2DynamicTree& tree;
    std::vector<Collider*>& found;

    bool QueryCallback(int entry) {
        found.push_back(static_cast<Collider*>(tree.GetUserData(entry)));
        return true;
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld() : _tree(std::make_unique<b2DynamicTree>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reindex(Collider& collider) {
    if (!std::exchange(collider._awaitsIndexing, true)) _changed.emplace_back(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._indexEntry == Collider::kNotIndexed) return;
    _tree->DestroyProxy(std::exchange(collider._indexEntry, Collider::kNotIndexed));
}

std::span<Collider* const> PhysicsWorld::FindNear(const Rect& area) {
    CatchUp();
    _found.clear();
    Collector collector{*_tree, _found};
    _tree->Query(&collector, BoxOf(area));
    return _found;
}

void PhysicsWorld::CatchUp() {
    for (const Ref<Collider>& collider : _changed) {
        if (!collider) continue;
        collider->_awaitsIndexing = false;
        if (!collider->IsActiveAndEnabled()) continue;

        // Positions come from the server, and one that is not a number would spoil the tree for every collider.
        const Rect bounds = collider->Bounds();
        if (collider->WorldShape().IsEmpty() || !IsFinite(bounds.Max())) {
            Remove(*collider);
        } else if (collider->_indexEntry == Collider::kNotIndexed) {
            collider->_indexEntry = _tree->CreateProxy(BoxOf(bounds), collider.Get());
        } else {
            _tree->MoveProxy(collider->_indexEntry, BoxOf(bounds), {0, 0});
        }
    }
    _changed.clear();
}

}  // namespace cinder

/*
 * Keeps two Box2D trees of collider bounds, one for all indexed colliders and one for triggers
 * alone. Changes only queue a collider; each search first works off the queue, then collects the
 * entries whose boxes overlap the area. Both searches fill the same result vector, so either one
 * overwrites what the other returned.
 */
#include "engine/physics/physics_world.h"

#include <utility>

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
        // False would end the query at the first entry.
        return true;
    }
};

/// Puts `collider` at `bounds` in `tree`, or takes it out without `isIn`.
void Place(b2DynamicTree& tree, int& entry, Collider* collider, const Rect& bounds, bool isIn, int notIndexed) {
    if (!isIn) {
        // The entry is reset along with the removal, so that a later call creates a new proxy
        // instead of using a dead number.
        if (entry != notIndexed) tree.DestroyProxy(std::exchange(entry, notIndexed));
    } else if (entry == notIndexed) {
        entry = tree.CreateProxy(BoxOf(bounds), collider);
    } else {
        tree.MoveProxy(entry, BoxOf(bounds), {0, 0});
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _tree(std::make_unique<b2DynamicTree>()), _triggers(std::make_unique<b2DynamicTree>()) {}

// Defined here because deleting the trees needs their complete type, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reindex(Collider& collider) {
    // The flag keeps a collider that changes many times between searches in the queue once.
    if (!std::exchange(collider._awaitsIndexing, true)) _changed.emplace_back(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._indexEntry != Collider::kNotIndexed) {
        _tree->DestroyProxy(std::exchange(collider._indexEntry, Collider::kNotIndexed));
    }
    if (collider._triggerEntry != Collider::kNotIndexed) {
        _triggers->DestroyProxy(std::exchange(collider._triggerEntry, Collider::kNotIndexed));
    }
}

std::span<Collider* const> PhysicsWorld::FindNear(const Rect& area) {
    return Find(*_tree, area);
}

std::span<Collider* const> PhysicsWorld::FindTriggersNear(const Rect& area) {
    return Find(*_triggers, area);
}

std::span<Collider* const> PhysicsWorld::Find(const b2DynamicTree& tree, const Rect& area) {
    CatchUp();
    _found.clear();
    Collector collector{tree, _found};
    tree.Query(&collector, BoxOf(area));
    return _found;
}

void PhysicsWorld::CatchUp() {
    for (const Ref<Collider>& collider : _changed) {
        if (!collider) continue;
        // Cleared before the checks below, since a skipped collider must still be able to queue
        // again.
        collider->_awaitsIndexing = false;
        if (!collider->IsActiveAndEnabled()) continue;

        // Positions come from the server, and one that is not a number would spoil the tree for every collider.
        const Rect bounds = collider->Bounds();
        // Skipping such a collider would leave its old bounds in the trees, so it is taken out of
        // both.
        if (collider->WorldShape().IsEmpty() || !IsFinite(bounds.Max())) {
            Remove(*collider);
        } else {
            Place(*_tree, collider->_indexEntry, collider.Get(), bounds, true, Collider::kNotIndexed);
            // One that has stopped being a trigger leaves this tree and stays in the other.
            Place(*_triggers, collider->_triggerEntry, collider.Get(), bounds, collider->IsTrigger(),
                  Collider::kNotIndexed);
        }
    }
    _changed.clear();
}

}  // namespace cinder

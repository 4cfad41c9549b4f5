#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/rect.h"
#include "base/ref.h"

class b2DynamicTree;

namespace cinder {

class Collider;

/// The service that indexes the enabled colliders by their bounds. Only those that changed cost anything.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    /// Notes that a collider is new or has changed; the work is left to the next search.
    void Reindex(Collider& collider);
    void Remove(Collider& collider);

    /// The colliders that may reach into `area`; good until the next search.
    std::span<Collider* const> FindNear(const Rect& area);
    /// The same among the triggers alone, which are few where the colliders are many.
    std::span<Collider* const> FindTriggersNear(const Rect& area);

    /// Brings the index up to date.
    void CatchUp();

private:
    std::span<Collider* const> Find(const b2DynamicTree& tree, const Rect& area);

    std::unique_ptr<b2DynamicTree> _tree;
    std::unique_ptr<b2DynamicTree> _triggers;
    std::vector<Ref<Collider>> _changed;
    std::vector<Collider*> _found;
};

}  // namespace cinder

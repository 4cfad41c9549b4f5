/*
 * Answers point, circle and sweep queries in two stages: the world's index offers colliders whose
 * bounds may reach the area, then the filter and the exact shape decide. The cheap filter runs
 * first, so rejected colliders never have their shapes measured.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder::Physics {
namespace {

bool Passes(const Collider& collider, ColliderFilter filter) {
    return (filter.triggers || !collider.IsTrigger()) && Layers::Contains(filter.layers, collider.Owner().Layer());
}

Rect Around(Vec2 center, float radius) {
    return Rect::FromCenter(center, Vec2(2 * radius));
}

}  // namespace

void OverlapPoint(Vec2 point, std::vector<Collider*>& found, ColliderFilter filter) {
    OverlapCircle(point, 0, found, filter);
}

void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& found, ColliderFilter filter) {
    found.clear();
    for (Collider* collider : Service<PhysicsWorld>().FindNear(Around(center, radius))) {
        if (Passes(*collider, filter) && collider->WorldShape().Touches(center, radius)) found.push_back(collider);
    }
}

void CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::vector<CastHit>& found,
                ColliderFilter filter) {
    found.clear();
    direction = Normalized(direction);
    // One box around both end circles covers the whole path: radius 1 moved 4 to the right from
    // (0, 0) spans x from -1 to 5.
    const Rect swept = Around(origin, radius).Union(Around(origin + direction * distance, radius));
    for (Collider* collider : Service<PhysicsWorld>().FindNear(swept)) {
        if (!Passes(*collider, filter)) continue;
        const Shape& shape = collider->WorldShape();
        // The shape's cast needs a circle that starts clear, so a touch at the start is answered
        // here, with a normal that faces back along the path.
        if (shape.Touches(origin, radius)) {
            found.push_back({{0, shape.ClosestPoint(origin), -direction}, collider});
        } else if (const auto contact = shape.CastCircle(origin, radius, direction, distance)) {
            found.push_back({*contact, collider});
        }
    }
    std::ranges::sort(found, {}, &CastHit::distance);
}

}  // namespace cinder::Physics

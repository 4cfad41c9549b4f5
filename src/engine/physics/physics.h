#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace cinder {

/// Which colliders a query sees.
struct ColliderFilter {
    LayerMask layers = Layers::kAll;
    bool triggers = true;
};

struct CastHit : Contact {
    Collider* collider = nullptr;
};

/// Questions to the enabled colliders, as they stand at this moment. Each replaces the contents of `found`, which a
/// caller can keep for its memory; the pointers are good until the end of the frame.
namespace Physics {

/// The layer of objects that aiming and pointer presses pass through.
inline constexpr int kIgnoreRaycastLayer = 2;
// How queries behave by default, for code that tests colliders' shapes itself.
inline constexpr bool kQueriesHitTriggers = ColliderFilter().triggers;
inline constexpr bool kQueriesStartInColliders = true;

void OverlapPoint(Vec2 point, std::vector<Collider*>& found, ColliderFilter filter = {});
void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& found, ColliderFilter filter = {});

/// What a circle meets on its way, nearest first. A collider that it touches from the start is hit at distance 0.
void CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, std::vector<CastHit>& found,
                ColliderFilter filter = {});

}  // namespace Physics
}  // namespace cinder

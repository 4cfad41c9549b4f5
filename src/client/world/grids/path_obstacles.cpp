/*
 * Tells path finding which places near an origin are blocked by solid colliders. Refresh gathers
 * the colliders once, and the other methods ask only about those. BlocksCell remembers its answers
 * until the next Refresh or Clear, while the two Live methods look at the colliders anew.
 */
#include "client/world/grids/path_obstacles.h"

#include <algorithm>

#include "client/world/world_layers.h"
#include "engine/physics/collider.h"

namespace cinder {
namespace {

constexpr float kGatherRadius = 30;
constexpr float kWalkerRadius = 0.2f;
constexpr ColliderFilter kSolidObstacles{.layers = LayerMask(1) << WorldLayers::kObstacle, .triggers = false};

// A gathered collider may be gone or switched off by the time it is asked about.
bool IsLive(const Ref<Collider>& collider) {
    return collider && collider->IsActiveAndEnabled();
}

}  // namespace

void PathObstacles::Refresh(Vec2 origin) {
    Clear();
    if (!IsFinite(origin)) return;
    Physics::OverlapCircle(origin, kGatherRadius, _overlaps, kSolidObstacles);
    _colliders.assign(_overlaps.begin(), _overlaps.end());
}

void PathObstacles::Clear() {
    _colliders.clear();
    _blockedCells.clear();
}

bool PathObstacles::LiveCellBlocked(Vec2 point) const {
    return std::ranges::any_of(_colliders, [&](const Ref<Collider>& collider) {
        // Compares squares to save a root: at a distance of 0.15, 0.0225 is within 0.04 and
        // blocks.
        return IsLive(collider) &&
               LengthSquared(collider->ClosestPoint(point) - point) <= kWalkerRadius * kWalkerRadius;
    });
}

bool PathObstacles::BlocksCell(GridCell cell, Vec2 center) {
    if (_colliders.empty()) return false;
    const auto [known, isNew] = _blockedCells.try_emplace(cell);
    if (isNew) known->second = LiveCellBlocked(center);
    return known->second;
}

bool PathObstacles::LiveSegmentBlocked(Vec2 from, Vec2 to) {
    const Rect reach = Rect::FromMinMax(glm::min(from, to), glm::max(from, to)).Expanded(kWalkerRadius);
    const auto isNear = [&](const Ref<Collider>& collider) {
        return IsLive(collider) && collider->Bounds().Overlaps(reach);
    };
    // Spares the physics cast when no gathered collider is near the segment.
    if (std::ranges::none_of(_colliders, isNear)) return false;

    Physics::CircleCast(from, kWalkerRadius, Normalized(to - from), Distance(from, to), _casts, kSolidObstacles);
    // The cast may also hit obstacles that were not gathered; those do not count.
    return std::ranges::any_of(_casts, [&](const CastHit& hit) {
        return std::ranges::find(_colliders, hit.collider, &Ref<Collider>::Get) != _colliders.end();
    });
}

}  // namespace cinder

/*
 * Keeps interaction shapes in a grid of cells and finds those that touch a circle. A Hit fixes its
 * local shape when it is built, but enters the grid in Refresh, which leaves the old cells,
 * records the matrix and adds the new world box. Query gathers candidates from the cells near the
 * circle and lets Touches test them exactly. Both use the recorded matrix, so a moved polygon or
 * circle is found at its old place until it is refreshed.
 */
#include "client/world/interaction/world_interaction_registry.h"

#include <algorithm>

#include "client/world/cell_table.h"
#include "client/world/outline.h"
#include "engine/physics/colliders.h"
#include "engine/scene/service.h"

namespace cinder::WorldInteractionRegistry {
namespace {

constexpr float kCellSize = 8;
/// The skin of a polygon collider.
constexpr float kContactOffset = 0.01f;

struct Hits : CellTable<Hit> {
    Hits() : CellTable(kCellSize) {}
};

bool IsSamePlacement(const Mat4& a, const Mat4& b) {
    constexpr float kToleranceSquared = 9.9999994e-11f;
    for (int column = 0; column < Mat4::length(); ++column) {
        const Vec4 difference = a[column] - b[column];
        // The limit is a squared length, so a column may drift by about 0.00001. The negated
        // comparison makes a NaN count as a change.
        if (!(glm::dot(difference, difference) < kToleranceSquared)) return false;
    }
    return true;
}

}  // namespace

Hit::Hit(Component& owner) : _owner(owner), _transform(owner.Owner()) {}

Hit::Hit(Component& owner, const InteractionRegion& region)
    : _owner(owner), _transform(region.origin), _polygonPadding(region.padding) {
    if (region.circle) {
        _circle = {region.center, region.radius};
    } else if (region.points.size() >= 3) {
        _localPaths = {region.points};
    }
}

Hit::Hit(Component& owner, Collider& collider) : _owner(owner), _transform(collider.Owner()), _original(collider) {
    if (const auto* polygon = dynamic_cast<PolygonCollider*>(&collider)) {
        _localPaths = polygon->Paths();
        _polygonPadding = kContactOffset;
    } else if (const auto* box = dynamic_cast<BoxCollider*>(&collider); box && box->EdgeRadius() == 0) {
        // A box of 4 by 2 becomes (-2, -1), (2, -1), (2, 1), (-2, 1). One with rounded edges is no
        // plain polygon and ends in the fallback.
        const Vec2 half = box->Size() / 2.0f;
        _localPaths = {{-half, {half.x, -half.y}, half, {-half.x, half.y}}};
    } else if (const auto* circle = dynamic_cast<CircleCollider*>(&collider)) {
        _circle = {collider.Offset(), circle->Radius()};
    } else {
        _fallbackShape = true;
    }
    for (std::vector<Vec2>& path : _localPaths) {
        for (Vec2& point : path) point += collider.Offset();
    }
}

Hit::~Hit() {
    // Looks the grid up without creating it, as it may already be gone when the last hits die.
    if (Hits* hits = FindService<Hits>()) hits->Remove(*this, _cells);
}

bool Hit::Active() const {
    return _owner && _owner->IsActiveAndEnabled() && _transform && _transform->IsActive() &&
           (!_original || _original->IsEnabled());
}

bool Hit::Changed() const {
    return _transform && (!IsSamePlacement(_transform->WorldMatrix(), _matrix) || Active() != _wasActive);
}

void Hit::Refresh() {
    Hits& hits = Service<Hits>();
    hits.Remove(*this, _cells);
    if (!_transform) return;

    _matrix = _transform->WorldMatrix();
    _wasActive = Active();
    if (!_wasActive) return;

    // The margin has to be in the box too, or a circle that touches just the margin could miss the
    // shape's cells.
    _bounds = Measure().Expanded(std::max(_polygonPadding, 0.0f));
    _cells = hits.Add(*this, _bounds);
}

Rect Hit::Measure() const {
    if (_fallbackShape && _original) return _original->Bounds();
    if (_circle) {
        // Uneven scale does not make an ellipse: the larger axis sizes the circle, and mirroring
        // is ignored.
        const Vec3 scale = glm::abs(_transform->WorldScale());
        return Around(Placed(_circle->center, _matrix), std::max(scale.x, scale.y) * _circle->radius);
    }

    std::optional<Rect> box;
    for (const std::vector<Vec2>& path : _localPaths) {
        for (const Vec2& local : path) {
            const Vec2 point = Placed(local, _matrix);
            box = box ? box->Including(point) : Around(point, 0);
        }
    }
    return box.value_or(Around(_transform->Position2D(), 0));
}

bool Hit::Touches(Vec2 center, float radius) const {
    if (!Active()) return false;

    const auto isWithin = [&](Vec2 point, float reach) { return LengthSquared(point - center) <= reach * reach; };
    if (_fallbackShape && _original) return isWithin(_original->ClosestPoint(center), radius);
    // Half the recorded width already holds scale and padding: radius 1.5 at scale 2 with padding
    // 0.5 gives 3.5.
    if (_circle) return isWithin(Placed(_circle->center, _matrix), _bounds.width / 2 + radius);
    if (_localPaths.empty()) return isWithin(_transform->Position2D(), radius);
    return std::ranges::any_of(
        _localPaths, [&](const auto& path) { return PolygonTouches(path, _matrix, center, _polygonPadding + radius); });
}

int Query(Vec2 center, float radius, std::vector<Hit*>& result) {
    result.clear();
    Service<Hits>().ForEachNear(Around(center, radius), [&](Hit& hit) {
        if (hit.Touches(center, radius)) result.push_back(&hit);
    });
    return static_cast<int>(result.size());
}

}  // namespace cinder::WorldInteractionRegistry

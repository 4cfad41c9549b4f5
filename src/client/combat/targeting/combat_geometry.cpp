/*
 * Answers where a combat view can be aimed at and which views a ray hits. Bind turns a view's
 * colliders into circles, capsules or polygons, kept in local space beside the world matrix of
 * their last refresh, and files the view in a shared grid under the cells that its bounds touch.
 * Center and ClosestPoint refresh the view before they answer. Raycast walks the grid along the
 * ray and tests what is filed nearby as the last refresh left it, so a moved view must be
 * refreshed to be found at its new place.
 */
#include "client/combat/targeting/combat_geometry.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/math.h"
#include "client/combat/npcs/npc_view.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr float kParallel = 1e-8f;

struct CellHash {
    size_t operator()(Vec2i cell) const {
        // Both coordinates pass through uint32_t, so a negative y does not spread its sign bits
        // over x: the cell (1, -1) packs to 0x00000001FFFFFFFF.
        return std::hash<uint64_t>()(uint64_t{static_cast<uint32_t>(cell.x)} << 32 | static_cast<uint32_t>(cell.y));
    }
};

/// The process's one index. It lives as long as the application, so a new one starts empty.
struct CombatIndex {
    /// What is filed in each cell, in the order of its addresses. A cell that was once used stays, empty or not, so
    /// that a view stepping from one to the next takes no memory once the index has seen those cells.
    std::unordered_map<Vec2i, std::vector<CombatGeometry*>, CellHash> Cells;
    /// Counts the casts, so that a geometry tested by the running one knows it by its stamp.
    uint64_t Cast = 0;
    /// Counts the times that the index was emptied, so that a geometry knows by its stamp whether its cells still
    /// hold it.
    uint64_t Emptied = 0;
};

CombatIndex& Index() {
    return Service<CombatIndex>();
}

bool SameMatrix(const Mat4& x, const Mat4& y) {
    for (int column = 0; column < 4; ++column) {
        const Vec4 d = x[column] - y[column];
        if (!(glm::dot(d, d) < kSameSquaredDistance)) return false;  // NaN differs from everything.
    }
    return true;
}

Vec2 ToWorld(const Mat4& matrix, Vec2 point) {
    return Vec2(matrix * Vec4(point, 0, 1));
}

int Cell(float coordinate) {
    // Rounds down and not towards zero, so small negative coordinates fall in cell -1; otherwise
    // cell 0 would be twice as wide as the rest.
    return FloorToInt(coordinate / CombatGeometry::CellSize);
}

}  // namespace

// Goes through the corners and back: a centre of 0 with an extent of 1, joined by a point at 3,
// spans -1 to 3 and becomes a centre of 1 with an extent of 2.
void CombatGeometry::Bounds::Encapsulate(Vec3 point) {
    const Vec3 low = glm::min(center - extents, point), high = glm::max(center + extents, point);
    center = (low + high) / 2.0f;
    extents = (high - low) / 2.0f;
}

void CombatGeometry::Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

// Shapes.

CombatGeometry::Shape::Shape(const Collider& collider)
    : transform(&collider.Owner()), trigger(collider.IsTrigger()), center(collider.Offset()) {
    const Vec2 offset = collider.Offset();
    if (const auto* circle = dynamic_cast<const CircleCollider*>(&collider)) {
        radius = circle->Radius();
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const Vec2 size = capsule->Size();
        const bool vertical = capsule->Direction() == CapsuleCollider::Axis::Vertical;
        radius = (vertical ? size.x : size.y) / 2;
        // Half the distance between the centres of the round ends. A vertical capsule of 1 by 3
        // has a radius of 0.5 and a half of 1. One that is wider than it is long gives a negative
        // half, which is clamped to 0, so the ends meet and it is treated as a circle.
        const float half = (vertical ? size.y : size.x) / 2 - radius;
        const Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
        a = offset - axis * std::max(half, 0.0f);
        b = offset + axis * std::max(half, 0.0f);
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec2 half = box->Size() / 2.0f;
        // The corners go round the box in order, since the edges are taken between neighbours in
        // the path.
        paths.push_back({offset - half,
                         {offset.x + half.x, offset.y - half.y},
                         offset + half,
                         {offset.x - half.x, offset.y + half.y}});
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider)) {
        for (const PolygonCollider::Path& path : polygon->Paths()) {
            auto& shifted = paths.emplace_back();
            for (const Vec2& point : path) shifted.push_back(point + offset);
        }
    } else {
        // A collider of another type is stood in for by its world bounds, taken back into the
        // object's space so that the rectangle follows the object from then on.
        const Rect world = collider.Bounds();
        const Object& object = collider.Owner();
        const Vec2 lo(object.WorldToLocal(Vec3(world.Min(), 0))), hi(object.WorldToLocal(Vec3(world.Max(), 0)));
        paths.push_back({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    }
    Refresh();
}

CombatGeometry::Shape::Shape(Object& transform) : transform(&transform), center(0, 0.5f), radius(0.4f) {
    Refresh();
}

bool CombatGeometry::Shape::Active() const {
    return transform && transform->IsActive() && (!trigger || Physics::kQueriesHitTriggers);
}

// Compares with what Refresh stored, including activity, so switching trigger queries on or off
// also counts as a change for a trigger.
bool CombatGeometry::Shape::Changed() const {
    if (!transform) return false;
    return !SameMatrix(transform->WorldMatrix(), matrix) || Active() != active;
}

float CombatGeometry::Shape::WorldRadius() const {
    if (!transform) return radius;
    const Vec3 scale = transform->WorldScale();
    // The larger axis scale wins, so a circle stays round under uneven scaling: radius 0.5 at a
    // scale of (2, 1) gives 1.
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

void CombatGeometry::Shape::Refresh() {
    if (!transform) return;
    matrix = transform->WorldMatrix();
    active = Active();
    if (IsPolygon()) {
        bool first = true;
        for (const auto& path : paths) {
            for (const Vec2& point : path) {
                const Vec3 world(ToWorld(matrix, point), matrix[3].z);
                // The first point starts the bounds afresh; joining it to the old ones would keep
                // the place the shape has left.
                if (std::exchange(first, false)) {
                    bounds = Bounds::Around(world);
                } else {
                    bounds.Encapsulate(world);
                }
            }
        }
        return;
    }
    // Coinciding ends mean a circle, which is placed by its centre; the same test picks the points
    // in Closest and CapsuleEntry.
    const bool circle = NearlyEqual(a, b);
    bounds = Bounds::Around(Vec3(ToWorld(matrix, circle ? center : a), matrix[3].z));
    bounds.Encapsulate(Vec3(ToWorld(matrix, circle ? center : b), matrix[3].z));
    const float grow = WorldRadius();
    bounds.extents += Vec3(grow, grow, 0);
}

Vec2 CombatGeometry::Shape::Relative(Vec2 point, Vec2 origin) const {
    return ToWorld(matrix, point) - origin;
}

// Gives the point itself when it lies inside the shape, which is how Raycast tells that a ray
// starts inside.
Vec2 CombatGeometry::Shape::Closest(Vec2 point) const {
    if (IsPolygon()) {
        std::optional<Vec2> nearest;
        float nearestDistance = kInfinity;
        bool inside = false;
        for (const auto& path : paths) {
            bool insidePath = false;
            // Starting from the last point includes the edge that closes the path. For an empty
            // path the subtraction wraps round, but the loop body does not run.
            for (size_t i = 0, previous = path.size() - 1; i < path.size(); previous = i++) {
                const Vec2 p = ToWorld(matrix, path[previous]), q = ToWorld(matrix, path[i]);
                const Vec2 candidate = NearestOnSegment(point, p, q);
                const float distance = glm::dot(candidate - point, candidate - point);
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = candidate;
                }
                // Counts the edges that a line going right from the point crosses; an odd number
                // means inside. The first test is true only when the two heights differ, so the
                // division cannot be by zero, and a corner shared by two edges is not counted
                // twice.
                if ((p.y > point.y) != (q.y > point.y) && point.x < (q.x - p.x) * (point.y - p.y) / (q.y - p.y) + p.x) {
                    insidePath = !insidePath;
                }
            }
            // Paths add up: a point inside one of them is inside the shape, so a path within
            // another cuts no hole.
            inside = inside || insidePath;
        }
        return inside || !nearest ? point : *nearest;
    }
    const bool circle = NearlyEqual(a, b);
    const Vec2 e1 = ToWorld(matrix, circle ? center : a), e2 = ToWorld(matrix, circle ? center : b);
    const Vec2 q = NearestOnSegment(point, e1, e2);
    const Vec2 v = q - point;
    const float length = glm::length(v);
    const float r = WorldRadius();
    if (length <= r) return point;
    // Steps back from the nearest point of the core line by the radius: for a core at (0, 0),
    // radius 1 and the point (3, 0), the result is (1, 0).
    return q - v / length * r;
}

// A ray that starts inside hits at distance 0 or not at all, as the physics setting says.
bool CombatGeometry::Shape::StartsInside(Vec2, float max, float& distance) const {
    if (!Physics::kQueriesStartInColliders) return false;
    distance = 0;
    return max >= 0;
}

// The direction must have length 1, since the entry tests treat their results as distances. The
// distance is written even on a miss, so it counts only when the result is true.
bool CombatGeometry::Shape::Raycast(Vec2 from, Vec2 d, float max, float& distance) const {
    if (IsPolygon()) {
        distance = kInfinity;
        if (NearlyEqual(Closest(from), from)) return StartsInside(from, max, distance);
        distance = PolygonEntry(from, d);
        return max >= distance;
    }
    distance = CapsuleEntry(from, d);
    if (!NearlyEqual(Closest(from), from)) return max >= distance;
    return StartsInside(from, max, distance);
}

float CombatGeometry::Shape::PolygonEntry(Vec2 from, Vec2 d) const {
    float distance = kInfinity;
    for (const auto& path : paths) {
        for (size_t i = 0, previous = path.size() - 1; i < path.size(); previous = i++) {
            const Vec2 p = Relative(path[previous], from), q = Relative(path[i], from);
            const Vec2 edge = q - p;
            const float den = Cross(d, edge);
            if (std::abs(den) < kParallel) continue;
            // Solves d * t = p + edge * u. For d = (1, 0) and an edge from (2, -1) to (2, 1), the
            // cross products are 4, 2 and 1, so t = 4 / 2 = 2 and u = 1 / 2: a hit in the middle
            // of the edge, two units away.
            const float t = Cross(p, edge) / den, u = Cross(p, d) / den;
            if (t >= 0 && u >= 0 && u <= 1) distance = std::min(distance, t);
        }
    }
    return distance;
}

// Takes the nearest of up to four crossings: the circles at both ends and the two straight sides
// between them. For a circle both ends coincide and the sides are skipped.
float CombatGeometry::Shape::CapsuleEntry(Vec2 from, Vec2 d) const {
    float distance = kInfinity;
    const bool circle = NearlyEqual(a, b);
    const Vec2 e1 = Relative(circle ? center : a, from), e2 = Relative(circle ? center : b, from);
    const float r = WorldRadius();
    for (const Vec2& end : {e1, e2}) {
        if (float t = 0; RayCircle(d, end, r, t) && t >= 0) distance = std::min(distance, t);
    }
    Vec2 axis = e2 - e1;
    const float length = glm::length(axis);
    if (length > 1e-6f) {
        axis /= length;
        const float g = d.y * axis.x - d.x * axis.y;
        const float f = axis.x * e1.y - axis.y * e1.x;
        // A ray parallel to the axis crosses no side; the end circles alone give its entry.
        if (std::abs(g) > 1e-7f) {
            for (const float side : {-1.0f, 1.0f}) {
                // For an axis (0, 1) from (3, -1) to (3, 1), radius 0.5 and d = (1, 0), g is -1
                // and f is -3, so the sides lie at 2.5 and 3.5. The projection on the axis is 1 of
                // a length of 2, so both count and 2.5 is kept.
                const float t = (f + r * side) / g;
                const float s = glm::dot(axis, d * t - e1);
                if (s <= length && t >= 0 && s >= 0) distance = std::min(distance, t);
            }
        }
    }
    return distance;
}

// The ray starts at the origin and the centre is relative to it. A centre at (5, 0) with radius 1
// and direction (1, 0) gives p = 5, disc = 1 and an entry at 4.
bool CombatGeometry::Shape::RayCircle(Vec2 direction, Vec2 center, float radius, float& distance) {
    const float p = glm::dot(direction, center);
    const float disc = radius * radius + p * p - glm::dot(center, center);
    if (disc < 0) {
        distance = 0;
        return false;
    }
    float t = p - std::sqrt(disc);
    // A negative first root means that the circle begins behind the start; the second root is then
    // where the ray leaves it.
    if (t < 0) t = p + std::sqrt(disc);
    distance = t;
    return t >= 0;
}

int CombatGeometry::HitComparer::Compare(const Hit& a, const Hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
    // Equal distances are ordered by the owner's object, so that ties come out in the same order
    // for the same living objects, whatever order the cells gave them in.
    const auto identity = [](const Hit& hit) {
        return std::hash<const void*>()(hit.owner ? &hit.owner->Owner() : nullptr);
    };
    const size_t x = identity(a), y = identity(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

void CombatGeometry::ResetRegistry() {
    Index().Cells.clear();
    // The new count tells a geometry that the cells it remembers no longer hold it, so a refresh
    // that reaches the filing step files it again even in the same cells.
    ++Index().Emptied;
}

// Binding and filing.

void CombatGeometry::Bind(Component& view) {
    auto& geometry = view.Owner().GetOrAdd<CombatGeometry>();
    // Set before enabling, because OnEnable captures only when there is an owner.
    geometry._owner = view;
    geometry.SetEnabled(true);
    geometry.Capture();
}

void CombatGeometry::Unbind(Component& view) {
    if (auto* geometry = view.Owner().Get<CombatGeometry>()) {
        // Leaves the cells but keeps its shapes, so a later Bind refreshes them and does not
        // gather colliders again.
        geometry->Remove();
        geometry->SetEnabled(false);
    }
}

void CombatGeometry::OnEnable() {
    if (_owner) Capture();
}

bool CombatGeometry::OwnerRuns() const {
    return _owner && _owner->IsActiveAndEnabled();
}

bool CombatGeometry::Usable(const Collider& collider) {
    return collider.IsEnabled() && collider.Owner().Layer() != Physics::kIgnoreRaycastLayer;
}

// An NPC view names its own aim collider; another view uses the collider on its object. Either way
// the first gathered collider serves when that gives none.
const Collider* CombatGeometry::PrimaryCollider(const std::vector<Collider*>& gathered) const {
    auto* npc = dynamic_cast<NpcView*>(_owner.Get());
    const Collider* primary = npc ? npc->AimCollider() : Owner().Get<Collider>();
    if (!primary && !gathered.empty()) primary = gathered.front();
    return primary;
}

void CombatGeometry::Capture() {
    // Shapes are gathered once and refreshed after that. A capture that stopped because the owner
    // was not running left no shapes, so the next call gathers them.
    if (_captured && !_shapes.empty()) return Refresh(true);

    Remove();
    _shapes.clear();
    _captured = true;
    if (!OwnerRuns()) return;

    const auto gathered = Owner().FindAllInChildren<Collider>(Include::Inactive);
    const Collider* primary = PrimaryCollider(gathered);
    // The primary shape goes in first because Center answers from the front one.
    if (primary && Usable(*primary)) _shapes.push_back(std::make_unique<Shape>(*primary));
    for (const Collider* collider : gathered) {
        // Nested attackable views keep their colliders to themselves.
        if (collider == primary || !Usable(*collider)) continue;
        if (collider->Owner().FindInParents<CombatGeometry>(Include::Inactive) != this) continue;
        _shapes.push_back(std::make_unique<Shape>(*collider));
    }
    if (_shapes.empty()) _shapes.push_back(std::make_unique<Shape>(Owner()));

    // When the shapes all sit on the owner's object, Refresh can tell from a single matrix that
    // nothing moved.
    _rootOnly = std::ranges::all_of(_shapes, [&](const auto& shape) { return shape->OnTransform(Owner()); });
    Refresh(true);
}

void CombatGeometry::Remove() {
    auto& cells = Index().Cells;
    for (const Vec2i& key : _keys) {
        const auto cell = cells.find(key);
        // The index may have been emptied since the filing, so a remembered cell need not exist.
        if (cell == cells.end()) continue;
        // Cells are sorted by address, which the binary search relies on; the insertion in Refresh
        // keeps that order.
        if (const auto at = std::ranges::lower_bound(cell->second, this); at != cell->second.end() && *at == this)
            cell->second.erase(at);
    }
    _keys.clear();
}

// Files the view where its shapes are now, or takes it out of the grid when its owner is not
// running. It returns early when nothing moved and when the cells are the same; force skips the
// first of these shortcuts, not the second.
void CombatGeometry::Refresh(bool force) {
    if (!OwnerRuns() || !Owner().IsActive()) return Remove();

    const Mat4& matrix = Owner().WorldMatrix();
    if (!force && _rootOnly && !_keys.empty() && SameMatrix(matrix, _rootMatrix) &&
        _triggerQueries == Physics::kQueriesHitTriggers) {
        return;
    }
    _rootMatrix = matrix;
    _triggerQueries = Physics::kQueriesHitTriggers;

    // A view with no cells must be filed even if no shape has changed, as after its owner ran
    // again.
    bool refile = force || _keys.empty();
    for (const auto& shape : _shapes) {
        if (!shape->Changed()) continue;
        shape->Refresh();
        refile = true;
    }
    if (!refile) return;

    if (_shapes.empty()) return Remove();
    _bounds = _shapes.front()->bounds;
    for (const auto& shape : _shapes) _bounds.Encapsulate(shape->bounds);
    const Vec3 low = _bounds.center - _bounds.extents, high = _bounds.center + _bounds.extents;
    // A view flung to infinity or to no place at all is in no cell.
    if (!std::isfinite(low.x + low.y + high.x + high.y)) return Remove();
    const Vec2i first(Cell(low.x), Cell(low.y)), last(Cell(high.x), Cell(high.y));
    const uint64_t emptied = Index().Emptied;
    auto& cells = Index().Cells;
    // A view that moves or animates mostly stays in the cells that it is filed in.
    if (!_keys.empty() && _filedIn == emptied && _keys.front() == first && _keys.back() == last &&
        _keys.size() == static_cast<size_t>(last.x - first.x + 1) * static_cast<size_t>(last.y - first.y + 1)) {
        return;
    }
    Remove();
    _filedIn = emptied;
    // Counted wider than a cell, so that a view out at the last cell steps past it.
    for (int64_t x = first.x; x <= last.x; ++x) {
        for (int64_t y = first.y; y <= last.y; ++y) {
            const Vec2i cell(static_cast<int>(x), static_cast<int>(y));
            // The lookup creates a cell the first time something is filed there.
            std::vector<CombatGeometry*>& filedHere = cells[cell];
            if (const auto at = std::ranges::lower_bound(filedHere, this); at == filedHere.end() || *at != this)
                filedHere.insert(at, this);
            // Pushed from the first cell to the last, which lets the check above compare the
            // front, the back and the count in place of the whole list.
            _keys.push_back(cell);
        }
    }
}

// Questions.

Vec2 CombatGeometry::Center(const Component* view) {
    if (!view) return {};
    auto* geometry = view->Owner().Get<CombatGeometry>();
    // Before a capture the object's position stands in for the centre.
    if (!geometry || !geometry->_captured || geometry->_shapes.empty()) return view->Owner().Position2D();
    geometry->Refresh(false);
    return Vec2(geometry->_shapes.front()->bounds.center);
}

Vec2 CombatGeometry::ClosestPoint(const Component* view, Vec2 from) {
    if (!view) return from;
    auto* geometry = view->Owner().Get<CombatGeometry>();
    if (!geometry || geometry->_shapes.empty()) return view->Owner().Position2D();
    // Asking may thus refile the view in the grid, so it must not be done while the cells are
    // being walked.
    geometry->Refresh(false);
    Vec2 nearest = geometry->_shapes.front()->Closest(from);
    for (const auto& shape : geometry->_shapes) {
        const Vec2 candidate = shape->Closest(from);
        if (glm::dot(candidate - from, candidate - from) < glm::dot(nearest - from, nearest - from)) {
            nearest = candidate;
        }
    }
    return nearest;
}

// Infinity stands for no hit. Inactive shapes are passed over here, so they may stay in the list
// and count again once active.
float CombatGeometry::RayDistance(Vec2 from, Vec2 d, float distance) const {
    float nearest = kInfinity;
    for (const auto& shape : _shapes) {
        float t = 0;
        if (shape->Active() && shape->Raycast(from, d, distance, t)) nearest = std::min(nearest, t);
    }
    return nearest;
}

void CombatGeometry::HitsAround(Vec2i cell, Vec2 from, Vec2 d, float distance, std::vector<Hit>& result) {
    auto& cells = Index().Cells;
    const uint64_t cast = Index().Cast;
    for (int ox = -1; ox <= 1; ++ox) {
        for (int oy = -1; oy <= 1; ++oy) {
            const auto filed = cells.find({cell.x + ox, cell.y + oy});
            if (filed == cells.end()) continue;
            for (const CombatGeometry* geometry : filed->second) {
                // A view can be filed in several cells, and the blocks of neighbouring steps
                // overlap; the stamp lets the first meeting test it and the later ones skip it, so
                // a view yields at most one hit per cast.
                if (std::exchange(geometry->_testedIn, cast) == cast) continue;
                if (!geometry->OwnerRuns() || !geometry->Owner().IsActive()) continue;
                if (const float nearest = geometry->RayDistance(from, d, distance); nearest != kInfinity)
                    result.push_back({geometry->_owner, from + d * nearest, nearest});
            }
        }
    }
}

int CombatGeometry::Raycast(Vec2 from, Vec2 direction, float distance, std::vector<Hit>& result) {
    result.clear();
    ++Index().Cast;
    // Written as a negation so that a NaN distance is refused too; a direction of almost no length
    // could not be normalised.
    if (!(distance >= 0) || glm::dot(direction, direction) < 1e-8f) return 0;
    if (!std::isfinite(from.x) || !std::isfinite(from.y)) return 0;
    const Vec2 d = glm::normalize(direction);

    Vec2i cell{Cell(from.x), Cell(from.y)};
    const Vec2 to = from + d * distance;
    const Vec2i end{Cell(to.x), Cell(to.y)};
    const Vec2i step{(d.x > 0) - (d.x < 0), (d.y > 0) - (d.y < 0)};
    const auto firstCrossing = [&](float origin, float along, int at) {
        // Distance along the ray to the first cell border on one axis. If cells were 4 wide, a
        // start at 1 in cell 0 would reach the border at 4 after 6 units when moving at 0.5, and
        // the border at 0 after 2 units when moving at -0.5.
        return along == 0 ? kInfinity : ((at + (along > 0 ? 1 : 0)) * CellSize - origin) / along;
    };
    Vec2 tMax{firstCrossing(from.x, d.x, cell.x), firstCrossing(from.y, d.y, cell.y)};
    const Vec2 tDelta{d.x == 0 ? kInfinity : CellSize / std::abs(d.x), d.y == 0 ? kInfinity : CellSize / std::abs(d.y)};

    // One visit for the starting cell and one for each border crossed: from (0, 0) to (3, 1) makes
    // 5. It also ends the walk if rounding leads it past the end cell.
    const int visits = std::abs(end.x - cell.x) + std::abs(end.y - cell.y) + 1;
    for (int visit = 0; visit < visits; ++visit) {
        HitsAround(cell, from, d, distance, result);
        if (cell == end) break;
        // Enters the neighbour whose border comes first. An axis along which the ray does not move
        // has its border at infinity and is not chosen while the other's is finite.
        if (tMax.x < tMax.y) {
            cell.x += step.x;
            tMax.x += tDelta.x;
        } else {
            cell.y += step.y;
            tMax.y += tDelta.y;
        }
    }
    // Hits were collected cell by cell, and a block reaches beyond the ray's own cell, so their
    // order is not yet by distance.
    std::ranges::sort(result, Comparer);
    return static_cast<int>(result.size());
}

}  // namespace cinder

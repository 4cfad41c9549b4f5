#include "engine/physics/shape.h"

#include <algorithm>
#include <array>

#include <box2d/b2_distance.h>

namespace cinder {
namespace {

constexpr float kTouchTolerance = 1e-5f;
/// How far apart the boxes of two shapes lie when the shapes surely do not touch, whatever the rounding of either:
/// far more than a touch's tolerance and the error of measuring the distance between them.
constexpr float kSurelyApart = 0.01f;

bool LieApart(const Rect& one, const Rect& other) {
    return other.x > one.Right() + kSurelyApart || one.x > other.Right() + kSurelyApart ||
           other.y > one.Top() + kSurelyApart || one.y > other.Top() + kSurelyApart;
}

/// A segment as Box2D takes it. Points are relative to a nearby origin, since its tolerances are too fine for the
/// large coordinates of a far location.
class Proxy {
public:
    Proxy(Vec2 from, Vec2 to, Vec2 origin, float radius)
        : _points{b2Vec2(from.x - origin.x, from.y - origin.y), b2Vec2(to.x - origin.x, to.y - origin.y)},
          _radius(radius) {}

    void Fill(b2DistanceProxy& proxy, b2Transform& transform) const {
        proxy.Set(_points.data(), _points[0] == _points[1] ? 1 : 2, _radius);
        transform.SetIdentity();
    }

private:
    std::array<b2Vec2, 2> _points;
    float _radius;
};

float DistanceBetween(const Proxy& first, const Proxy& second) {
    b2DistanceInput input{};
    first.Fill(input.proxyA, input.transformA);
    second.Fill(input.proxyB, input.transformB);
    input.useRadii = true;
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

/// The share of `travel` after which the two meet.
std::optional<float> Sweep(const Proxy& still, const Proxy& moving, Vec2 travel) {
    b2ShapeCastInput input{};
    still.Fill(input.proxyA, input.transformA);
    moving.Fill(input.proxyB, input.transformB);
    input.translationB.Set(travel.x, travel.y);
    b2ShapeCastOutput output;
    return b2ShapeCast(&output, &input) ? std::optional(output.lambda) : std::nullopt;
}

}  // namespace

void Shape::Reset(bool closed, float radius) {
    _segments.clear();
    _pathBounds = {};
    _closed = closed;
    _radius = std::max(radius, 0.0f);
}

void Shape::AddPath(std::span<const Vec2> points, Vec2 offset, const Mat4& matrix) {
    if (points.empty()) return;
    const auto place = [&](Vec2 point) { return Vec2(matrix * Vec4(point + offset, 0, 1)); };
    const bool joinsUp = _closed || points.size() == 1;
    Vec2 previous = place(joinsUp ? points.back() : points.front());
    _pathBounds = IsEmpty() ? Rect::FromMinMax(previous, previous) : _pathBounds.Including(previous);
    for (const Vec2& point : points.subspan(joinsUp ? 0 : 1)) {
        _segments.push_back({previous, place(point)});
        previous = _segments.back().to;
        _pathBounds = _pathBounds.Including(previous);
    }
}

Vec2 Shape::ClosestPoint(Vec2 point) const {
    if (IsEmpty() || Encloses(point)) return point;
    const Vec2 nearest = NearestOnPaths(point);
    const float distance = Distance(point, nearest);
    return distance <= _radius ? point : nearest + (point - nearest) * (_radius / distance);
}

bool Shape::Touches(Vec2 center, float radius) const {
    return !IsEmpty() && (Encloses(center) || Distance(center, NearestOnPaths(center)) <= _radius + radius);
}

bool Shape::Touches(const Shape& other) const {
    // Most shapes that a trigger meets near it lie clear of it: their boxes tell so without measuring every segment.
    if (IsEmpty() || other.IsEmpty() || LieApart(Bounds(), other.Bounds())) return false;
    const auto enclosesPartOf = [](const Shape& outer, const Shape& inner) {
        return std::ranges::any_of(inner._segments,
                                   [&](const Segment& segment) { return outer.Encloses(segment.from); });
    };
    if (enclosesPartOf(*this, other) || enclosesPartOf(other, *this)) return true;

    for (const Segment& own : _segments) {
        const Proxy proxy(own.from, own.to, own.from, _radius);
        for (const Segment& theirs : other._segments) {
            if (DistanceBetween(proxy, {theirs.from, theirs.to, own.from, other._radius}) <= kTouchTolerance)
                return true;
        }
    }
    return false;
}

std::optional<Contact> Shape::CastCircle(Vec2 origin, float radius, Vec2 direction, float distance) const {
    // Box2D lets swept shapes sink into each other by its skin; a circle that much larger stops at the true contact.
    const Proxy circle(origin, origin, origin, radius + b2_polygonRadius);
    const float skin = std::max(_radius, b2_polygonRadius);
    float first = kInfinity;
    for (const Segment& segment : _segments) {
        const auto share = Sweep({segment.from, segment.to, origin, skin}, circle, direction * distance);
        first = std::min(first, share.value_or(kInfinity));
    }
    if (first == kInfinity) return std::nullopt;

    const Vec2 center = origin + direction * (first * distance);
    const Vec2 nearest = NearestOnPaths(center);
    const Vec2 normal = Normalized(center - nearest);
    return Contact{first * distance, nearest + normal * _radius, normal};
}

bool Shape::Encloses(Vec2 point) const {
    if (!_closed) return false;
    bool inside = false;
    for (const Segment& segment : _segments) {
        const Vec2 from = segment.from - point, to = segment.to - point;
        if ((from.y > 0) != (to.y > 0) && (Cross(from, to) > 0) == (to.y > 0)) inside = !inside;
    }
    return inside;
}

Vec2 Shape::NearestOnPaths(Vec2 point) const {
    Vec2 best = _segments.front().from;
    for (const Segment& segment : _segments) {
        const Vec2 edge = segment.to - segment.from;
        const float share = edge == Vec2() ? 0 : Clamp01(Dot(point - segment.from, edge) / LengthSquared(edge));
        const Vec2 candidate = segment.from + edge * share;
        if (LengthSquared(candidate - point) < LengthSquared(best - point)) best = candidate;
    }
    return best;
}

}  // namespace cinder

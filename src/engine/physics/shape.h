#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/math.h"
#include "base/rect.h"

namespace cinder {

/// Where a moving circle first touches a shape.
struct Contact {
    float distance = 0;  ///< How far the circle's centre has travelled.
    Vec2 point;
    Vec2 normal;  ///< Points out of the shape.
};

/// Every collider's geometry in one form: paths of points, thickened by a radius. A circle is a path of one point and
/// a capsule one of two. Closed paths also hold what they enclose, and a path inside another is a hole.
class Shape {
public:
    /// Empties the shape and keeps its memory.
    void Reset(bool closed, float radius);
    /// Adds the points, moved by `offset` and then taken through `matrix`.
    void AddPath(std::span<const Vec2> points, Vec2 offset = {}, const Mat4& matrix = Mat4(1));

    bool IsEmpty() const { return _segments.empty(); }
    Rect Bounds() const { return _pathBounds.Expanded(_radius); }

    /// `point` itself when it lies inside, or when the shape is empty.
    Vec2 ClosestPoint(Vec2 point) const;
    bool Touches(Vec2 center, float radius) const;
    bool Touches(const Shape& other) const;
    /// Moves a circle that starts clear of the shape along a direction of unit length.
    std::optional<Contact> CastCircle(Vec2 origin, float radius, Vec2 direction, float distance) const;

private:
    struct Segment {
        Vec2 from, to;
    };

    bool Encloses(Vec2 point) const;
    Vec2 NearestOnPaths(Vec2 point) const;

    std::vector<Segment> _segments;
    Rect _pathBounds;
    float _radius = 0;
    bool _closed = false;
};

}  // namespace cinder

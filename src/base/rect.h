#pragma once

#include <algorithm>

#include "base/math.h"

namespace cinder {

/// An axis-aligned rectangle from its lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
    }

    float Right() const { return x + width; }
    float Top() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {Right(), Top()}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// The lower and left edges are inside, the upper and right ones are not.
    bool Contains(Vec2 point) const { return point.x >= x && point.x < Right() && point.y >= y && point.y < Top(); }
    /// Rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other) const {
        return other.Right() > x && other.x < Right() && other.Top() > y && other.y < Top();
    }
    Vec2 ClosestPoint(Vec2 point) const { return {Clamp(point.x, x, Right()), Clamp(point.y, y, Top())}; }

    /// Grown by `margin` on every side.
    Rect Expanded(float margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    Rect Including(Vec2 point) const { return Union({point.x, point.y, 0, 0}); }
    Rect Union(const Rect& other) const {
        return FromMinMax({std::min(x, other.x), std::min(y, other.y)},
                          {std::max(Right(), other.Right()), std::max(Top(), other.Top())});
    }
    /// Empty when the two do not overlap.
    Rect Intersection(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        return {left, bottom, std::max(std::min(Right(), other.Right()) - left, 0.0f),
                std::max(std::min(Top(), other.Top()) - bottom, 0.0f)};
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace cinder

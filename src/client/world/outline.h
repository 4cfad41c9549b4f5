#pragma once

#include <span>

#include "base/math.h"
#include "base/rect.h"
#include "engine/render/bounds.h"

namespace cinder {

/// Whether a circle touches the edge of a closed outline, or has its centre inside it. `toWorld` places the points.
bool PolygonTouches(std::span<const Vec2> points, const Mat4& toWorld, Vec2 center, float radius);

/// A point of an object's plane in the world.
inline Vec2 Placed(Vec2 point, const Mat4& toWorld) {
    return Vec2(toWorld[0]) * point.x + Vec2(toWorld[1]) * point.y + Vec2(toWorld[3]);
}

/// A box as the camera sees it.
inline Rect Flattened(const Bounds& bounds) {
    return Rect::FromMinMax(Vec2(bounds.min), Vec2(bounds.max));
}

/// The square around a circle.
inline Rect Around(Vec2 center, float radius) {
    return Rect::FromCenter(center, Vec2(2 * radius));
}

}  // namespace cinder

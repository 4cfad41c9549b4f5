/*
 * Tests a circle against a polygon in one pass over its edges, with points taken relative to the
 * circle's centre.
 */
#include "client/world/outline.h"

namespace cinder {

bool PolygonTouches(std::span<const Vec2> points, const Mat4& toWorld, Vec2 center, float radius) {
    if (points.empty()) return false;

    bool isInside = false;
    Vec2 from = Placed(points.back(), toWorld) - center;
    for (const Vec2& point : points) {
        const Vec2 to = Placed(point, toWorld) - center;
        const Vec2 edge = to - from;
        const float nearest = LengthSquared(edge) > 0 ? Clamp01(-Dot(from, edge) / LengthSquared(edge)) : 0;
        if (LengthSquared(from + edge * nearest) <= radius * radius) return true;
        // Counts edges crossing the ray towards positive x; an odd count means inside. Differing
        // sides of y rule out a zero edge.y.
        if ((from.y > 0) != (to.y > 0) && from.x - from.y * edge.x / edge.y > 0) isInside = !isInside;
        from = to;
    }
    return isInside;
}

}  // namespace cinder

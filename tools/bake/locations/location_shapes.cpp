/*
 * Turns the words of a statement into a function that measures points against a shape. The
 * statement's placement is applied while the words are read, so the returned function keeps its
 * own copies of the finished coordinates and never goes back to the statement. Radii and the width
 * of a line are taken as written.
 */
#include "tools/bake/locations/location_shapes.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"

namespace cinder::bake {

Vec2 PointAt(const Statement& statement, size_t first) {
    const Vec4 moved = statement.placement * Vec4(statement.Point(first), 0, 1);
    return {moved.x, moved.y};
}

std::function<float(Vec2)> ShapeOf(const Statement& statement, size_t first) {
    const std::string& shape = statement.Word(first);
    if (shape == "rect") {
        statement.ExpectWords(first + 5);
        const Vec2 a = PointAt(statement, first + 1);
        const Vec2 b = PointAt(statement, first + 3);
        // The corners may come in either order, and a placement that mirrors can swap them. In a
        // rect from 0 0 to 10 6 the point 3 5 gives min(3, 7, 5, 1) = 1.
        const Vec2 low = glm::min(a, b);
        const Vec2 high = glm::max(a, b);
        return [=](Vec2 p) { return std::min({p.x - low.x, high.x - p.x, p.y - low.y, high.y - p.y}); };
    }
    if (shape == "disc" || shape == "blob") {
        statement.ExpectWords(first + (shape == "disc" ? 4 : 5));
        const Vec2 centre = PointAt(statement, first + 1);
        const Vec2 radii = shape == "disc" ? Vec2(statement.Number(first + 3)) : statement.Point(first + 3);
        return [=](Vec2 p) {
            const Vec2 scaled = (p - centre) / radii;
            // Exact for a disc; for a blob a measure scaled by the smaller radius: with radii 4
            // and 2, a point 2 cells along x from the centre gives (1 - 0.5) * 2 = 1.
            return (1 - glm::length(scaled)) * std::min(radii.x, radii.y);
        };
    }
    if (shape == "line") {
        const std::vector<Vec2> raw = statement.Points(first + 1);
        if (raw.size() < 2) statement.Fail("a line needs two points at least");
        std::vector<Vec2> points;
        for (const Vec2& point : raw) {
            const Vec4 moved = statement.placement * Vec4(point, 0, 1);
            points.emplace_back(moved.x, moved.y);
        }
        const float half = statement.Number("width", 3) / 2;
        return [=](Vec2 p) {
            float nearest = INFINITY;
            for (size_t index = 0; index + 1 < points.size(); ++index) {
                nearest = std::min(nearest, DistanceToSegment(p, points[index], points[index + 1]));
            }
            return half - nearest;
        };
    }
    statement.Fail("a shape is rect, disc, blob or line");
}

}  // namespace cinder::bake

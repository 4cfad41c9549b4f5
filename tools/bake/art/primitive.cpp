/*
 * Builds convex bodies as lists of half-spaces in the body's own coordinates, optionally rounded
 * into an ellipsoid or a cylinder, and cuts rays against them. The factories all start from a box,
 * then trim or round it further where needed. Placing a body changes only its matrices and leaves
 * the planes alone, which is why trimming has to come before moving. A ray is carried into local
 * space, narrowed to the stretch inside, and the normals at its ends are carried back.
 */
#include "tools/bake/art/primitive.h"

#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

namespace cinder::bake {
namespace {

/// Height looks shorter than it is, so lying cylinders are made this much taller to look round.
constexpr float kRoundness = 1.2f;
constexpr int kConeFacets = 24;

Vec3 Axis(int index) {
    Vec3 axis;
    axis[index] = 1;
    return axis;
}

Vec2 Heading(int step, int steps) {
    return Rotated({1, 0}, 360.0f * step / steps);
}

}  // namespace

Primitive Primitive::Box(Vec3 corner, Vec3 size) {
    Primitive box;
    box._low = glm::min(corner, corner + size);
    box._high = glm::max(corner, corner + size);
    for (int axis = 0; axis < 3; ++axis) {
        box.Trim(box._high, Axis(axis));
        box.Trim(box._low, -Axis(axis));
    }
    return box;
}

Primitive Primitive::Ball(Vec3 centre, Vec3 radii) {
    Primitive ball = Box(centre - radii, radii * 2.0f);
    ball._inverseRadii = 1.0f / glm::max(radii, 0.01f);
    return ball;
}

// `start` is the middle of one end. Clearing the inverse radius along the axis stops the rounding
// there, so the box planes inherited from Ball become the flat ends. On axis 2 the length replaces
// the stretched radius.
Primitive Primitive::Cylinder(int axis, Vec3 start, float radius, float length) {
    Vec3 radii = Vec3(1, 1, kRoundness) * radius;
    radii[axis] = length / 2;
    Primitive cylinder = Ball(start + Axis(axis) * radii, radii);
    cylinder._inverseRadii[axis] = 0;
    return cylinder;
}

// Stands the rod on the origin, leans it about y, turns it about z and then carries it to `from`.
// From (0, 0, 0) to (3, 4, 0) it is 5 long, leans 90 degrees and heads 53 degrees from x.
Primitive Primitive::Rod(Vec3 from, Vec3 to, float radius) {
    Primitive rod = Cylinder(2, {}, radius, Distance(from, to));
    const Vec3 along = to - from;
    Mat4 placement = glm::rotate(glm::translate(Mat4(1), from), std::atan2(along.y, along.x), Axis(2));
    rod.Move(glm::rotate(placement, std::atan2(Length(Vec2(along)), along.z), Axis(1)));
    return rod;
}

Primitive Primitive::Prism(int axis, float start, float length, std::span<const Vec2> outline) {
    const auto lift = [axis](Vec2 point, float along) {
        return axis == 0 ? Vec3(along, point) : axis == 1 ? Vec3(point.x, along, point.y) : Vec3(point, along);
    };
    Vec2 low = outline.front();
    Vec2 high = outline.front();
    for (const Vec2& point : outline) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }

    Primitive prism = Box(lift(low, start), lift(high - low, length));
    const Vec2 middle = std::accumulate(outline.begin(), outline.end(), Vec2()) / static_cast<float>(outline.size());
    Vec2 from = outline.back();
    for (const Vec2& to : outline) {
        const Vec2 normal = Normalized(Vec2(to.y - from.y, from.x - to.x));
        // Sign turns the normal away from the middle, so the outline may run either way round. A
        // repeated point makes an edge without a direction and is skipped.
        if (to != from) prism.Trim(lift(from, start), lift(normal * Sign(Dot(normal, from - middle)), 0));
        from = to;
    }
    return prism;
}

Primitive Primitive::Cone(Vec3 base, float radius, float height, float topRadius) {
    const float widest = std::max(radius, topRadius);
    Primitive cone = Cylinder(2, base, widest, height);
    for (int facet = 0; facet < kConeFacets; ++facet) {
        const Vec2 out = Heading(facet, kConeFacets);
        // With radius 10, topRadius 4 and height 12 the normal goes 12 out for 6 up, so at half
        // the height the body reaches 7 out.
        cone.Trim(base + Vec3(out * radius, 0), Vec3(out * height, radius - topRadius));
    }
    return cone;
}

Primitive Primitive::Taper(Vec3 corner, Vec3 size, Vec2 topSize) {
    Primitive taper = Box(corner, size);
    for (int axis = 0; axis < 2; ++axis) {
        const Vec3 up = Axis(2) * (size[axis] - topSize[axis]) / 2.0f;
        // Each side leans in to its inset at the top: 20 wide with a top of 8 leaves 6 on either
        // side. `corner` must be the low one.
        taper.Trim(corner, up - Axis(axis) * size.z);
        taper.Trim(corner + Axis(axis) * size, up + Axis(axis) * size.z);
    }
    return taper;
}

void Primitive::Trim(Vec3 point, Vec3 normal) {
    normal = Normalized(normal);
    _planes.push_back({normal, glm::dot(normal, point)});
}

void Primitive::Tilt(Vec3 degrees) {
    const Vec3 centre(_toModel * Vec4((_low + _high) / 2.0f, 1));
    Mat4 tilt = glm::translate(Mat4(1), centre);
    // Each turn is multiplied on the right, so the last one, about x, acts first.
    for (int axis = 2; axis >= 0; --axis) tilt = glm::rotate(tilt, degrees[axis] * kDegreesToRadians, Axis(axis));
    Move(glm::translate(tilt, -centre));
}

void Primitive::Move(const Mat4& placement) {
    _toModel = placement * _toModel;
    _toLocal = glm::inverse(_toModel);
}

std::optional<Span> Primitive::Intersect(Vec3 origin, Vec3 direction) const {
    origin = _toLocal * Vec4(origin, 1);
    direction = _toLocal * Vec4(direction, 0);

    Span span;
    if (_inverseRadii != Vec3()) {
        // Measured from the point nearest the centre, which keeps thin rods exact at any distance.
        const Vec3 step = direction * _inverseRadii;
        const Vec3 start = (origin - (_low + _high) / 2.0f) * _inverseRadii;
        const float nearestAt = -glm::dot(start, step) / LengthSquared(step);
        const Vec3 nearest = start + step * nearestAt;
        // Negated so that NaN counts as a miss too, as when the ray runs along a cylinder's axis
        // and `step` has no length.
        if (!(LengthSquared(nearest) < 1)) return std::nullopt;
        const float half = std::sqrt((1 - LengthSquared(nearest)) / LengthSquared(step));
        span = {nearestAt - half, nearestAt + half, (nearest - step * half) * _inverseRadii,
                (nearest + step * half) * _inverseRadii};
    }

    for (const HalfSpace& plane : _planes) {
        constexpr float kParallel = 1e-6f;
        const float slope = glm::dot(plane.normal, direction);
        // A ray parallel to the plane is given a tiny positive slope. Two units outside, it leaves
        // at about -2,000,000 and the stretch ends up empty; two units inside, it leaves at
        // +2,000,000 and the other planes decide.
        const float at =
            (plane.distance - glm::dot(plane.normal, origin)) / (std::abs(slope) < kParallel ? kParallel : slope);
        if (slope <= -kParallel) {
            if (at > span.enter) span = {at, span.leave, plane.normal, span.leaveNormal};
        } else if (at < span.leave) {
            span = {span.enter, at, span.enterNormal, plane.normal};
        }
        if (span.enter >= span.leave) return std::nullopt;
    }

    span.enterNormal = glm::normalize(Vec3(_toModel * Vec4(span.enterNormal, 0)));
    span.leaveNormal = glm::normalize(Vec3(_toModel * Vec4(span.leaveNormal, 0)));
    return span;
}

std::optional<float> Primitive::EndRadius(Vec3 point, Vec3 normal) const {
    // Has a 1 for each axis without rounding: one for a cylinder, three for a box, none for a
    // ball, so the length test lets only the first through.
    const Vec3 axis(glm::equal(_inverseRadii, Vec3()));
    const Vec3 localNormal = Normalized(Vec3(_toLocal * Vec4(normal, 0)));
    if (LengthSquared(axis) != 1 || std::abs(glm::dot(localNormal, axis)) < 0.95f) return std::nullopt;
    return Length((Vec3(_toLocal * Vec4(point, 1)) - (_low + _high) / 2.0f) * _inverseRadii);
}

std::vector<Vec3> Primitive::Hull() const {
    // Seen from above it is a rectangle, or the octagon round a disc.
    constexpr float kOctagon = 0.41421356f;
    // Half a width of 10 gives the points (4.1, 10) and (10, 4.1) in each quarter. Shapes not
    // round in both x and y keep their full corners, each listed twice. Trimmed planes are
    // ignored, so the hull may be larger than the body.
    const float bevel = _inverseRadii.x > 0 && _inverseRadii.y > 0 ? kOctagon : 1;
    std::vector<Vec3> points;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 half = (_high - _low) / 2.0f * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (const Vec3& shrink : {Vec3(bevel, 1, 1), Vec3(1, bevel, 1)}) {
            points.emplace_back(_toModel * Vec4((_low + _high) / 2.0f + half * shrink, 1));
        }
    }
    return points;
}

}  // namespace cinder::bake

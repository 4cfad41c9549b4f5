#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/math.h"

namespace cinder::bake {

/// The points with `dot(normal, point) <= distance`.
struct HalfSpace {
    Vec3 normal;
    float distance = 0;
};

/// The stretch of a ray that lies inside something, and the outward normals at its two ends.
struct Span {
    float enter = -kInfinity;
    float leave = kInfinity;
    Vec3 enterNormal;
    Vec3 leaveNormal;
};

/// A convex body: a box, trimmed by further planes and perhaps rounded into a cylinder or an ellipsoid.
class Primitive {
public:
    static Primitive Box(Vec3 corner, Vec3 size);
    static Primitive Ball(Vec3 centre, Vec3 radii);
    /// From `start` along an axis (0, 1 or 2).
    static Primitive Cylinder(int axis, Vec3 start, float radius, float length);
    static Primitive Rod(Vec3 from, Vec3 to, float radius);
    /// A convex outline in the other two axes, drawn out along `axis`.
    static Primitive Prism(int axis, float start, float length, std::span<const Vec2> outline);
    static Primitive Cone(Vec3 base, float radius, float height, float topRadius);
    /// A box whose top shrinks to `topSize`: a hipped roof or a pyramid.
    static Primitive Taper(Vec3 corner, Vec3 size, Vec2 topSize);

    /// Shaves off what lies beyond a plane through `point`. Only before it is moved.
    void Trim(Vec3 point, Vec3 normal);
    /// Turns it about its own centre: about x, then y, then z.
    void Tilt(Vec3 degrees);
    void Move(const Mat4& placement);

    std::optional<Span> Intersect(Vec3 origin, Vec3 direction) const;
    /// How far out on a cylinder's flat end a point of the surface lies, from 0 to 1.
    std::optional<float> EndRadius(Vec3 point, Vec3 normal) const;
    /// Points whose convex hull holds it.
    std::vector<Vec3> Hull() const;

private:
    Vec3 _low;
    Vec3 _high;
    std::vector<HalfSpace> _planes;
    Vec3 _inverseRadii;  ///< Zero along the axes on which it is not round.
    Mat4 _toModel{1.0f};
    Mat4 _toLocal{1.0f};
};

}  // namespace cinder::bake

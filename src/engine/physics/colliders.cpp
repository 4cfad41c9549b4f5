/*
 * Reduces each kind of collider to paths of points and a radius around them. Boxes and polygons
 * are closed; circles, capsules and edges are open, a circle being a single point and a capsule a
 * segment. Each `Trace` must reset the shape before it adds paths, which it passes in the object's
 * space together with the offset and matrix.
 */
#include "engine/physics/colliders.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// A circle stays a circle under uneven scaling: scaled by 2 and 3, a radius of 1 becomes 3.
float LargerScale(const Mat4& toWorld) {
    return std::max(Length(Vec3(toWorld[0])), Length(Vec3(toWorld[1])));
}

}  // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &BoxCollider::Size, &BoxCollider::SetSize);
    type.Field("edgeRadius", &BoxCollider::EdgeRadius, &BoxCollider::SetEdgeRadius);
}

std::array<Vec2, 4> BoxCollider::Corners() const {
    const Vec2 half = _size / 2.0f;
    return {-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)};
}

void BoxCollider::Trace(Shape& shape, const Mat4& toWorld) const {
    // The edge radius is passed on without the object's scale, unlike the radius of a circle or
    // capsule.
    shape.Reset(/*closed=*/true, _edgeRadius);
    shape.AddPath(Corners(), Offset(), toWorld);
}

void CircleCollider::Describe(TypeBuilder<CircleCollider>& type) {
    type.Base<Collider>();
    type.Field("radius", &CircleCollider::Radius, &CircleCollider::SetRadius);
}

void CircleCollider::Trace(Shape& shape, const Mat4& toWorld) const {
    shape.Reset(/*closed=*/false, _radius * LargerScale(toWorld));
    shape.AddPath(std::array{Vec2()}, Offset(), toWorld);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>();
    type.Field("size", &CapsuleCollider::Size, &CapsuleCollider::SetSize);
    type.Field("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

std::array<Vec2, 2> CapsuleCollider::Ends() const {
    // A size of 1 by 3 with a radius of 0.5 gives ends at y = -1 and 1. The clamp to 0 turns a
    // capsule that is shorter than it is wide into a circle.
    const Vec2 reach = glm::max(_size / 2.0f - Radius(), 0.0f);  // Across the axis this is 0.
    return {-reach, reach};
}

void CapsuleCollider::Trace(Shape& shape, const Mat4& toWorld) const {
    shape.Reset(/*closed=*/false, Radius() * LargerScale(toWorld));
    shape.AddPath(Ends(), Offset(), toWorld);
}

void PolygonCollider::Describe(TypeBuilder<PolygonCollider>& type) {
    type.Base<Collider>();
    // Before `paths`, which then has the last word in a copy.
    type.Field(
        "points", [](const PolygonCollider&) { return Path(); },
        [](PolygonCollider& self, Path points) { self.SetPaths({std::move(points)}); });
    // `points` reads as an empty path, so a copy first gets that and then the real paths here.
    type.Field("paths", &PolygonCollider::Paths, &PolygonCollider::SetPaths);
}

void PolygonCollider::Trace(Shape& shape, const Mat4& toWorld) const {
    shape.Reset(/*closed=*/true, 0);
    for (const Path& path : _paths) shape.AddPath(path, Offset(), toWorld);
}

void EdgeCollider::Describe(TypeBuilder<EdgeCollider>& type) {
    type.Base<Collider>();
    type.Field("points", &EdgeCollider::Points, &EdgeCollider::SetPoints);
    type.Field("edgeRadius", &EdgeCollider::EdgeRadius, &EdgeCollider::SetEdgeRadius);
}

void EdgeCollider::Trace(Shape& shape, const Mat4& toWorld) const {
    shape.Reset(/*closed=*/false, _edgeRadius);
    shape.AddPath(_points, Offset(), toWorld);
}

}  // namespace cinder

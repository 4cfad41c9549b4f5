#pragma once

#include <array>
#include <vector>

#include "engine/physics/collider.h"

// The kinds of collider. All dimensions are in the object's own space, before the offset.
namespace cinder {

class BoxCollider final : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { Change(_size, size); }
    /// Grows the box on every side and rounds its corners. It is in world units.
    float EdgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius) { Change(_edgeRadius, radius); }

    /// Anticlockwise from the lower left.
    std::array<Vec2, 4> Corners() const;

private:
    void Trace(Shape& shape, const Mat4& toWorld) const override;

    Vec2 _size{1};
    float _edgeRadius = 0;
};

/// Stays a circle under an uneven scale, by taking the larger one.
class CircleCollider final : public Collider {
public:
    static void Describe(TypeBuilder<CircleCollider>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { Change(_radius, radius); }

private:
    void Trace(Shape& shape, const Mat4& toWorld) const override;

    float _radius = 0.5f;
};

/// A box whose two ends are half circles.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { Vertical, Horizontal };

    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { Change(_size, size); }
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction) { Change(_direction, direction); }

    float Radius() const { return (_direction == Axis::Vertical ? _size.x : _size.y) / 2; }
    /// The centres of the half circles. They coincide when the capsule is no longer than it is wide.
    std::array<Vec2, 2> Ends() const;

private:
    void Trace(Shape& shape, const Mat4& toWorld) const override;

    Vec2 _size{0.5f, 1};
    Axis _direction = Axis::Vertical;
};

/// Closed outlines, convex or not. One that lies inside another is a hole.
class PolygonCollider final : public Collider {
public:
    using Path = std::vector<Vec2>;

    /// A template gives either `paths`, or `points="0 0, 1 0, 1 1"` for a single one.
    static void Describe(TypeBuilder<PolygonCollider>& type);

    const std::vector<Path>& Paths() const { return _paths; }
    void SetPaths(std::vector<Path> paths) { Change(_paths, std::move(paths)); }

private:
    void Trace(Shape& shape, const Mat4& toWorld) const override;

    std::vector<Path> _paths;
};

/// An open line, which encloses nothing.
class EdgeCollider final : public Collider {
public:
    static void Describe(TypeBuilder<EdgeCollider>& type);

    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points) { Change(_points, std::move(points)); }
    /// Half the line's thickness, in world units.
    float EdgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius) { Change(_edgeRadius, radius); }

private:
    void Trace(Shape& shape, const Mat4& toWorld) const override;

    std::vector<Vec2> _points;
    float _edgeRadius = 0;
};

}  // namespace cinder

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Collider;

/// The hit shapes of one attackable view, filed in an index of 8-unit cells that aiming casts rays through. It mirrors
/// the view's colliders as plain geometry and never asks the physics engine.
class CombatGeometry final : public Component {
public:
    static constexpr float CellSize = 8;

    /// A box by its centre and half sizes; z is carried along and never used.
    struct Bounds {
        Vec3 center;
        Vec3 extents;

        static Bounds Around(Vec3 point) { return {point, Vec3(0)}; }
        void Encapsulate(Vec3 point);
        void Encapsulate(const Bounds& other);
    };

    /// One collider's outline, kept in its own object's space and taken to the world on use.
    class Shape {
    public:
        /// From a collider's authored dimensions.
        explicit Shape(const Collider& collider);
        /// The stand-in for a view without colliders: a small circle at chest height.
        explicit Shape(Object& transform);

        bool Active() const;
        /// Its placement or activity differs from the last refresh.
        bool Changed() const;
        float WorldRadius() const;
        void Refresh();

        /// The world position of a local point, less `origin`.
        Vec2 Relative(Vec2 point, Vec2 origin) const;
        /// `point` itself when it lies inside.
        Vec2 Closest(Vec2 point) const;
        /// Whether a ray of unit direction `d` meets the shape within `max`, and where.
        bool Raycast(Vec2 from, Vec2 d, float max, float& distance) const;
        bool OnTransform(const Object& object) const { return transform.Get() == &object; }

        static float Cross(Vec2 x, Vec2 y) { return x.x * y.y - x.y * y.x; }
        /// A ray from the origin along unit `direction` against a circle whose centre is relative to the origin.
        static bool RayCircle(Vec2 direction, Vec2 center, float radius, float& distance);

        Ref<Object> transform;
        bool trigger = false;
        Vec2 center;
        float radius = 0;
        Vec2 a, b;
        /// Closed outlines; empty for a circle or a capsule.
        std::vector<std::vector<Vec2>> paths;
        Mat4 matrix{1};
        bool active = false;
        Bounds bounds;

    private:
        bool IsPolygon() const { return !paths.empty(); }
        bool StartsInside(Vec2 from, float max, float& distance) const;
        /// How far along the ray of unit direction `d` it first crosses an edge of the outlines; infinite if never.
        float PolygonEntry(Vec2 from, Vec2 d) const;
        /// How far along the ray it first meets the rim of the circle or capsule; infinite if never.
        float CapsuleEntry(Vec2 from, Vec2 d) const;
    };

    struct Hit {
        Ref<Component> owner;
        Vec2 point;
        /// Along the ray's unit direction.
        float distance = 0;
    };

    /// Orders hits nearest first, and at one distance by the owners' identities, so that the walk through the cells
    /// cannot change the order.
    struct HitComparer {
        static int Compare(const Hit& a, const Hit& b);
        bool operator()(const Hit& a, const Hit& b) const { return Compare(a, b) < 0; }
    };
    /// What `Raycast` sorts its hits with.
    static constexpr HitComparer Comparer{};

    /// Files an attackable view, giving it a geometry when it has none. Each such view calls it when enabled.
    static void Bind(Component& view);
    /// Takes a view out of the index; its shapes stay for its next `Bind`. Each such view calls it when disabled.
    static void Unbind(Component& view);
    /// The middle of the view's first shape, else its position; zero without a view.
    static Vec2 Center(const Component* view);
    /// The point of the view's shapes nearest to `from`.
    static Vec2 ClosestPoint(const Component* view, Vec2 from);
    /// One hit per view that the ray meets within `distance`, nearest first, into the caller's list.
    static int Raycast(Vec2 from, Vec2 direction, float distance, std::vector<Hit>& result);
    /// Empties the index, before the first scene loads.
    static void ResetRegistry();

    /// Gathers the shapes anew, unless it has some: then it only refreshes them.
    void Capture();
    /// Leaves the index, keeping the shapes.
    void Remove();
    /// Follows moved, scaled or toggled colliders; without `force`, an unmoved root-only geometry costs one comparison.
    void Refresh(bool force);

    const std::vector<std::unique_ptr<Shape>>& Shapes() const { return _shapes; }
    /// The cells in which it is filed.
    const std::vector<Vec2i>& Keys() const { return _keys; }

private:
    void OnStart() override { Capture(); }
    void OnEnable() override;
    void OnDisable() override { Remove(); }
    void OnDestroy() override { Remove(); }
    void OnLateFrame() override { Refresh(false); }

    bool OwnerRuns() const;
    /// How far along the ray's unit direction `d` it first meets one of the active shapes within `distance`; infinity
    /// where it meets none.
    float RayDistance(Vec2 from, Vec2 d, float distance) const;
    /// The hits of the geometries filed in the cell and the eight round it that the running cast has not tested yet.
    static void HitsAround(Vec2i cell, Vec2 from, Vec2 d, float distance, std::vector<Hit>& result);
    const Collider* PrimaryCollider(const std::vector<Collider*>& gathered) const;
    static bool Usable(const Collider& collider);

    std::vector<Vec2i> _keys;
    std::vector<std::unique_ptr<Shape>> _shapes;
    Ref<Component> _owner;
    Bounds _bounds;
    bool _captured = false;
    bool _rootOnly = false;
    Mat4 _rootMatrix{1};
    bool _triggerQueries = false;
    /// The cast that tested it last.
    mutable uint64_t _testedIn = 0;
    /// How many times the index had been emptied when it was filed in the cells of `_keys`.
    uint64_t _filedIn = 0;
};

}  // namespace cinder

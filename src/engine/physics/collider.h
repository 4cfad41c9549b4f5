#pragma once

#include "base/rect.h"
#include "base/signal.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace cinder {

class KinematicBody;

/// An area of an object that queries can find while the collider is enabled. It follows the object's placement.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    /// Raised on both colliders, with the other one, when a trigger and a collider begin or cease to touch. One of
    /// the two must belong to a `KinematicBody`. Nothing is raised once either is destroyed.
    Signal<Ref<Collider>> OnTriggerEnter;
    Signal<Ref<Collider>> OnTriggerExit;

    /// A trigger marks a zone, not an obstacle.
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);

    /// Moves the shape, in the object's own space.
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { Change(_offset, offset); }

    /// The body on this object or the nearest one above it; null when there is none.
    KinematicBody* Body() const;

    // These are in world space and always up to date, also while the collider is disabled.
    const Shape& WorldShape() const;
    Rect Bounds() const { return WorldShape().Bounds(); }
    /// `point` itself when it lies inside.
    Vec2 ClosestPoint(Vec2 point) const { return WorldShape().ClosestPoint(point); }
    bool Contains(Vec2 point) const { return WorldShape().Touches(point, 0); }

protected:
    virtual void Trace(Shape& shape, const Mat4& toWorld) const = 0;

    template <class T>
    void Change(T& dimension, T value) {
        dimension = std::move(value);
        OnTransformChanged();
    }

private:
    friend class PhysicsWorld;
    static constexpr int kNotIndexed = -1;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;
    /// Tells every body above it that it is there.
    void JoinBodies();

    Vec2 _offset;
    bool _trigger = false;
    mutable Shape _shape;
    mutable bool _shapeStale = true;
    int _indexEntry = kNotIndexed;
    /// In the index of the triggers alone, while it is one.
    int _triggerEntry = kNotIndexed;
    bool _awaitsIndexing = false;
};

}  // namespace cinder

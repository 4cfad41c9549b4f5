#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/object.h"
#include "shared/grid/cell_bits.h"

namespace cinder {

class Collider;

/// An authored interaction shape: a circle, or an outline of at least three points, in the space of `origin`.
struct InteractionRegion {
    Ref<Object> origin;
    bool circle = false;
    Vec2 center{0};
    float radius = 0;
    /// A margin around the shape.
    float padding = 0;
    std::vector<Vec2> points;

    static void Fields(auto& field, auto& self) {
        field("origin", self.origin);
        field("circle", self.circle);
        field("center", self.center);
        field("radius", self.radius);
        field("padding", self.padding);
        field("points", self.points);
    }
};

/// The shapes of everything that the player can use or step into, found by place.
namespace WorldInteractionRegistry {

/// One shape of a view. It is in the registry from a `Refresh` that finds it active until it is destroyed.
class Hit : public Tracked {
public:
    /// A point at the view's position.
    explicit Hit(Component& owner);
    Hit(Component& owner, const InteractionRegion& region);
    Hit(Component& owner, Collider& collider);
    ~Hit();

    /// The view that published the shape.
    Component* Owner() const { return _owner.Get(); }
    /// The object that the shape moves with. It exists for every hit that a query has just returned.
    Object& Transform() const { return *_transform; }
    /// The world box around the shape.
    const Rect& Bounds() const { return _bounds; }

    bool CompareTag(std::string_view tag) const { return _transform->Tag() == tag; }
    template <class T>
    T* GetComponentInParent() const {
        return _transform->FindInParents<T>();
    }

    bool Active() const;
    /// Whether it moved or was switched since the last `Refresh`.
    bool Changed() const;
    void Refresh();
    bool Touches(Vec2 center, float radius) const;

private:
    struct Circle {
        Vec2 center;
        float radius;
    };

    Rect Measure() const;

    Ref<Component> _owner;
    Ref<Object> _transform;
    Ref<Collider> _original;

    // The shape, in the space of `_transform`. With none of these it is a point.
    std::vector<std::vector<Vec2>> _localPaths;
    std::optional<Circle> _circle;
    /// The collider is of a kind that answers for itself.
    bool _fallbackShape = false;
    float _polygonPadding = 0;

    // As of the last refresh.
    Mat4 _matrix{1};
    bool _wasActive = false;
    Rect _bounds;
    GridExtent _cells;
};

/// Replaces `result` by the hits that touch the circle, in no order of distance, and returns how many they are.
/// To keep one beyond the current step, hold a `Ref<Hit>`.
int Query(Vec2 center, float radius, std::vector<Hit*>& result);

}  // namespace WorldInteractionRegistry

}  // namespace cinder

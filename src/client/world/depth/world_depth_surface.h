#pragma once

#include <vector>

#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/grid/cell_bits.h"

namespace cinder {

class Renderer;

/// Marks a building or a piece of decor with the line along which it meets the ground. Actors whose feet are below
/// that line are drawn in front of it, the others behind. It does not follow its object: `Refresh` after a move.
class WorldDepthSurface final : public Component {
public:
    /// Whatever stands at a height y has this much z for each unit of y.
    static constexpr float kDepthPerUnit = 0.01f;

    static void Describe(TypeBuilder<WorldDepthSurface>& type);

    /// The z nearest to `depth` that sorts feet at `foot` rightly against the surfaces that an actor of this height
    /// overlaps; `depth` itself when they contradict each other. The surface of `self` does not count.
    static float Resolve(Vec2 foot, float height, float depth, const Renderer* self = nullptr);
    /// Changes whenever `Resolve` may answer differently for the same feet.
    static int RevisionFor(Vec2 foot);

    /// What is drawn. Its object's z counts.
    Ref<Renderer> source;
    /// The foot line in the space of this object: at least two points.
    std::vector<Vec2> localFoot;

    /// The y of the foot line at a world x.
    float GroundY(float x) const;

    /// Takes over changes to the fields and to the object's place.
    void Refresh();

private:
    struct SourceState {
        Ref<Renderer> renderer;
        bool isShown = false;
        float z = 0;

        bool operator==(const SourceState&) const = default;
    };

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Unregister(); }

    void Unregister();
    SourceState Observe() const;

    /// The foot line in the world, left to right.
    std::vector<Vec2> _edge;
    Rect _area;
    GridExtent _cells;
    SourceState _lastSeen;
};

}  // namespace cinder

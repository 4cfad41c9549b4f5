#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/renderers/renderer.h"
#include "engine/ui/drawing/canvas_painter.h"

namespace cinder {

class Canvas;

/// Stands for a canvas among the sprites that cameras draw. The canvas adds it when it needs one.
///
/// On a canvas in the world its box is around the graphics that it draws, wherever they hang, and nothing while it
/// draws none, so that an empty canvas leaves the still world's pictures about it whole. One that covers a camera's
/// view reaches well past its rectangle.
class CanvasRenderer final : public Renderer {
public:
    explicit CanvasRenderer(Canvas& canvas);

    Bounds LocalBounds() const override;
    /// That of the middle of the canvas's rectangle, whatever it draws.
    float SortDepth(const Bounds& worldBounds) const override;
    void Draw(Painter& painter) override;

    /// Measures again what the canvas draws, and tells the renderers' index when that came, went, moved or changed.
    /// Runs once the layout is settled and again before each camera draws. What lies below the canvas's own object is
    /// walked again only once a child came or went or a rectangle below marked a change; a part moved through its
    /// object's own placement counts, as for `UiRect::ChangedSince`, once something read where it stands. A canvas in
    /// the world at or below whose rectangle nothing changed is not measured at all.
    void FollowContent();
    /// Around the rectangles of the active objects below the canvas's own, in its object's space, found again as
    /// `FollowContent` finds what they draw; none where an object without a rectangle or an inner canvas lies there,
    /// whose moves its rectangles would not tell.
    std::optional<Bounds> RectanglesBelow() const;

private:
    void OnEnable() override;

    /// Around what the canvas draws, in its object's space.
    Bounds Measure() const;
    /// Around what the objects below the canvas's own draw, measured again only once something of them changed.
    const Bounds& MeasureBelow() const;
    /// Whether anything below the canvas's object changed since it was last measured.
    bool ChangedBelow() const;
    /// Whether a canvas in the world, measured before, still draws what it did: nothing at or below its own
    /// rectangle changed since, and every child has a rectangle of its own to mark a change below it.
    bool UnchangedSinceMeasured() const;

    Ref<Canvas> _canvas;
    mutable Bounds _drawn = Bounds::Nothing();
    mutable bool _measured = false;

    /// What is below the canvas's object, as measured in the interface's generation `_belowMeasuredIn`, when it had
    /// `_belowChildren` children. Moving the canvas's own object changes none of it: a plate over a walking head is
    /// measured again only when a child, a text, a size or what shows changes.
    mutable Bounds _below = Bounds::Nothing();
    mutable std::optional<Bounds> _rectanglesBelow;
    mutable std::optional<uint64_t> _belowMeasuredIn;
    mutable int _belowChildren = 0;
    mutable bool _belowAllHaveRects = false;
    /// The generation in which a canvas in the world was last measured.
    mutable std::optional<uint64_t> _measuredIn;
    /// The generation in which the children were last found unchanged since: while no rectangle anywhere changed
    /// after it, they need not be looked at again.
    mutable std::optional<uint64_t> _belowUnchangedIn;
    /// What the drawing last walked below the canvas's object, drawn from again while nothing there changes.
    CanvasWalkRecord _walk;
};

}  // namespace cinder

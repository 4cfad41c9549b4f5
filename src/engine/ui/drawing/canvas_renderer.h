#pragma once

#include "engine/render/renderers/renderer.h"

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
    /// Runs once the layout is settled and again before each camera draws: a graphic may move without its rectangle
    /// telling.
    void FollowContent();

private:
    void OnEnable() override;

    /// Around what the canvas draws, in its object's space.
    Bounds Measure() const;

    Ref<Canvas> _canvas;
    mutable Bounds _drawn = Bounds::Nothing();
    mutable bool _measured = false;
};

}  // namespace cinder

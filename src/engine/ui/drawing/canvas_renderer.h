#pragma once

#include "engine/render/renderers/renderer.h"

namespace cinder {

class Canvas;

/// Stands for a canvas among the sprites that cameras draw. The canvas adds it when it needs one.
class CanvasRenderer final : public Renderer {
public:
    explicit CanvasRenderer(Canvas& canvas);

    Bounds LocalBounds() const override;
    void Draw(Painter& painter) override;

private:
    void OnEnable() override;

    Ref<Canvas> _canvas;
};

}  // namespace cinder

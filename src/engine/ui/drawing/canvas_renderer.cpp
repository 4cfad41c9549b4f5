#include "engine/ui/drawing/canvas_renderer.h"

#include "engine/render/painter.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/drawing/canvas_painter.h"

namespace cinder {

CanvasRenderer::CanvasRenderer(Canvas& canvas) : _canvas(canvas) {}

Bounds CanvasRenderer::LocalBounds() const {
    // Name plates and speech bubbles reach well beyond the canvas that they hang on.
    constexpr float kReach = 1000;
    const Rect area = _canvas->GetRect().Area().Expanded(kReach);
    return {Vec3(area.Min(), 0), Vec3(area.Max(), 0)};
}

void CanvasRenderer::Draw(Painter& painter) {
    const bool isForAnotherCamera =
        _canvas->Mode() == CanvasMode::Camera && _canvas->GetCamera() != painter.GetCamera();
    if (!isForAnotherCamera && _canvas->IsShown()) DrawCanvas(*_canvas, painter);
}

void CanvasRenderer::OnEnable() {
    Renderer::OnEnable();
    Listen(_canvas->GetRect().Resized, [this] { BoundsChanged(); });
}

}  // namespace cinder

#pragma once

namespace cinder {

class Canvas;
class Painter;

/// Draws the graphics of a canvas, without those of inner canvases that sort themselves. Only meshes that are out of
/// date are built, and graphics outside the view or their masks are neither built nor drawn.
void DrawCanvas(const Canvas& canvas, Painter& painter);

/// Draws the overlay canvases, back to front.
void DrawOverlayCanvases(Painter& painter);

}  // namespace cinder

#pragma once

namespace cinder {

class Canvas;
class Painter;

/// Draws the graphics of a canvas, without those of inner canvases that sort themselves. Only meshes that are out of
/// date are built, and graphics outside the view or their masks are neither built nor drawn. Within a mask, as in a
/// scroll view, a tree wholly outside it is not walked either, as long as none of its rectangles changed.
void DrawCanvas(const Canvas& canvas, Painter& painter);

/// Draws the overlay canvases, back to front.
void DrawOverlayCanvases(Painter& painter);

}  // namespace cinder

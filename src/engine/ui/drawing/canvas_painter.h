#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace cinder {

class Canvas;
class CanvasGroup;
class Graphic;
class Object;
class Painter;

/// What the drawing of a canvas found below it, kept so that while nothing there changes a frame draws its graphics
/// again without looking up the parts of each object on the way: the objects that it passed, in the order in which it
/// met them, each with the one above it, its group and its graphic. Their places and looks are read again as they are
/// drawn. Only a tree of rectangles without masks or inner canvases is kept so, as a plate over a head is.
struct CanvasWalkRecord {
    static constexpr uint32_t kTop = UINT32_MAX;
    struct Step {
        const Object* object = nullptr;
        /// The step of the object above it, or `kTop` for the canvas's own.
        uint32_t above = kTop;
        const CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
    };
    std::vector<Step> steps;
    /// The interface's generation in which it was found, with this many children below the canvas's object; none
    /// while the tree cannot be kept.
    std::optional<uint64_t> foundIn;
    int children = 0;
};

/// Draws the graphics of a canvas, without those of inner canvases that sort themselves. Only meshes that are out of
/// date are built, and graphics outside the view or their masks are neither built nor drawn. Within a mask, as in a
/// scroll view, a tree wholly outside it is not walked either, as long as none of its rectangles changed.
void DrawCanvas(const Canvas& canvas, Painter& painter);
/// The same, drawn from `record` while no rectangle at or below the canvas's changed since it was kept, and otherwise
/// walked and kept there again.
void DrawCanvas(const Canvas& canvas, Painter& painter, CanvasWalkRecord& record);

/// Draws the overlay canvases, back to front.
void DrawOverlayCanvases(Painter& painter);

}  // namespace cinder

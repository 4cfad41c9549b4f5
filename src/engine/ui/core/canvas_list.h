#pragma once

#include <span>
#include <vector>

#include "base/ref.h"

namespace cinder {

class Camera;
class Canvas;

using CanvasFilter = bool (*)(const Canvas&);

/// The enabled canvases.
class CanvasList {
public:
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    /// In no particular order. Good until a canvas is enabled or disabled.
    std::span<Canvas* const> All() const { return _canvases; }
    /// The shown canvases that sort themselves and pass `filter`, from the back to the front. Good until the next call.
    std::span<const Ref<Canvas>> InDrawingOrder(CanvasFilter filter);

private:
    /// Where a canvas stands in the drawing order: camera depth, sorting layer, order and birth.
    struct Place {
        float depth = 0;
        int layer = 0;
        int order = 0;
        int birth = 0;
        auto operator<=>(const Place&) const = default;
    };

    std::vector<Canvas*> _canvases;
    std::vector<std::pair<Place, Canvas*>> _placed;
    std::vector<Ref<Canvas>> _ordered;
    int _births = 0;
};

/// Fits the canvases to the screen and does all pending layout now, instead of before the frame is drawn.
void UpdateCanvases();
/// Tells the cameras what the canvases among their sprites draw now.
void FollowCanvasContents();
/// The same for the canvases on the layers that `camera` shows, the only ones that it finds. Runs before each camera
/// draws.
void FollowCanvasContents(const Camera& camera);

}  // namespace cinder

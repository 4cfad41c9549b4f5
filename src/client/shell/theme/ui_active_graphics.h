#pragma once

#include <functional>

namespace cinder {

class Graphic;

namespace UiActiveGraphics {

enum class Space { Screen, ScreenAndWorld };

/// Calls `visit` for every enabled graphic on the active canvases. It must not enable or disable a canvas.
void Visit(const std::function<void(Graphic&)>& visit, Space space = Space::Screen);

}  // namespace UiActiveGraphics
}  // namespace cinder

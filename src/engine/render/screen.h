#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"
#include "base/rect.h"

namespace cinder {

/// The numbers are stored in the preferences.
enum class WindowMode : int32_t { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

/// The surface that the game is shown on, in real pixels with y up. Without a window it is only a size.
namespace Screen {

int Width();
int Height();
Vec2 Size();
/// The part of the screen that nothing covers.
Rect SafeArea();
/// Says how many pixels a notch or bar covers at the left and bottom, and at the right and top. None on a desktop.
void SetCoveredEdges(Vec2 low, Vec2 high);
/// The main display's own size.
Vec2i NativeSize();

/// What the window is now: a window that the player or the desktop maximized counts as maximized.
WindowMode Mode();
/// The size in pixels that the window has as a window of its own, or goes back to when it is maximized or fills the
/// display; none while that is not known, as for the first window, which opens maximized.
std::optional<Vec2i> WindowedSize();
/// A full-screen or maximized window takes its size from the desktop; the other modes take this one.
void SetResolution(int width, int height, WindowMode mode);

/// Converts a position that the window system reported (in its points, y down).
Vec2 FromWindowPoint(Vec2 point);

/// Frames a second; 0 or less lifts the cap.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

/// How much detail effects should afford, from 0 (least) to `kHighestQuality`.
inline constexpr int kHighestQuality = 2;
int QualityLevel();
void SetQualityLevel(int level);

}  // namespace Screen
}  // namespace cinder

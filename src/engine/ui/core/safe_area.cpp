/*
 * Turns the screen's safe area into anchor fractions, or fills the parent while it is empty.
 */
#include "engine/ui/core/safe_area.h"

#include "engine/render/screen.h"

namespace cinder {

void SafeArea::Fit() {
    const Rect safe = Screen::SafeArea();
    if (safe.IsEmpty()) return GetRect().SetAnchors({0, 0}, {1, 1});
    GetRect().SetAnchors(safe.Min() / Screen::Size(), safe.Max() / Screen::Size());
}

}  // namespace cinder

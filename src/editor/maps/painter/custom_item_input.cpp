/*
 * Turns pointer events and touches over the pixel editor into callbacks: points of the picture to
 * paint at, and steps of panning and zooming. The pointer surface stops passing on presses and
 * primary drags once two fingers are down, which is when the frame step of the zoom input takes
 * over. That step compares the touches with those it stored a frame earlier. A callback left unset
 * is skipped.
 */
#include "editor/maps/painter/custom_item_input.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"

namespace cinder {
namespace {

/// Fewer than this many fingers paint; more pan and zoom.
constexpr size_t kPinchFingers = 2;
constexpr float kSmallestScroll = 0.01f;
constexpr float kSmallestScale = 0.01f;

}  // namespace

Vec2 CustomItemPointerSurface::Normalised(Vec2 screenPoint) const {
    const UiRect* rect = Owner().Get<UiRect>();
    if (!rect) return Vec2(0);
    const Rect area = rect->Area();
    const Vec2 local = rect->ScreenToLocal(screenPoint) - area.Min();
    // A side without length gives 0 instead of a division by zero. On a side of 200, a point at
    // 150 gives 0.75 and one at 250 is held at 1.
    const auto axis = [](float at, float length) { return length > 0 ? std::clamp(at / length, 0.0f, 1.0f) : 0.0f; };
    return {axis(local.x, area.width), axis(local.y, area.height)};
}

void CustomItemPointerSurface::OnPointerDown(const PointerEvent& event) {
    if (!event.IsPrimary() || Input::Touches().size() >= kPinchFingers) return;
    if (onDown) onDown(Normalised(event.position));
}

void CustomItemPointerSurface::OnDrag(const PointerEvent& event) {
    if (event.IsPrimary()) {
        if (Input::Touches().size() >= kPinchFingers) return;
        if (onDrag) onDrag(Normalised(event.position));
        return;
    }
    // Screen pixels become canvas units here: a move of 30 at a scale of 1.5 pans by 20.
    const UiRect* rect = Owner().Get<UiRect>();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    const float scale = canvas ? std::max(canvas->ScaleFactor(), kSmallestScale) : 1.0f;
    if (onPan) onPan(event.delta / scale);
}

Vec2 CustomItemZoomInput::FromCentre(Vec2 screenPoint) const {
    const UiRect* rect = Owner().Get<UiRect>();
    return rect ? rect->ScreenToLocal(screenPoint) - rect->Area().Center() : Vec2(0);
}

void CustomItemZoomInput::OnScroll(const PointerEvent& event) {
    if (std::abs(event.scroll.y) < kSmallestScroll) return;
    if (onZoom) onZoom(event.scroll.y > 0 ? kWheelIn : kWheelOut, FromCentre(event.position));
}

void CustomItemZoomInput::OnFrame() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() < kPinchFingers) {
        _pinchDist = 0;
        return;
    }
    const Vec2 first = FromCentre(touches[0].position);
    const Vec2 second = FromCentre(touches[1].position);
    const Vec2 middle = (first + second) / 2.0f;
    const float distance = glm::distance(first, second);
    // A pinch starts only with its middle over the frame, and its first frame just stores the
    // distance and middle to compare with.
    if (_pinchDist == 0) {
        const UiRect* rect = Owner().Get<UiRect>();
        if (!rect || !rect->ContainsScreenPoint((touches[0].position + touches[1].position) / 2.0f)) return;
    } else if (distance > 1) {
        // Fingers that spread from 100 to 120 zoom by 1.2 about their new middle.
        if (onPan) onPan(middle - _pinchMid);
        if (onZoom) onZoom(distance / _pinchDist, middle);
    }
    _pinchDist = distance;
    _pinchMid = middle;
}

}  // namespace cinder

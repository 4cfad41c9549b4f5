/*
 * Places the handle by its anchors and turns presses and drags into positions raised through
 * `OnMoved`. A drag does not move the handle itself; it follows when `Show` is next called.
 */
#include "engine/ui/controls/scrollbar.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kShortestHandle = 24;

}  // namespace

void Scrollbar::Describe(TypeBuilder<Scrollbar>& type) {
    type.Base<Control>();
    type.Field("vertical", &Scrollbar::_vertical);
    type.Field("handleRect", &Scrollbar::_handle);
}

void Scrollbar::Show(float position, float share) {
    // On a bar 200 long, a share of 0.05 is raised to 24 / 200 = 0.12. At position 0.5 the handle
    // then starts at 0.44.
    _length = Clamp01(std::max(share, kShortestHandle / std::max(GetRect().Size()[Along()], 1.0f)));
    _start = Clamp01(position) * (1 - _length);
    Vec2 min(0);
    Vec2 max(1);
    min[Along()] = _start;
    max[Along()] = _start + _length;
    if (_handle && (_handle->AnchorMin() != min || _handle->AnchorMax() != max)) _handle->SetAnchors(min, max);
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
    if (!Takes(event)) return;
    Control::OnPointerDown(event);
    _grip = ShareAt(event.position) - _start;
    if (_grip >= 0 && _grip <= _length) return;
    // A press beside the handle takes it by its middle, so it is asked to centre there.
    _grip = _length / 2;
    OnDrag(event);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
    if (Takes(event) && _length < 1) OnMoved.Raise(Clamp01((ShareAt(event.position) - _grip) / (1 - _length)));
}

float Scrollbar::ShareAt(Vec2 screenPoint) const {
    const UiRect& bar = GetRect();
    return (bar.ScreenToLocal(screenPoint) - bar.Area().Min())[Along()] / std::max(bar.Size()[Along()], 1.0f);
}

}  // namespace cinder

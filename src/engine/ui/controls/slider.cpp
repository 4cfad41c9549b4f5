/*
 * Keeps a value within its range and shows it through the anchors of the fill and the handle, or
 * through a filled image's amount. Pointer and key input end in `SetValue`, which fits the value,
 * redraws and raises the event only on a change. One pointer holds the slider from press to
 * release.
 */
#include "engine/ui/controls/slider.h"

#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr float kKeyStepsAcross = 10;

void SpanAlong(UiRect& rect, Axis axis, float from, float to) {
    Vec2 min = rect.AnchorMin();
    Vec2 max = rect.AnchorMax();
    min[axis] = from;
    max[axis] = to;
    rect.SetAnchors(min, max);
}

}  // namespace

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Control>();
    type.Field("min", &Slider::_min);
    type.Field("max", &Slider::_max);
    type.Field("value", &Slider::_value);
    type.Field("wholeNumbers", &Slider::_wholeNumbers);
    type.Field("vertical", &Slider::_vertical);
    type.Field("fillRect", &Slider::_fill);
    type.Field("handleRect", &Slider::_handle);
    DescribeEvent(type, "change", &Slider::OnValueChanged);
}

void Slider::SetValue(float value) {
    // Read as fitted, so a stored value outside the range does not by itself count as a change.
    const float before = Value();
    SetValueSilently(value);
    if (_value != before) OnValueChanged.Raise(Owner(), Value());
}

void Slider::SetValueSilently(float value) {
    _value = Fit(value);
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValueSilently(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValueSilently(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (!Takes(event) || _pointer) return;
    Control::OnPointerDown(event);
    _pointer = event.pointerId;
    const bool onHandle = _handle && _handle->ContainsScreenPoint(event.position);
    // Keeps the handle from jumping: taken at 0.53 while at 0.5, it keeps a grip of 0.03.
    // Elsewhere the value goes straight to the press.
    _grip = onHandle ? ShareAt(event.position) - NormalizedValue() : 0;
    if (!onHandle) OnDrag(event);
}

void Slider::OnPointerUp(const PointerEvent& event) {
    if (_pointer != event.pointerId) return;
    Control::OnPointerUp(event);
    _pointer.reset();
}

void Slider::OnDrag(const PointerEvent& event) {
    if (_pointer == event.pointerId && AcceptsInput()) SetValue(Lerp(_min, _max, ShareAt(event.position) - _grip));
}

void Slider::OnKeystroke(const Keystroke& keystroke) {
    Control::OnKeystroke(keystroke);
    if (!AcceptsInput()) return;
    // A range from 0 to 50 moves by 5 for each key press.
    const float step = _wholeNumbers ? 1 : (_max - _min) / kKeyStepsAcross;
    if (keystroke.key == (_vertical ? KeyCode::UpArrow : KeyCode::RightArrow)) SetValue(Value() + step);
    if (keystroke.key == (_vertical ? KeyCode::DownArrow : KeyCode::LeftArrow)) SetValue(Value() - step);
}

void Slider::OnEnable() {
    Control::OnEnable();
    // A pointer left over from before disabling would make `OnPointerDown` refuse later presses.
    _pointer.reset();
    ShowValue();
}

float Slider::Fit(float value) const {
    // NaN is replaced first, since clamping cannot be relied on to remove it.
    return Clamp(std::isnan(value) ? _min : _wholeNumbers ? Round(value) : value, _min, _max);
}

float Slider::ShareAt(Vec2 screenPoint) const {
    const UiRect* moving = _handle ? _handle.Get() : _fill.Get();
    // Measured along the parent that the handle, or else the fill, moves in, because their anchors
    // are shares of that parent.
    const UiRect& track = moving && moving->ParentRect() ? *moving->ParentRect() : GetRect();
    const float length = track.Size()[Along()];
    return length > 0 ? (track.ScreenToLocal(screenPoint) - track.Area().Min())[Along()] / length : 0;
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    // Both anchors sit at the same share, so the handle moves without being stretched by the
    // track.
    if (_handle) SpanAlong(*_handle, Along(), share, share);
    if (!_fill) return;
    if (auto* image = _fill->Owner().Get<Image>(); image && image->GetImageType() == ImageType::Filled) {
        image->SetFillAmount(share);
    } else {
        SpanAlong(*_fill, Along(), 0, share);
    }
}

}  // namespace cinder

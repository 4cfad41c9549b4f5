#pragma once

#include <optional>

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/control_event.h"

namespace cinder {

/// A value in a range, rising to the right or upwards. Its fill and its handle each move within their parent.
/// Without a handle, and not interactable, it is a progress bar.
class Slider final : public Control, public DragHandler {
public:
    static void Describe(TypeBuilder<Slider>& type);

    ControlEvent<float> OnValueChanged;

    float Value() const { return Fit(_value); }
    void SetValue(float value);
    void SetValueSilently(float value);
    /// From 0 at the minimum to 1 at the maximum. A range of one value is all or nothing: full when that value is above
    /// zero, as one of a stack of one, else empty.
    float NormalizedValue() const {
        if (_max <= _min) return Value() > 0 ? 1 : 0;
        return InverseLerp(_min, _max, Value());
    }

    float Min() const { return _min; }
    float Max() const { return _max; }
    /// These two bring the value into line without raising anything.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool wholeNumbers);

    UiRect* Fill() const { return _fill.Get(); }
    UiRect* Handle() const { return _handle.Get(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    /// One without a handle shows a level, as a bar does.
    bool TakesFinger() const override { return _handle.Get() != nullptr; }
    void OnKeystroke(const Keystroke& keystroke) override;

private:
    void OnEnable() override;

    Axis Along() const { return _vertical ? kAxisY : kAxisX; }
    float Fit(float value) const;
    float ShareAt(Vec2 screenPoint) const;
    void ShowValue();

    float _value = 0;
    float _min = 0;
    float _max = 1;
    bool _wholeNumbers = false;
    bool _vertical = false;
    Ref<UiRect> _fill;
    Ref<UiRect> _handle;

    std::optional<int> _pointer;
    float _grip = 0;  ///< From the handle's centre to where it was taken, as a share of the track.
};

}  // namespace cinder

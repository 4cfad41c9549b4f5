#pragma once

#include "base/signal.h"
#include "engine/ui/controls/control.h"

namespace cinder {

/// Shows how much of a scroll view's content is in view and where, and lets the player drag it.
class Scrollbar final : public Control, public DragHandler {
public:
    static void Describe(TypeBuilder<Scrollbar>& type);

    Scrollbar() { SetNavigable(false); }

    /// The player moved the handle to this place, from 0 at the left or bottom to 1.
    Signal<float> OnMoved;

    /// `share` is how much of the content is in view.
    void Show(float position, float share);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    bool TakesFinger() const override { return false; }

private:
    Axis Along() const { return _vertical ? kAxisY : kAxisX; }
    float ShareAt(Vec2 screenPoint) const;

    bool _vertical = true;
    Ref<UiRect> _handle;

    // As shares of the bar.
    float _start = 0;
    float _length = 1;
    float _grip = 0;  ///< From the handle's start to where it was taken.
};

}  // namespace cinder

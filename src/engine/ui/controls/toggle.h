#pragma once

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/control_event.h"

namespace cinder {

/// A check box: a click or the space bar flips it, and its mark shows while it is on.
class Toggle final : public Control, public ClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    ControlEvent<bool> OnValueChanged;

    bool IsOn() const { return _on; }
    void SetOn(bool on);
    void SetOnSilently(bool on);

    Graphic* Mark() const { return _mark.Get(); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnKeystroke(const Keystroke& keystroke) override;

private:
    void OnEnable() override;
    void Flip();

    bool _on = false;
    Ref<Graphic> _mark;
};

}  // namespace cinder

#include "engine/ui/controls/toggle.h"

#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/controls/control_feedback.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Control>();
    type.Field("on", &Toggle::_on);
    type.Field("mark", &Toggle::_mark);
    DescribeEvent(type, "change", &Toggle::OnValueChanged);
}

void Toggle::SetOn(bool on) {
    if (_on == on) return;
    SetOnSilently(on);
    OnValueChanged.Raise(Owner(), on);
}

void Toggle::SetOnSilently(bool on) {
    _on = on;
    if (_mark) _mark->SetEnabled(on);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (Takes(event)) Flip();
}

void Toggle::OnKeystroke(const Keystroke& keystroke) {
    // The space bar flips it. Enter goes on to the dialog around it, whose confirming button takes it: a box just
    // ticked with a click is still selected, and would be unticked by the key that means "done".
    if (keystroke.key == KeyCode::Space) {
        if (Submits(keystroke) && AcceptsInput()) Flip();
    } else if (Submits(keystroke)) {
        Selection::PassKeystrokes();
    }
    Control::OnKeystroke(keystroke);
}

void Toggle::Flip() {
    ControlFeedback::Report(*this);
    SetOn(!_on);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    SetOnSilently(_on);
}

}  // namespace cinder

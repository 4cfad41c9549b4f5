/*
 * Leads clicks, submit keys and calls from code to the same handlers, once the control is found to
 * accept input.
 */
#include "engine/ui/controls/button.h"

#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/controls/control_feedback.h"

namespace cinder {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Control>();
    DescribeEvent(type, "click", &Button::OnClick);
}

void Button::Submit() {
    if (!AcceptsInput()) return;
    // A pointer's press has already shown the pressed tint in `OnPointerDown`; a key has not.
    Flash();
    ControlFeedback::Report(*this);
    Fire();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (!Takes(event)) return;
    ControlFeedback::Report(*this);
    Fire();
}

void Button::OnKeystroke(const Keystroke& keystroke) {
    if (Submits(keystroke)) Submit();
    Control::OnKeystroke(keystroke);
}

}  // namespace cinder

#pragma once

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/control_event.h"

namespace cinder {

/// `upgradeButton->OnClick.Subscribe(*this, &RecyclePanelUI::UpgradeRecycler);`
class Button : public Control, public ClickHandler {
public:
    static void Describe(TypeBuilder<Button>& type);

    ControlEvent<> OnClick;

    /// Presses it as the keyboard does: only if it accepts input, and with a flash of the pressed tint.
    void Submit();
    /// Runs its handlers even if it is hidden or switched off.
    void Fire() { OnClick.Raise(Owner()); }

    void OnPointerClick(const PointerEvent& event) override;
    void OnKeystroke(const Keystroke& keystroke) override;
};

}  // namespace cinder

#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Button;

/// Lets the Enter key press the button beside it, the confirming button of a dialog, unless a control that the player
/// has selected takes the key itself, as a field that is being typed in. Of several, it presses the one in front of
/// those that nothing covers. A dialog that opens takes the keyboard from what lies behind it, so that the key does
/// not press again the button that opened it.
class PressOnEnter final : public Component {
public:
    static void Describe(TypeBuilder<PressOnEnter>& type);

    /// The button, while it takes input and nothing covers it; otherwise null.
    Button* Target() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace cinder

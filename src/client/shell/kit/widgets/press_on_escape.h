#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Button;

/// Lets the Escape key press the button beside it, the close button of a window. One press closes one window: the
/// one in front, of those whose button nothing covers.
class PressOnEscape final : public Component {
public:
    static void Describe(TypeBuilder<PressOnEscape>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Button* Target() const;
};

/// Gives this frame's press of Escape to the first that asks, and false to every later one and in other frames. A
/// window that closes on Escape in its own code asks here, so that what lies behind it stays open.
bool TakeEscape();

}  // namespace cinder

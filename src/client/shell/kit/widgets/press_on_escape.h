#pragma once

#include "engine/scene/component.h"

namespace cinder {

class Button;
class Object;

/// Lets the Escape key press the button beside it, the close button of a window. One press closes one window: the
/// one in front, of those whose button nothing covers.
class PressOnEscape final : public Component {
public:
    static void Describe(TypeBuilder<PressOnEscape>& type);

    /// The button, while it takes input and nothing covers it; otherwise null.
    Button* Target() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

/// Gives this frame's press of Escape to the first that asks, and false to every later one and in other frames. A
/// window that closes on Escape in its own code asks here, so that what lies behind it stays open.
bool TakeEscape();
/// The same for `window`, which gets nothing while a window that closes on Escape lies in front of it.
bool TakeEscape(const Object& window);

}  // namespace cinder

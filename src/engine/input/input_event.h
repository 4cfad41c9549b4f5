#pragma once

#include <string>
#include <variant>

#include "base/math.h"
#include "engine/input/key_code.h"

namespace cinder {

/// Positions are screen pixels from the bottom-left corner.
namespace input_event {

/// A key or a mouse button goes down or up. A held key goes down again with every repeat.
struct Key {
    KeyCode key = KeyCode::None;
    bool down = true;
};

/// Characters as the keyboard layout produced them.
struct Text {
    std::string text;
};

struct MouseMove {
    Vec2 position{};
};

/// The mouse has left the window and points at nothing until it moves again.
struct MouseLeave {};

/// In notches; positive is away from the player and to the right.
struct Wheel {
    Vec2 delta{};
};

/// A finger lands, or moves if it is down already.
struct FingerAt {
    int fingerId = 0;
    Vec2 position{};
};

struct FingerUp {
    int fingerId = 0;
};

struct Focus {
    bool focused = true;
};

/// The application goes to the background or comes back.
struct Pause {
    bool paused = true;
};

struct Quit {};

}  // namespace input_event

/// Something that the player or the desktop did. Devices and scripts post the same events.
using InputEvent = std::variant<input_event::Key, input_event::Text, input_event::MouseMove, input_event::MouseLeave,
                                input_event::Wheel, input_event::FingerAt, input_event::FingerUp, input_event::Focus,
                                input_event::Pause, input_event::Quit>;

}  // namespace cinder

#pragma once

#include <functional>
#include <span>
#include <string>

#include "base/math.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"

namespace cinder {

enum class MouseButton { Left, Right, Middle };

/// The key that stands for a mouse button.
constexpr KeyCode KeyOf(MouseButton button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + static_cast<int>(button));
}

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen. It is listed from the frame in which it lands to the frame in which it lifts.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{};  ///< Since the last frame.
    /// When it landed, last moved or lifted, on the unscaled clock: in a slow frame, earlier than the frame.
    double time = 0;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// One step of typing: either a key, with the modifiers held at that moment, or text.
struct Keystroke {
    KeyCode key = KeyCode::None;
    bool repeats = false;  ///< The key was down already.
    bool shift = false;
    bool control = false;
    std::string text;
};

/// The keyboard, mouse and touch screen as they are in this frame. Positions are screen pixels, y up.
namespace Input {

bool WentDown(KeyCode key);
bool IsHeld(KeyCode key);
bool WentUp(KeyCode key);
/// When the key last went down or up, on the unscaled clock. A slow frame sees it later than it happened; this is
/// when it happened.
double ChangedAt(KeyCode key);
/// Whether any key or mouse button went down in this frame.
bool AnyWentDown();
bool IsShiftHeld();

/// The movement keys (A and D, S and W, the arrows) as -1, 0 or 1 on each axis, without smoothing. (0, 0) while a
/// text field takes the typing, whatever letters the typed keys stand for.
Vec2 RawAxes();
/// Whether a text field takes the typing, so that held letter keys are words rather than moves.
bool IsTypingIntoText();
/// Tells the input how to know that a text field takes the typing.
void SetTypingProbe(std::function<bool()> typingIntoText);

bool WentDown(MouseButton button);
bool IsHeld(MouseButton button);
bool WentUp(MouseButton button);
double ChangedAt(MouseButton button);
Vec2 MousePosition();
/// When the mouse last moved, on the unscaled clock.
double MouseMovedAt();
/// Notches turned in this frame; y is positive away from the player.
Vec2 Wheel();
/// False before the mouse first moves, outside the window, and while a finger stands in for it.
bool MouseIsPresent();

/// In the order in which the fingers landed.
std::span<const Touch> Touches();
/// Whether the first finger also moves the mouse and holds its left button. On at first.
bool TouchesMoveMouse();
void SetTouchesMoveMouse(bool enabled);

/// This frame's typing in order, key repeats included.
std::span<const Keystroke> Keystrokes();

/// Queues an event for the next frame, behind those that are waiting. It happens when that frame takes it in.
void Post(InputEvent event);
/// Queues an event that happened at `time` on the unscaled clock, which a frame may take in much later.
void Post(InputEvent event, double time);
/// Whether posted events still wait for their frame.
bool HasQueuedEvents();

}  // namespace Input
}  // namespace cinder

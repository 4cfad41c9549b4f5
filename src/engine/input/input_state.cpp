/*
 * Plays the queue of posted events into the state that a frame reads. BeginFrame clears the last
 * frame's changes, then offers events in order to the Take overloads until one refuses. The
 * refused event stays at the front, so those behind it wait too, and the next frame offers it
 * again. SetHeld and ReleaseEverything are what alter held, and they keep wentDown, wentUp and
 * changedAt in step with it.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace cinder {
namespace {

bool IsKey(KeyCode key) {
    return key > KeyCode::None && static_cast<int>(key) < kKeyCodeLimit;
}

bool IsMouseButton(KeyCode key) {
    return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6;
}

}  // namespace

// False for None and for numbers outside the set, so the lookup stays in range for whatever key is
// passed.
bool InputState::Contains(const Keys& keys, KeyCode key) {
    return IsKey(key) && keys[static_cast<size_t>(key)];
}

void InputState::BeginFrame(double now) {
    wentDown.reset();
    wentUp.reset();
    wheel = {};
    keystrokes.clear();
    // Touches that are over have been seen for a frame. They must go before the loop below, which
    // would turn them back into resting fingers.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    while (!_queue.empty()) {
        const Posted& posted = _queue.front();
        _eventTime = posted.time.value_or(now);
        if (!std::visit([this](const auto& event) { return Take(event); }, posted.event)) break;
        // Removed only once taken, since the visitor works on the event inside the queue.
        _queue.pop_front();
    }
}

bool InputState::Take(const input_event::Key& event) {
    if (!IsKey(event.key)) {
        // Taken and dropped: refusing it would block the queue for good.
        return true;
    }
    // A press, release and press of Space that arrive together fill three frames. A repeat leaves
    // held as it is, so it fits into the frame of its press.
    const bool isButton = IsMouseButton(event.key);
    // The interface handles a frame's pointers before its typing, so a click must not overtake a keystroke.
    if ((Changed(event.key) && event.down != Contains(held, event.key)) || (isButton && !keystrokes.empty())) {
        return false;
    }
    // Read before SetHeld, which would make every press look like a repeat. The modifiers are read
    // after it, so pressing Shift itself records shift as true.
    const bool wasHeld = Contains(held, event.key);
    SetHeld(event.key, event.down);
    if (event.down && !isButton) {
        keystrokes.push_back({.key = event.key,
                              .repeats = wasHeld,
                              .shift = IsEitherHeld(KeyCode::LeftShift, KeyCode::RightShift),
                              .control = IsEitherHeld(KeyCode::LeftControl, KeyCode::RightControl),
                              .text = {}});
    }
    return true;
}

bool InputState::Take(const input_event::Text& event) {
    // Under a layout that is not Latin, the desktop sends the letter of a shortcut as text too.
    if (!IsEitherHeld(KeyCode::LeftControl, KeyCode::RightControl)) keystrokes.push_back({.text = event.text});
    return true;
}

bool InputState::Take(const input_event::MouseMove& event) {
    if (MouseButtonChanged()) {
        return false;
    }
    mousePosition = event.position;
    mouseMovedAt = _eventTime;
    mouseIsPresent = !_mouseFinger;
    return true;
}

bool InputState::Take(const input_event::MouseLeave&) {
    if (MouseButtonChanged()) {
        return false;
    }
    mouseIsPresent = false;
    return true;
}

bool InputState::Take(const input_event::Wheel& event) {
    // Turns add up within a frame: 1, 1 and -0.5 give 1.5.
    wheel += event.delta;
    return true;
}

bool InputState::Take(const input_event::FingerAt& event) {
    if (Touch* touch = FindTouch(event.fingerId)) {
        // A landing is shown for a whole frame at its own place. An id whose touch is over waits
        // until BeginFrame has removed that touch.
        if (touch->phase == TouchPhase::Began || touch->IsOver()) {
            return false;
        }
        // Uses the old position, so it precedes the next line. Moves from x 10 to 14 to 9 sum to a
        // delta of -1.
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        touch->phase = TouchPhase::Moved;
        touch->time = _eventTime;
    } else {
        const bool becomesMouse = touchesMoveMouse && !_mouseFinger;
        // Checked before the touch is added, because an event that waits must leave no trace.
        if (becomesMouse && MouseButtonChanged()) {
            return false;
        }
        touches.push_back({.fingerId = event.fingerId, .position = event.position, .time = _eventTime});
        if (becomesMouse) {
            _mouseFinger = event.fingerId;
            mouseIsPresent = false;
            SetHeld(KeyCode::Mouse0, true);
        }
    }
    if (_mouseFinger == event.fingerId) {
        mousePosition = event.position;
        mouseMovedAt = _eventTime;
    }
    return true;
}

bool InputState::Take(const input_event::FingerUp& event) {
    Touch* touch = FindTouch(event.fingerId);
    if (!touch || touch->IsOver()) {
        return true;
    }
    // Landing, moving and lifting in one batch therefore show as Began, Moved and Ended in three
    // frames.
    if (touch->phase != TouchPhase::Stationary) {
        return false;
    }
    touch->phase = TouchPhase::Ended;
    touch->time = _eventTime;
    if (_mouseFinger == event.fingerId) {
        _mouseFinger.reset();
        SetHeld(KeyCode::Mouse0, false);
    }
    return true;
}

bool InputState::Take(const input_event::Focus& event) {
    if (!event.focused) {
        if (ChangedThisFrame()) return false;
        // Done before the signal, so that subscribers find the keys released.
        ReleaseEverything();
    }
    FocusChanged.Raise(event.focused);
    return true;
}

bool InputState::Take(const input_event::Pause& event) {
    if (event.paused) {
        ReleaseEverything();
    }
    PauseChanged.Raise(event.paused);
    return true;
}

bool InputState::Take(const input_event::Quit&) {
    QuitRequested.Raise();
    return true;
}

void InputState::SetHeld(KeyCode key, bool down) {
    const auto index = static_cast<size_t>(key);
    // A repeat changes nothing here, so changedAt keeps the time of the first press.
    if (held[index] != down) {
        held[index] = down;
        (down ? wentDown : wentUp)[index] = true;
        changedAt[index] = _eventTime;
    }
}

bool InputState::ChangedThisFrame() const {
    return wentDown.any() || wentUp.any() ||
           std::ranges::any_of(touches, [](const Touch& touch) { return touch.phase != TouchPhase::Stationary; });
}

bool InputState::MouseButtonChanged() const {
    return Changed(KeyCode::Mouse0) || Changed(KeyCode::Mouse1) || Changed(KeyCode::Mouse2);
}

Touch* InputState::FindTouch(int fingerId) {
    const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
}

/// The releases will go to another window, and would otherwise leave keys stuck.
void InputState::ReleaseEverything() {
    // Needs held as it was, so it runs before the reset.
    for (size_t key = 0; key < held.size(); ++key) {
        if (held[key]) changedAt[key] = _eventTime;
    }
    // Adds to the releases already seen in this frame rather than replacing them.
    wentUp |= held;
    held.reset();
    mouseIsPresent = false;
    _mouseFinger.reset();
    for (Touch& touch : touches) {
        if (!touch.IsOver()) {
            touch.phase = TouchPhase::Canceled;
        }
    }
}

}  // namespace cinder

#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "base/signal.h"
#include "engine/input/input.h"

namespace cinder {

/// Turns the stream of events into what each frame sees. However slow a frame is, nothing is lost or reordered: an
/// event that would hide an earlier one of the same frame (a release after its press, a move after a click) waits
/// for the next, and keeps the moment at which it happened.
class InputState {
public:
    using Keys = std::bitset<kKeyCodeLimit>;

    Signal<bool> FocusChanged;
    Signal<bool> PauseChanged;
    Signal<> QuitRequested;

    Keys held;
    Keys wentDown;
    Keys wentUp;
    /// When each key last went down or up, on the unscaled clock.
    std::array<double, kKeyCodeLimit> changedAt{};
    Vec2 mousePosition{};
    double mouseMovedAt = 0;
    Vec2 wheel{};
    bool mouseIsPresent = false;
    bool touchesMoveMouse = true;
    /// Whether a text field takes the typing now; the movement keys then move nothing.
    std::function<bool()> typingIntoText;
    std::vector<Touch> touches;
    std::vector<Keystroke> keystrokes;

    /// `time` is when the event happened, on the unscaled clock; without one it happens when a frame takes it in.
    void Post(InputEvent event, std::optional<double> time = std::nullopt) {
        _queue.push_back({std::move(event), time});
    }
    bool HasQueuedEvents() const { return !_queue.empty(); }

    /// Forgets the last frame's changes and takes in the events that fit into this one, which begins at `now`.
    void BeginFrame(double now);

    static bool Contains(const Keys& keys, KeyCode key);
    bool IsEitherHeld(KeyCode one, KeyCode other) const { return Contains(held, one) || Contains(held, other); }

private:
    // Each returns false, having done nothing, if the event must wait for the next frame.
    bool Take(const input_event::Key& event);
    bool Take(const input_event::Text& event);
    bool Take(const input_event::MouseMove& event);
    bool Take(const input_event::MouseLeave& event);
    bool Take(const input_event::Wheel& event);
    bool Take(const input_event::FingerAt& event);
    bool Take(const input_event::FingerUp& event);
    bool Take(const input_event::Focus& event);
    bool Take(const input_event::Pause& event);
    bool Take(const input_event::Quit& event);

    void SetHeld(KeyCode key, bool down);
    bool Changed(KeyCode key) const { return Contains(wentDown, key) || Contains(wentUp, key); }
    bool MouseButtonChanged() const;
    /// Whether a key, a button or a finger changed in this frame, which releasing everything would hide: a click whose
    /// release came just before the window lost the focus is still a click where the pointer was.
    bool ChangedThisFrame() const;
    Touch* FindTouch(int fingerId);
    void ReleaseEverything();

    struct Posted {
        InputEvent event;
        std::optional<double> time;
    };

    std::deque<Posted> _queue;
    /// When the event being taken in happened.
    double _eventTime = 0;
    std::optional<int> _mouseFinger;  ///< The finger that stands in for the mouse.
};

}  // namespace cinder

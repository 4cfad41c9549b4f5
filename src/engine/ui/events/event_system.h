#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "engine/ui/core/hit_query.h"
#include "engine/ui/events/pointer_tracker.h"
#include "engine/ui/events/pointers.h"

namespace cinder {

/// Turns each frame's input into pointer events and keystrokes: the service behind `Pointers` and `Selection`.
class EventSystem {
public:
    std::function<PointerHit(Vec2)> worldHitSource;

    void RunFrame();
    bool IsOverInterface(int pointerId) const;
    /// The interface element at a point of the screen, or else what the world source finds there.
    PointerHit HitAt(Vec2 position);

    Object* Selected() const { return _selected.Get(); }
    void Select(Object* object);
    /// Whether a selected object took this frame's keystrokes, though it may have let go of the selection since.
    bool KeystrokesTaken() const { return _keystrokesTaken; }
    void PassKeystrokes() { _keystrokesTaken = false; }

private:
    struct Finger {
        PointerTracker tracker;
        bool isOverInterface = false;
        /// It landed where an element had just gone from by itself, which it was on its way to.
        bool landedWhereOneWent = false;
    };

    void FollowMouse();
    /// What the mouse now counts as over: the hit itself, or nothing over the interface while the element that the
    /// resting mouse lay on has just gone from under it by itself (a card that ran out as the player went to press
    /// it), so that his press does not fall through to the world. Likewise nothing over the interface while a button
    /// that came up by itself under the still mouse of one pressing in the world keeps his run of presses off.
    PointerHit MouseHit(Vec2 position, PointerHit hit);
    /// Whether the button under the mouse came up under it, as a fight's result does under a shooter's pointer, within
    /// a moment of a press in the world, and takes no press yet: not for a moment after it came up, nor while his run
    /// of presses goes on. A field or a slider takes the press at once, as does a button that he moved onto.
    bool KeepsTheRunOff(Vec2 position, const PointerHit& hit, double now);
    /// Notes when the mouse last pressed in the world, or held a press that began there: a run of presses that goes on
    /// through those that follow on the same place, whatever came up there.
    void FollowTheWorldsRun(Vec2 position, const PointerHit& hit);
    void FollowTouch(const Touch& touch);

    std::array<PointerTracker, 3> _mouse{PointerTracker(kMousePointer, MouseButton::Left),
                                         PointerTracker(kMousePointer - 1, MouseButton::Right),
                                         PointerTracker(kMousePointer - 2, MouseButton::Middle)};
    bool _mouseIsOverInterface = false;
    Vec2 _mouseRestsAt;
    bool _mouseRestsOnInterface = false;
    double _lastPressAt = 0;  ///< On the unscaled clock, as the next.
    double _vanishedUntil = 0;
    Vec2 _mouseWasAt;
    Ref<Object> _buttonWasUnder;
    double _runPressAt = -1e9;
    Vec2 _runAt;
    bool _pressIsInTheRun = false;
    Ref<Object> _keptOff;
    double _keptOffUntil = 0;
    /// When a key, a mouse button or a finger last went down, or a finger lifted, and that moment before this frame.
    double _answeredAt = -1e9;
    double _answeredBefore = -1e9;
    /// Kept after a finger lifts, so that its next tap can count as the second of two.
    std::map<int, Finger> _fingers;
    Ref<Object> _selected;
    bool _keystrokesTaken = false;
    std::vector<UiHit> _hits;
};

}  // namespace cinder

#pragma once

#include <algorithm>
#include <vector>

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/pointers.h"

namespace cinder {

/// Follows one finger or mouse button from press to release, and sends the events that this amounts to.
class PointerTracker {
public:
    PointerTracker(int pointerId, MouseButton button) : _event{.pointerId = pointerId, .button = button} {}

    int Id() const { return _event.pointerId; }

    /// What a press on `hit` goes to, and what two presses must share to count as a double click.
    static Object* PressTargetOf(Object* hit);

    /// Once a frame, before anything else. The times are when the pointer moved, pressed or released (`Input`'s).
    void MoveTo(Vec2 position, const PointerHit& hit, double time);
    void UpdateHover();
    void Press(double time);
    void UpdateDrag();
    void Release(double time);
    /// Ends the press without a click or a drop.
    void Cancel();
    void Scroll(Vec2 notches);

private:
    void CountClick(Object* target);
    /// Whether this press is the second of a double click on the world that lands on an interface element, which can
    /// only be one that the first press brought up under the pointer.
    bool EndsADoubleClickOnTheWorld() const;
    void At(double time) { _event.time = std::max(_event.time, time); }

    PointerEvent _event;
    Ref<Object> _clickTarget;
    bool _hitIsInterface = false;
    Ref<Object> _hoverHit;
    std::vector<Ref<Object>> _hovered;  ///< `_hoverHit` and its ancestors.

    Ref<Object> _lastTarget;
    double _lastPressTime = 0;
    Vec2 _lastPressPosition;
    bool _lastPressWasOnTheWorld = false;
};

}  // namespace cinder

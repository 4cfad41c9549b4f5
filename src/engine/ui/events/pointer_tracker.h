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
    void At(double time) { _event.time = std::max(_event.time, time); }

    PointerEvent _event;
    Ref<Object> _clickTarget;
    Ref<Object> _hoverHit;
    std::vector<Ref<Object>> _hovered;  ///< `_hoverHit` and its ancestors.

    Ref<Object> _lastTarget;
    double _lastPressTime = 0;
};

}  // namespace cinder

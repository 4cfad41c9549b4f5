/*
 * Follows one pointer button from press to release and sends the press, click, drag, drop, hover
 * and scroll events that result. One `_event` is kept between calls and handed to the handlers, so
 * `MoveTo` has to bring position and hit up to date before the other methods read them. The
 * targets found at the press stay fixed until `Release` or `Cancel` clears them.
 */
#include "engine/ui/events/pointer_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/ui/events/dispatch.h"

namespace cinder {

// A press handler wins even if a click handler lies nearer to the hit.
Object* PointerTracker::PressTargetOf(Object* hit) {
    Object* pressed = ReceiverOf<PressHandler>(hit);
    return pressed ? pressed : ReceiverOf<ClickHandler>(hit);
}

void PointerTracker::MoveTo(Vec2 position, const PointerHit& hit, double time) {
    At(time);
    // Needs the old position, so it comes before the next line.
    _event.delta = position - _event.position;
    _event.position = position;
    _event.hit = hit.object;
    _event.camera = hit.camera;
    _hitIsInterface = hit.isInterface;
}

void PointerTracker::UpdateHover() {
    if (_hoverHit == _event.hit) return;
    _hoverHit = _event.hit;
    std::vector<Ref<Object>> before = std::exchange(_hovered, {});
    for (Object* object = _hoverHit.Get(); object; object = object->Parent()) _hovered.emplace_back(object);

    // Exits go out before enters. Ancestors in both chains hear nothing: moving between two
    // buttons of one panel leaves the panel entered.
    for (const Ref<Object>& object : before) {
        if (std::ranges::count(_hovered, object) == 0) Send(object.Get(), &HoverHandler::OnPointerExit, _event);
    }
    for (const Ref<Object>& object : _hovered) {
        if (std::ranges::count(before, object) == 0) Send(object.Get(), &HoverHandler::OnPointerEnter, _event);
    }
}

void PointerTracker::Press(double time) {
    // Ends a press still open, so that its receivers get their up and end of drag before the
    // targets are replaced.
    Cancel();
    At(time);
    if (EndsADoubleClickOnTheWorld()) {
        // The world object took the double click with its first press; the window it opened hears nothing of it.
        _lastTarget = nullptr;
        // Makes a third press an ordinary one again, with a click count of 1.
        _lastPressWasOnTheWorld = false;
        return;
    }
    // Runs before the handlers, so a selection made in `OnPointerDown` lasts. A press on nothing
    // clears it too.
    if (ReceiverOf<SelectionHandler>(_event.hit.Get()) != Selection::Current()) Selection::Clear();

    Object* hit = _event.hit.Get();
    _event.delta = {};
    _event.pressPosition = _event.position;
    _event.pressCamera = _event.camera;
    // These may be three objects: a button in a list can take the press and click while the list
    // takes the drag.
    _event.pressed = ReceiverOf<PressHandler>(hit);
    _event.dragged = ReceiverOf<DragHandler>(hit);
    _clickTarget = ReceiverOf<ClickHandler>(hit);
    CountClick(PressTargetOf(hit));

    Send(_event.pressed.Get(), &PressHandler::OnPointerDown, _event);
    Send(_event.dragged.Get(), &DragHandler::OnDragPossible, _event);
}

// Each gap is measured from the previous press: presses at 0, 0.2 and 0.4 seconds count 1, 2, 3. A
// null target gives 1.
void PointerTracker::CountClick(Object* target) {
    // By the presses' own times: at a few frames a second, the presses of a double click come frames apart.
    const bool repeats = target && _lastTarget == target && _event.time - _lastPressTime < kDoubleClickSeconds;
    _event.clickCount = repeats ? _event.clickCount + 1 : 1;
    _lastTarget = target;
    _lastPressTime = _event.time;
    _lastPressPosition = _event.position;
    _lastPressWasOnTheWorld = _event.hit && !_hitIsInterface;
}

bool PointerTracker::EndsADoubleClickOnTheWorld() const {
    return _lastPressWasOnTheWorld && _hitIsInterface && _event.time - _lastPressTime < kDoubleClickSeconds &&
           Distance(_event.position, _lastPressPosition) < kDragThresholdPixels;
}

void PointerTracker::UpdateDrag() {
    if (!_event.dragged || _event.delta == Vec2()) return;
    if (!_event.dragging) {
        const DragHandler* handler = EnabledHandler<DragHandler>(*_event.dragged);
        if (!handler) return;
        // Measured from the press, not the last frame: three steps of 4 pixels one way start the
        // drag at the third.
        if (!handler->DragsAtOnce() && Distance(_event.position, _event.pressPosition) < kDragThresholdPixels) return;
        _event.dragging = true;
        _clickTarget = nullptr;
        Send(_event.dragged.Get(), &DragHandler::OnBeginDrag, _event);
        if (_event.pressed != _event.dragged) {
            Send(_event.pressed.Get(), &PressHandler::OnPointerUp, _event);
            // Cleared so that `Release` sends no second up.
            _event.pressed = nullptr;
        }
    }
    Send(_event.dragged.Get(), &DragHandler::OnDrag, _event);
}

void PointerTracker::Release(double time) {
    At(time);
    // Decided before the up is sent, since its handler may change what is there.
    const bool clicks = _clickTarget && _clickTarget == ReceiverOf<ClickHandler>(_event.hit.Get());
    Send(_event.pressed.Get(), &PressHandler::OnPointerUp, _event);
    if (clicks) Send(_clickTarget.Get(), &ClickHandler::OnPointerClick, _event);
    if (_event.dragging) Send(ReceiverOf<DropHandler>(_event.hit.Get()), &DropHandler::OnDrop, _event);
    // `Cancel` would otherwise repeat the up; it still sends the end of the drag, which thus
    // follows the drop.
    _event.pressed = nullptr;
    Cancel();
}

// Gives neither click nor drop, and sends nothing when no press is open.
void PointerTracker::Cancel() {
    Send(_event.pressed.Get(), &PressHandler::OnPointerUp, _event);
    if (_event.dragging) Send(_event.dragged.Get(), &DragHandler::OnEndDrag, _event);
    _event.dragging = false;
    _event.pressed = nullptr;
    _event.dragged = nullptr;
    _clickTarget = nullptr;
}

void PointerTracker::Scroll(Vec2 notches) {
    _event.scroll = notches;
    Send(ReceiverOf<ScrollHandler>(_event.hit.Get()), &ScrollHandler::OnScroll, _event);
    // Later events of this pointer would otherwise carry the old scroll.
    _event.scroll = {};
}

}  // namespace cinder

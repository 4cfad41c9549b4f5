#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {
namespace {

/// How long after an element went from under the resting mouse a press there is still taken as meant for it: about
/// the time between seeing a card and pressing it.
constexpr double kVanishedGraceSeconds = 1;
/// What goes this soon after a key or a button went down is taken for the answer to it, as a window that Escape or its
/// own button closed, not as something that ran out by itself.
constexpr double kAnswerSeconds = 0.5;
/// A finger has no resting place to tell where it was going, only its time: one that lands this soon after an element
/// went from there set off for it while it stood, faster than one can see it go and stop.
constexpr double kFingerOnItsWaySeconds = 0.3;
/// A press this soon after one in the world is taken for the same fight or walk going on, and so is one this soon after
/// that on the same place.
constexpr double kStillPressingSeconds = 1;
/// How long a button that came up under the still mouse of one pressing in the world takes no press, counted from when
/// it came up and again from each press of his run: about the time it takes to see it and stop.
constexpr double kCameUpGraceSeconds = 0.5;
constexpr double kNever = -1e9;

constexpr std::array kMouseButtons{MouseButton::Left, MouseButton::Right, MouseButton::Middle};

/// The element that a press on `hit` clicks, where the press is for a click first of all: a button's, but not a
/// field's or a slider's, which takes the press itself.
Object* ClickedFirst(Object* hit) {
    for (Object* object = hit; object; object = object->Parent()) {
        if (EnabledHandler<ClickHandler>(*object)) return object;
        if (EnabledHandler<PressHandler>(*object)) return nullptr;
    }
    return nullptr;
}

}  // namespace

void EventSystem::RunFrame() {
    _answeredBefore = _answeredAt;
    if (Input::AnyWentDown() || std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
            return touch.phase == TouchPhase::Began || touch.IsOver();
        })) {
        _answeredAt = Time::UnscaledNow();
    }
    FollowMouse();
    for (const Touch& touch : Input::Touches()) FollowTouch(touch);
    Object* selected = Selected();
    _keystrokesTaken = !Input::Keystrokes().empty() && selected && EnabledHandler<SelectionHandler>(*selected);
    for (const Keystroke& keystroke : Input::Keystrokes()) Send(selected, &SelectionHandler::OnKeystroke, keystroke);
}

void EventSystem::FollowMouse() {
    // A finger that stands in for the mouse sends its own events.
    const bool isFinger = Input::TouchesMoveMouse() && !Input::Touches().empty();
    const Vec2 position = Input::MousePosition();
    const PointerHit hit =
        Input::MouseIsPresent() && !isFinger ? MouseHit(position, HitAt(position)) : MouseHit(position, {});
    _mouseIsOverInterface = hit.isInterface;
    FollowTheWorldsRun(position, hit);

    for (PointerTracker& tracker : _mouse) tracker.MoveTo(position, hit, Input::MouseMovedAt());
    _mouse.front().UpdateHover();
    for (const MouseButton button : kMouseButtons) {
        PointerTracker& tracker = _mouse[static_cast<size_t>(button)];
        if (isFinger) {
            tracker.Cancel();
            continue;
        }
        if (Input::WentDown(button)) tracker.Press(Input::ChangedAt(button));
        tracker.UpdateDrag();
        if (Input::WentUp(button)) tracker.Release(Input::ChangedAt(button));
    }
    if (Input::Wheel() != Vec2()) _mouse.front().Scroll(Input::Wheel());
}

PointerHit EventSystem::MouseHit(Vec2 position, PointerHit hit) {
    // A hand that presses may stir the mouse a little; a longer move aims somewhere else.
    if (!Input::MouseIsPresent() || Distance(position, _mouseRestsAt) > kDragThresholdPixels) {
        _mouseRestsOnInterface = false;
        _vanishedUntil = 0;
    }
    const double now = Time::UnscaledNow();
    if (Input::AnyWentDown() || !Input::Touches().empty()) _lastPressAt = now;
    if (KeepsTheRunOff(position, hit, now)) {
        // Still over the interface, so that the press goes neither to the button nor through it to the world.
        _mouseRestsOnInterface = false;
        return {.isInterface = true};
    }
    if (hit.isInterface) {
        _mouseRestsOnInterface = true;
        _mouseRestsAt = position;
        _vanishedUntil = 0;
        return hit;
    }
    if (_mouseRestsOnInterface && now - _lastPressAt > kAnswerSeconds) _vanishedUntil = now + kVanishedGraceSeconds;
    _mouseRestsOnInterface = false;
    if (now < _vanishedUntil) return {.isInterface = true};
    return hit;
}

bool EventSystem::KeepsTheRunOff(Vec2 position, const PointerHit& hit, double now) {
    Object* button = hit.isInterface ? ClickedFirst(hit.object.Get()) : nullptr;
    const bool still = Input::MouseIsPresent() && Distance(position, _mouseWasAt) <= kDragThresholdPixels;
    const bool cameUp = button && button != _buttonWasUnder.Get() && still;
    _mouseWasAt = position;
    _buttonWasUnder = button;

    if (cameUp && now - _runPressAt < kStillPressingSeconds) {
        _keptOff = button;
        _keptOffUntil = now + kCameUpGraceSeconds;
    }
    // It ends when he moves off the button or it goes, or once his run has paused long enough.
    if (!_keptOff || _keptOff != button) {
        _keptOff = nullptr;
        return false;
    }
    if (std::ranges::any_of(kMouseButtons, [](MouseButton each) { return Input::IsHeld(each); }))
        _keptOffUntil = now + kCameUpGraceSeconds;
    if (now < _keptOffUntil) return true;
    _keptOff = nullptr;
    return false;
}

void EventSystem::FollowTheWorldsRun(Vec2 position, const PointerHit& hit) {
    // A finger's press is no shot of the mouse, even where the finger moves it.
    if (!Input::Touches().empty()) {
        _runPressAt = kNever;
        _pressIsInTheRun = false;
        return;
    }
    const double now = Time::UnscaledNow();
    if (std::ranges::any_of(kMouseButtons, [](MouseButton each) { return Input::WentDown(each); })) {
        // Pressing on where he pressed a moment ago, he goes on with the fight, though a window came up there, unless
        // the press is a button's.
        const bool goesOn = now - _runPressAt < kStillPressingSeconds &&
                            Distance(position, _runAt) <= kDragThresholdPixels && !ClickedFirst(hit.object.Get());
        _pressIsInTheRun = !hit.isInterface || goesOn;
        if (_pressIsInTheRun) _runAt = position;
    }
    const bool held = std::ranges::any_of(kMouseButtons, [](MouseButton each) { return Input::IsHeld(each); });
    if (_pressIsInTheRun && held) _runPressAt = now;
    if (!held) _pressIsInTheRun = false;
}

void EventSystem::FollowTouch(const Touch& touch) {
    Finger& finger = _fingers.try_emplace(touch.fingerId, Finger{{touch.fingerId, MouseButton::Left}}).first->second;
    PointerTracker& tracker = finger.tracker;
    PointerHit hit = HitAt(touch.position);
    if (touch.phase == TouchPhase::Began) {
        // A card can run out as the finger goes to tap it; one that went as the answer to a tap or a key is no such.
        const double since = std::max(Time::UnscaledNow() - kFingerOnItsWaySeconds, _answeredBefore + kAnswerSeconds);
        finger.landedWhereOneWent = !hit.isInterface && HitTargetLeftFrom(touch.position, since);
    }
    // Until it lifts it presses nothing, and the world passes it over.
    if (finger.landedWhereOneWent) hit = {.isInterface = true};
    finger.isOverInterface = hit.isInterface;
    tracker.MoveTo(touch.position, hit, touch.time);
    tracker.UpdateHover();
    switch (touch.phase) {
        case TouchPhase::Began: tracker.Press(touch.time); break;
        case TouchPhase::Moved: tracker.UpdateDrag(); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: tracker.Release(touch.time); break;
        case TouchPhase::Canceled: tracker.Cancel(); break;
    }
    if (touch.IsOver()) {
        finger.landedWhereOneWent = false;
        tracker.MoveTo(touch.position, {}, touch.time);
        tracker.UpdateHover();
    }
}

PointerHit EventSystem::HitAt(Vec2 position) {
    FindUiHits(position, _hits);
    if (!_hits.empty()) return {_hits.front().graphic->Owner(), _hits.front().camera, true};
    return worldHitSource ? worldHitSource(position) : PointerHit();
}

bool EventSystem::IsOverInterface(int pointerId) const {
    const auto touches = Input::Touches();
    if (pointerId < 0) {
        if (touches.empty() || !Input::TouchesMoveMouse()) return _mouseIsOverInterface;
        pointerId = touches.front().fingerId;
    }
    const auto finger = _fingers.find(pointerId);
    return finger != _fingers.end() && finger->second.isOverInterface &&
           std::ranges::count(touches, pointerId, &Touch::fingerId) > 0;
}

void EventSystem::Select(Object* object) {
    if (_selected == object) return;
    Send(std::exchange(_selected, object).Get(), &SelectionHandler::OnDeselect);
    if (_selected == object) Send(object, &SelectionHandler::OnSelect);  // Unless a handler chose otherwise.
}

}  // namespace cinder

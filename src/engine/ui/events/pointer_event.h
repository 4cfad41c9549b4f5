#pragma once

#include "base/math.h"
#include "base/ref.h"
#include "engine/input/input.h"

namespace cinder {

class Camera;
class Object;

/// The id of the mouse, and of its left button. The right button is -2, the middle one -3; a finger has its own id.
inline constexpr int kMousePointer = -1;

/// Two presses on one thing count as a double click when the second follows within this many seconds.
inline constexpr double kDoubleClickSeconds = 0.3;
/// A press that moves farther than this many pixels drags; the second press of a double click on the world that lands
/// on an interface element counts as its second only within this distance of the first.
inline constexpr float kDragThresholdPixels = 10;

/// What a pointer is doing. Positions are screen pixels, y up. To make one in code, fill in what the receiver needs.
struct PointerEvent {
    int pointerId = kMousePointer;
    MouseButton button = MouseButton::Left;  ///< A finger counts as the left button.
    Vec2 position;
    Vec2 delta;  ///< Since the last frame.
    Vec2 pressPosition;
    Vec2 scroll;         ///< In wheel notches.
    int clickCount = 0;  ///< 2 for the second press of a double click, and so on.
    /// When the press, move or release of this event happened, on the unscaled clock. A slow frame hands it on later,
    /// so what is measured between two events, as a double tap or a hold, is measured by these times.
    double time = 0;
    bool dragging = false;

    Ref<Object> hit;      ///< What is under the pointer now.
    Ref<Object> pressed;  ///< What took the press.
    Ref<Object> dragged;  ///< What takes the drag.
    /// Through which `hit` is seen, and through which the press was. None for an overlay canvas.
    Ref<Camera> camera;
    Ref<Camera> pressCamera;

    bool IsPrimary() const { return button == MouseButton::Left; }
};

// A component hears of pointers by deriving publicly from the interfaces below. An event rises from what was hit to the
// first object with an enabled handler of its kind, and reaches all such handlers on that object.

/// The release goes to the object that took the press, wherever the pointer is by then. It comes early if the press
/// becomes a drag of another object.
struct PressHandler {
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

/// A press and a release over the same object, without a drag between them.
struct ClickHandler {
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~ClickHandler() = default;
};

/// Unlike the others, these reach every ancestor of what is hit.
struct HoverHandler {
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

struct DragHandler {
    /// On the press from which a drag of this object would start.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Whether the first movement starts the drag, instead of one of ten pixels.
    virtual bool DragsAtOnce() const { return false; }

protected:
    ~DragHandler() = default;
};

/// A drag of `event.dragged` ends over this object.
struct DropHandler {
    virtual void OnDrop(const PointerEvent& event) = 0;

protected:
    ~DropHandler() = default;
};

struct ScrollHandler {
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~ScrollHandler() = default;
};

/// For what can be the selected object, which has the keyboard.
struct SelectionHandler {
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnKeystroke(const Keystroke&) {}

protected:
    ~SelectionHandler() = default;
};

}  // namespace cinder

#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// A list of pointer events to subscribe to, for code that wants an object's events without a component of its own.
/// It takes every kind of event, so none rises past its object.
class PointerRelay final : public Component,
                           public PressHandler,
                           public ClickHandler,
                           public HoverHandler,
                           public DragHandler,
                           public DropHandler,
                           public ScrollHandler {
public:
    Signal<PointerEvent> Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag, Drop, Scroll;

private:
    void OnPointerDown(const PointerEvent& event) override { Down.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { Up.Raise(event); }
    void OnPointerClick(const PointerEvent& event) override { Click.Raise(event); }
    void OnPointerEnter(const PointerEvent& event) override { Enter.Raise(event); }
    void OnPointerExit(const PointerEvent& event) override { Exit.Raise(event); }
    void OnBeginDrag(const PointerEvent& event) override { BeginDrag.Raise(event); }
    void OnDrag(const PointerEvent& event) override { Drag.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { EndDrag.Raise(event); }
    void OnDrop(const PointerEvent& event) override { Drop.Raise(event); }
    void OnScroll(const PointerEvent& event) override { Scroll.Raise(event); }
};

}  // namespace cinder

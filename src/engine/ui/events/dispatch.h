#pragma once

#include "base/log.h"
#include "engine/scene/object.h"

namespace cinder {

/// The first enabled `Handler` on the object.
template <class Handler>
Handler* EnabledHandler(const Object& object) {
    for (Component& component : object.Components()) {
        auto* handler = component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
        if (handler) return handler;
    }
    return nullptr;
}

/// The object at which an event for a `Handler` stops when it rises from `start`; null if there is none.
template <class Handler>
Object* ReceiverOf(Object* start) {
    while (start && !EnabledHandler<Handler>(*start)) start = start->Parent();
    return start;
}

/// Calls `method` on the enabled handlers of `receiver`, which may be null. An exception ends only that call.
///
///     Send(ReceiverOf<DragHandler>(Owner().Parent()), &DragHandler::OnDrag, event);
template <class Handler, class... Args>
void Send(Object* receiver, void (Handler::*method)(const Args&...), const Args&... args) {
    if (!receiver) return;
    // Listed first, because a handler may add or remove components.
    for (Component* component : receiver->GetAll<Component>()) {
        if (auto* handler = component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr) {
            Log::Guard(component->Type().name, [&] { (handler->*method)(args...); });
        }
    }
}

}  // namespace cinder

/*
 * Finds the component that a template's handler means and calls its method. The search runs anew
 * on each call, so a handler may name something that appears only later.
 */
#include "engine/ui/controls/control_event.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/types/described.h"

namespace cinder {

Component* AuthoredHandler::Target(const Object& control) const {
    if (type.empty()) return nullptr;
    // A named object rules out the search: if it is gone or lacks the component, the result is
    // null.
    if (object) return *object ? (*object)->Get(type) : nullptr;

    Component* found = nullptr;
    const auto has = [&](const Object& candidate) { return (found = candidate.Get(type)) != nullptr; };
    for (const Object* ancestor = &control; ancestor; ancestor = ancestor->Parent()) {
        if (has(*ancestor)) return found;
    }
    // Awake ones come first, so that a row kept as a pattern does not stand in for the one on the screen.
    for (const Include include : {Include::ActiveOnly, Include::Inactive}) {
        // Widens step by step: the control's own subtree, then its parent's, up to the root, and
        // at last all scenes. The nearest match wins.
        for (const Object* ancestor = &control; ancestor; ancestor = ancestor->Parent()) {
            if (ancestor->VisitTree(include, has)) return found;
        }
        if (Scenes::VisitObjects(include, has)) return found;
    }
    return nullptr;
}

bool AuthoredHandlers::Names(std::string_view method) const {
    return std::ranges::count(list, method, &AuthoredHandler::method) > 0;
}

void AuthoredHandlers::SwitchOff(std::string_view method) {
    // The handler stays in the list, so Names still finds it.
    for (AuthoredHandler& handler : list) handler.enabled &= handler.method != method;
}

void AuthoredHandlers::Call(const Object& control, const Json& value) const {
    for (const AuthoredHandler& handler : std::vector(list)) {  // A handler may change the list.
        if (!handler.enabled) continue;
        // A fixed argument replaces the control's value and is passed as a string.
        const Json argument = handler.argument ? Json(*handler.argument) : value;
        if (Component* target = handler.Target(control)) {
            CallMethod(*target, handler.method, argument);
        } else if (handler.type.empty() && handler.object && *handler.object) {
            bool active = false;
            ReadField(argument, active);
            (*handler.object)->SetActive(active);
        }
    }
}

}  // namespace cinder

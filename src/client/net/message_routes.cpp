/*
 * Keeps the handlers of each message id in the order of their adding and calls them in turn; an
 * exception skips the rest.
 */
#include "client/net/message_routes.h"

#include <algorithm>

namespace cinder {

void MessageRoutes::AddRaw(MessageId id, RawHandler handler) {
    _routes[id].push_back({std::move(handler)});
}

bool MessageRoutes::HasTarget(MessageId id) const {
    const auto found = _routes.find(id);
    // Routes from `AddRaw` have an empty `hasTarget`, and calling an empty function would throw.
    return found != _routes.end() &&
           std::ranges::any_of(found->second, [](const Route& route) { return route.hasTarget && route.hasTarget(); });
}

void MessageRoutes::Deliver(MessageId id, PayloadView payload) const {
    if (const auto found = _routes.find(id); found != _routes.end()) {
        for (const Route& route : found->second) route.deliver(payload);
    }
}

}  // namespace cinder

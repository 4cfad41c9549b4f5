/*
 * Answers questions about pointers and the selection through the `EventSystem` service and the hit
 * query; the selection and the world hit source live in that service, and nothing is stored here.
 */
#include "engine/ui/events/pointers.h"

#include <utility>

#include "engine/scene/service.h"
#include "engine/ui/core/hit_query.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

bool Pointers::IsOverInterface(int pointerId) {
    return Service<EventSystem>().IsOverInterface(pointerId);
}

Object* Pointers::ElementAt(Vec2 position) {
    // Asks the hit query directly, so things in the world are not considered, and takes the first
    // hit as the frontmost.
    const auto hits = FindUiHits(position);
    return hits.empty() ? nullptr : &hits.front().graphic->Owner();
}

Object* Pointers::PressTargetAt(Vec2 position) {
    return PointerTracker::PressTargetOf(Service<EventSystem>().HitAt(position).object.Get());
}

void Pointers::SetWorldHitSource(std::function<PointerHit(Vec2)> source) {
    Service<EventSystem>().worldHitSource = std::move(source);
}

Object* Selection::Current() {
    Object* selected = Service<EventSystem>().Selected();
    // Filters the answer without clearing the selection, so the object counts as current again if
    // it is reactivated while still selected.
    return selected && selected->IsActive() ? selected : nullptr;
}

bool Selection::Is(const Object& object) {
    return Service<EventSystem>().Selected() == &object;
}

bool Selection::TookKeystrokes() {
    return Service<EventSystem>().KeystrokesTaken();
}

void Selection::PassKeystrokes() {
    Service<EventSystem>().PassKeystrokes();
}

void Selection::Set(Object* object) {
    Service<EventSystem>().Select(object);
}

}  // namespace cinder

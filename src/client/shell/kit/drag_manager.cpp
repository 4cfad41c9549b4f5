#include "client/shell/kit/drag_manager.h"

#include "engine/ui/core/hit_query.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void DragManager::OnDrag(const PointerEvent& event) {
    const auto hits = FindUiHits(event.position);
    if (hits.empty()) return;

    // Passing it to a manager, this one above all, would never end.
    const Object& currentHoveredObject = hits.front().graphic->Owner();
    if (auto* receiver = EnabledHandler<DragHandler>(currentHoveredObject);
        receiver && !currentHoveredObject.Get<DragManager>())
        receiver->OnDrag(event);
}

}  // namespace cinder

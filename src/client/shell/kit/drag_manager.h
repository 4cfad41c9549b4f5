#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// Passes each drag on to whatever takes drags under the pointer.
class DragManager final : public Component, public DragHandler {
public:
    void OnDrag(const PointerEvent& event) override;
};

}  // namespace cinder

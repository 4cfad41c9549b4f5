#pragma once

#include "engine/scene/component.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Barter_slot;
class Image;

/// The press on an offer slot's icon: it selects the offer and lifts the icon over the slot until the release puts it
/// back. The icon never follows the pointer.
class DragAndDropBarter final : public Component, public PressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Barter_slot* slot = nullptr;  ///< The slot among the object's parents.

private:
    void OnStart() override;
    Image* FirstImage() const;

    Ref<Object> _home;
    RectPlacement _homePlacement;
    int _homeIndex = 0;
};

}  // namespace cinder

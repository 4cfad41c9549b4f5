#pragma once

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Image;

/// A required item's row of the barter window, or the frame of the selected offer: its background takes the colour
/// of the item's rarity, and a press shows the item's information.
class Item_resurs_barter final : public Component, public PressHandler {
public:
    static void Describe(TypeBuilder<Item_resurs_barter>& type);

    void SetColor();
    void OnPointerDown(const PointerEvent& event) override;

    ItemAsset item;
    Ref<Image> bg;  ///< The object's own image unless authored.

private:
    void OnStart() override;
};

}  // namespace cinder

/*
 * Paints an item's rarity behind its icon and opens the item's details in the barter window when
 * pressed.
 */
#include "client/economy/barter/item_resurs_barter.h"

#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_ui.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

void Item_resurs_barter::Describe(TypeBuilder<Item_resurs_barter>& type) {
    type.Field("item", &Item_resurs_barter::item);
    type.Field("bg", &Item_resurs_barter::bg);
}

void Item_resurs_barter::OnStart() {
    SetColor();
}

// Has to be called again after `item` changes, as `BarterUI` does for each new row. A background
// already set is kept; otherwise the object's own image is used and remembered.
void Item_resurs_barter::SetColor() {
    if (!bg) {
        if (Image* own = Owner().Get<Image>()) bg = *own;
    }
    if (bg) PaintRarityBackground(*bg, item.get());
}

void Item_resurs_barter::OnPointerDown(const PointerEvent& /*event*/) {
    if (BarterUI* barter = BarterUI::Instance.Get()) barter->item_information(item);
}

}  // namespace cinder

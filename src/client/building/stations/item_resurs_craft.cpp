/*
 * Shows one item in a slot and asks the crafting window for that item's information when pressed.
 * Show stores the item and fills or clears the frame, then SetColor paints the background for its
 * rarity.
 */
#include "client/building/stations/item_resurs_craft.h"

#include "client/building/stations/craft_ui.h"
#include "client/economy/barter/barter_slot.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/shell/kit/widgets/item_slot_frame.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

void Item_resurs_craft::Describe(TypeBuilder<Item_resurs_craft>& type) {
    type.Field("bg", &Item_resurs_craft::bg);
}

void Item_resurs_craft::OnStart() {
    if (Button* button = Owner().Get<Button>()) button->OnClick.Subscribe(*this, &Item_resurs_craft::OnPressed);
    SetColor();
}

void Item_resurs_craft::OnPressed() {
    // An empty slot ignores the press.
    if (CraftUI* window = CraftUI::Instance.Get(); window && item) window->item_information(item);
}

void Item_resurs_craft::Show(const ItemAsset& shown) {
    item = shown;
    if (ItemSlotFrame* frame = Owner().Get<ItemSlotFrame>()) {
        if (item) {
            frame->Show(item->icon.Get(), InventoryUI::GetRarityColor(item->itemInfo.itemRarity));
            // The frame's own backing replaces any earlier background, so SetColor must run after
            // this to paint the right image.
            bg = frame->Owner().Part<Image>("Backing");
        } else {
            frame->Clear();
        }
    }
    SetColor();
}

void Item_resurs_craft::SetColor() {
    // The slot's own image is used only when no background was set or found in the frame.
    if (!bg) bg = Owner().Get<Image>();
    if (!bg) return;
    // The theme leaves a rarity's colour alone.
    if (auto* binding = bg->Owner().Get<UIThemeBinding>()) binding->SetColorRole(UIThemeColor::Preserve);
    PaintRarityBackground(*bg, item.get());
}

}  // namespace cinder

/*
 * Draws one tile of the build strip and reports taps on it to the panel that bound it. The panel
 * calls Bind on every refresh, which stores the slot and the panel and redraws every part, then
 * sets the outline through SetSelected. The click handler is attached once and reads the binding
 * at the moment of the tap, so a reused tile acts for its current item.
 */
#include "client/building/panel/build_item_slot_widget.h"

#include "base/format.h"
#include "base/text.h"
#include "client/building/panel/build_inventory_panel.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void BuildItemSlotWidget::Describe(TypeBuilder<BuildItemSlotWidget>& type) {
    type.Field("bgImage", &BuildItemSlotWidget::bgImage);
    type.Field("iconImage", &BuildItemSlotWidget::iconImage);
    type.Field("amountText", &BuildItemSlotWidget::amountText);
    type.Field("nameText", &BuildItemSlotWidget::nameText);
    type.Field("selectedOutline", &BuildItemSlotWidget::selectedOutline);
}

void BuildItemSlotWidget::OnCreate() {
    // The search includes inactive children, so a button that is hidden at creation still gets its
    // handler.
    if (Button* button = Owner().FindInChildren<Button>(Include::Inactive))
        button->OnClick.Subscribe(*this, [this] { OnClick(); });
}

// A null slot blanks the tile: the icon turns transparent and the backing is hidden.
void BuildItemSlotWidget::Bind(SlotCanvas* slot, BuildInventoryPanel* owner, int32_t totalAmount) {
    _boundSlot = slot ? Ref<SlotCanvas>(*slot) : Ref<SlotCanvas>();
    _owner = owner ? Ref<BuildInventoryPanel>(*owner) : Ref<BuildInventoryPanel>();
    const ItemAsset item = slot ? slot->itemVizual : nullptr;
    if (slot && totalAmount < 0) totalAmount = slot->slotAmount;
    if (iconImage) {
        const Asset<Sprite> icon = item ? item->icon.Get() : nullptr;
        WeaponIconPixelGrid::SetSprite(iconImage.Get(), icon);
        // A missing icon is hidden through alpha 0, so the image object itself stays active.
        iconImage->SetColor(Color{1, 1, 1, icon ? 1.0f : 0.0f});
    }
    // Totals of 0 and 1 show no number; 2 shows as "x2".
    if (amountText) amountText->SetText(totalAmount < 2 ? std::string() : Format("x{0}", totalAmount));
    if (nameText) {
        // The item is captured by value, so the callback does not lean on Bind's locals. The raw
        // itemName is used when the display name is blank.
        LocalizedText::Show(*nameText, [item] {
            std::string name = ItemNaming::GetDisplayName(item);
            return IsBlank(name) && item ? item->itemName : name;
        });
    }
    if (bgImage) bgImage->Owner().SetActive(item != nullptr);
    // Without an InventoryUI the backing keeps its last colour.
    if (bgImage && item && InventoryUI::Instance)
        bgImage->SetColor(InventoryUI::GetRarityColor(item->itemInfo.itemRarity));
    // A reused tile could still carry the outline of its former item; the panel lights the right
    // one after binding them all.
    SetSelected(false);
}

void BuildItemSlotWidget::SetSelected(bool selected) {
    if (selectedOutline) selectedOutline->SetActive(selected);
}

void BuildItemSlotWidget::OnClick() {
    // A slot that is gone arrives as null, which BeginPlacement turns down.
    if (_owner) _owner->BeginPlacement(_boundSlot.Get());
}

}  // namespace cinder

/*
 * Paints one item onto a slot: its sprite, the rarity background and the name. OnCreate looks up
 * the parts that were not authored and paints an item that is already set, while Init swaps the
 * item and repaints. Both end in the same name and colour steps, and each step skips a part that
 * the slot lacks. The background painting is a free function that needs only an image and an item.
 */
#include "client/economy/barter/barter_slot.h"

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// The glow component is added at the first legendary item and from then on only switched on and
// off, so a reused background does not gather several. No item is painted as a common one.
void PaintRarityBackground(Image& background, const ItemScriptblObjectsOnline* item) {
    auto* glow = background.Owner().Get<UILegendaryGlow>();
    if (!item) {
        background.SetColor(InventoryUI::GetRarityColor(ItemRarity::Common));
        if (glow) glow->SetEnabled(false);
        return;
    }
    const ItemRarity rarity = item->itemInfo.itemRarity;
    if (rarity == ItemRarity::Legendary) {
        background.SetColor(colors::kWhite);
        (glow ? *glow : background.Owner().Add<UILegendaryGlow>()).SetEnabled(true);
        return;
    }
    background.SetColor(InventoryUI::GetRarityColor(rarity));
    if (glow) glow->SetEnabled(false);
}

void Barter_slot::Describe(TypeBuilder<Barter_slot>& type) {
    type.Field("item", &Barter_slot::item);
    type.Field("iconGo", &Barter_slot::iconGo);
    type.Field("itemAmountText", &Barter_slot::itemAmountText);
    type.Field("lockOverlay", &Barter_slot::lockOverlay);
    type.Field("lockLevelText", &Barter_slot::lockLevelText);
    type.Field("selectedOutline", &Barter_slot::selectedOutline);
    type.Field("bg", &Barter_slot::bg);
    type.Field("nameText", &Barter_slot::nameText);
}

void Barter_slot::OnCreate() {
    FindParts();
    // Without an item the authored sprite stays, whereas Init with no item clears it.
    if (item) ShowIcon(item->icon.Get());
    if (Image* icon = IconImage()) {
        icon->SetImageType(ImageType::Simple);
        icon->SetPreserveAspect(true);
    }
    ShowName();
    SetColor();
}

// Fills only the references that are still empty, so authored ones win and a repeated call changes
// nothing already found.
void Barter_slot::FindParts() {
    if (!iconGo) {
        if (Object* found = Owner().Find("DragObgect/Icon")) iconGo = *found;
    }
    if (!itemAmountText) {
        if (Label* found = Owner().FindInChildren<Label>(Include::Inactive)) itemAmountText = *found;
    }
}

void Barter_slot::Init(ItemAsset so) {
    item = std::move(so);
    // The icon sits two levels down, under the part that the press lifts.
    if (!iconGo && Owner().ChildCount() > 0 && Owner().Child(0).ChildCount() > 0) FindParts();
    if (Image* icon = IconImage()) {
        // Resets any tint that the icon had for the previous item.
        icon->SetColor(colors::kWhite);
        // An empty sprite replaces the old picture when the slot is given no item.
        ShowIcon(item ? item->icon.Get() : Asset<Sprite>{});
        icon->SetImageType(ImageType::Simple);
        icon->SetPreserveAspect(true);
    }
    ShowName();
    SetColor();
}

void Barter_slot::SetSelected(bool selected) {
    SetShown(selectedOutline, selected);
}

void Barter_slot::SetColor() {
    if (!bg) {
        // The image found is kept in bg, so later calls skip the lookup.
        if (Image* own = Owner().Get<Image>()) bg = *own;
    }
    if (!bg) return;
    // The rarity paints it, not the theme.
    if (auto* binding = bg->Owner().Get<UIThemeBinding>()) binding->SetColorRole(UIThemeColor::Preserve);
    PaintRarityBackground(*bg, item.get());
}

// Changes the picture and resets its tint only. The item, the name and the background stay as they
// are.
void Barter_slot::SetIcon(Asset<Sprite> sprite) {
    Image* icon = IconImage();
    if (!icon) return;
    icon->SetColor(colors::kWhite);
    WeaponIconPixelGrid::SetSprite(icon, std::move(sprite));
}

void Barter_slot::ShowIcon(Asset<Sprite> sprite) {
    if (Image* icon = IconImage()) WeaponIconPixelGrid::SetSprite(icon, std::move(sprite));
}

void Barter_slot::ShowName() {
    if (!nameText) return;
    if (!item) return LocalizedText::Clear(*nameText);
    // The function holds its own copy of the item handle, so it does not read the slot's item when
    // it runs.
    LocalizedText::Show(*nameText, [offer = item] { return ItemNaming::GetDisplayName(offer); });
}

Image* Barter_slot::IconImage() const {
    return iconGo ? iconGo->Get<Image>() : nullptr;
}

}  // namespace cinder

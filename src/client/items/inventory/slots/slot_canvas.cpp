/*
 * Draws one item cell: the backing and its glow, the icon, the labels and the badges laid over
 * them. SetItem recolours the backing and refreshes the trade dimming, while icon, amount, upgrade
 * level and locks are set through their own methods. SetIcon reads the paint from bagContents, so
 * that field must be filled first. Overlays built from a template are created when first shown,
 * then kept, switched on and off, and moved behind their siblings in the child order so that they
 * draw on top.
 */
#include "client/items/inventory/slots/slot_canvas.h"

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/ui_legendary_glow.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/outlets/economy_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {

void SlotCanvas::Describe(TypeBuilder<SlotCanvas>& type) {
    type.Field("bg", &SlotCanvas::bg);
    type.Field("slot_armore", &SlotCanvas::slot_armore);
    type.Field("boxProgressBar", &SlotCanvas::boxProgressBar);
    type.Field("SlotShop", &SlotCanvas::SlotShop);
    type.Field("itemVizual", &SlotCanvas::itemVizual);
    type.Field("iconGo", &SlotCanvas::iconGo);
    type.Field("itemAmountText", &SlotCanvas::itemAmountText);
    type.Field("upgradeLevelText", &SlotCanvas::upgradeLevelText);
    type.Field("slotType", &SlotCanvas::slotType);
    type.Field("clothType", &SlotCanvas::clothType);
    type.Field("zamok", &SlotCanvas::zamok);
    type.Field("spriteLock", &SlotCanvas::spriteLock);
    type.Field("spriteBarter", &SlotCanvas::spriteBarter);
    type.Field("selectedOutline", &SlotCanvas::selectedOutline);
    type.Field("shopSelectedOutline", &SlotCanvas::shopSelectedOutline);
    type.Field("sortLockIcon", &SlotCanvas::sortLockIcon);
}

void SlotCanvas::OnCreate() {
    // The search includes inactive objects, so a handle that starts hidden is still found.
    dr_drop = Owner().FindInChildren<DragAndDropItem_Online>(Include::Inactive);
    SetSelected(false);
    SetUpgradeLevel(upgradeLevel);
}

void SlotCanvas::OnEnable() {
    if (slotType == SlotType::Sklad && SkladPages::Instance) SkladPages::Instance->RequestVisibilityRefresh();
    // The pin is looked up by slotId, so the id has to be set before the slot is enabled for the
    // badge to be right.
    if (slotType == SlotType::Inventory || slotType == SlotType::Sklad) {
        SetSortLocked(SortLocks::IsSortLocked(slotType, slotId));
    }
}

void SlotCanvas::SetItem(ItemAsset value) {
    // The same item again redraws nothing. Code that writes itemVizual directly has to call
    // OnItemChanged itself.
    if (value == itemVizual) return;
    itemVizual = std::move(value);
    OnItemChanged();
}

void SlotCanvas::OnItemChanged() {
    SetColor();
    RefreshTradeDim();
}

void SlotCanvas::SetColor() {
    if (!bg) bg = Owner().Get<Image>();
    if (!bg) return;
    auto* binding = bg->Owner().Get<UIThemeBinding>();
    auto* glow = bg->Owner().Get<UILegendaryGlow>();

    if (!itemVizual) {
        bg->SetColor(UIThemeCatalog::ColorFor(UIThemeColor::Border));
        if (binding) binding->SetColorRole(UIThemeColor::Border);
        if (glow) glow->SetEnabled(false);
        return;
    }
    const ItemRarity rarity = itemVizual->itemInfo.itemRarity;
    if (rarity == ItemRarity::Legendary) {
        // The glow writes its own colours into the vertices, so a legendary item gets plain white
        // here instead of a rarity colour. The component is added once and afterwards only enabled
        // or disabled.
        bg->SetColor(colors::kWhite);
        (glow ? *glow : bg->Owner().Add<UILegendaryGlow>()).SetEnabled(true);
    } else {
        bg->SetColor(InventoryUI::GetRarityColor(rarity));
        if (glow) glow->SetEnabled(false);
    }
    // A filled slot gives up the Border role that an empty one sets, since its colour now comes
    // from the item and not from the theme.
    if (binding) binding->SetColorRole(UIThemeColor::Preserve);
}

void SlotCanvas::RefreshTradeDim() {
    // Only the player's own inventory and warehouse cells can dim; the cells of the trade itself,
    // on either side, are left out.
    const bool trading = Service<EconomyOutlet>().IsTradeEditing() && !isTradeSlot && !isPartnerSlot &&
                         (slotType == SlotType::Inventory || slotType == SlotType::Sklad);
    SetTradeDimmed(trading && !InventoryUI::IsTradeableItem(this));
}

void SlotCanvas::SetTradeDimmed(bool dim) {
    // With no overlay yet and nothing to dim, none is created, so slots that never dim carry no
    // extra object.
    if (!_tradeDimGo && !dim) return;
    ShowOnTop(MakeOverlay(_tradeDimGo, "SlotTradeDim"), dim);
}

void SlotCanvas::SetSortLocked(bool locked) {
    // An icon wired into the slot takes the place of the template badge, which is then never
    // created.
    if (sortLockIcon) return sortLockIcon->SetActive(locked);
    if (!_sortLockBadge && !locked) return;
    ShowOnTop(MakeOverlay(_sortLockBadge, "SlotSortLock"), locked);
}

void SlotCanvas::SetSelected(bool selected) {
    if (shopSelectedOutline) {
        // The shop outline has priority, and the ordinary one is hidden so that both never show
        // together.
        shopSelectedOutline->SetActive(selected);
        SetShown(selectedOutline, false);
    } else if (selectedOutline) {
        selectedOutline->SetActive(selected);
    }
}

void SlotCanvas::SetUpgradeLevel(int32_t level) {
    upgradeLevel = std::max(0, level);
    if (upgradeLevelText) upgradeLevelText->SetText(upgradeLevel >= 1 ? fmt::format("+{}", upgradeLevel) : "");
}

void SlotCanvas::SetIcon(Asset<Sprite> icon) {
    Image* image = IconImage();
    if (!image) return;
    // ClearPreviewSlot leaves the icon fully transparent, so the white has to be restored before a
    // new sprite can be seen.
    image->SetColor(colors::kWhite);
    EquipmentPaintVisuals::Apply(image, EquipmentPaint::GetId(bagContents));
    WeaponIconPixelGrid::SetSprite(image, std::move(icon));
}

void SlotCanvas::SetZamok(bool show, bool isBarter) {
    if (!zamok) return;
    zamok->SetActive(show);
    if (!show) return;
    // If the sprite for the wanted kind is not set, the badge keeps the one it already has.
    if (auto* badge = zamok->Get<Image>()) {
        if (isBarter && spriteBarter) {
            badge->SetSprite(spriteBarter);
        } else if (!isBarter && spriteLock) {
            badge->SetSprite(spriteLock);
        }
    }
}

void SlotCanvas::SetLockOverlay(bool show, std::string_view text) {
    // Hiding a lock that was never made creates nothing and ends at the check below. If only the
    // label is missing, MakeOverlay returns the existing overlay and just the label is looked up.
    if (show && (!lockOverlay || !lockText)) {
        Object& overlay = MakeOverlay(lockOverlay, "SlotReputationLock");
        lockText = overlay.FindInChildren<Label>(Include::Inactive);
    }
    if (!lockOverlay) return;
    lockOverlay->SetActive(show);
    if (!show) return;
    // An empty text means the label is left alone, which lets SetLockLevel show the lock first and
    // bind its own text afterwards.
    if (lockText && !text.empty() && lockText->Text() != text) lockText->SetText(text);
    // The overlay is moved only when it is not last already: with five children, index 4 needs no
    // move.
    if (lockOverlay->SiblingIndex() != Owner().ChildCount() - 1) lockOverlay->SetAsLastSibling();
}

void SlotCanvas::SetLockLevel(bool show, int32_t level) {
    // This has to come first, because it is what creates the overlay and finds lockText.
    SetLockOverlay(show, {});
    if (!show || !lockText) return;
    if (level > 0) {
        LocalizedText::Bind(*lockText, "common.level_short").SetArgs(level);
    } else {
        LocalizedText::Clear(*lockText);
    }
}

Image* SlotCanvas::IconImage() const {
    return iconGo ? iconGo->Get<Image>() : nullptr;
}

void SlotCanvas::SetAmountText(std::string_view text) {
    if (itemAmountText) itemAmountText->SetText(text);
}

Object& SlotCanvas::MakeOverlay(Ref<Object>& overlay, std::string_view key) {
    if (!overlay) overlay = UiPrefabLibrary::Create(key, &Owner());
    return *overlay;
}

void SlotCanvas::ShowOnTop(Object& overlay, bool show) {
    overlay.SetActive(show);
    if (show) overlay.SetAsLastSibling();
}

}  // namespace cinder

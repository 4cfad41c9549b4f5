// The selected slot, the item card beside the lists and the buttons that apply to the item where it lies.

#include "base/log.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/item_card_buttons.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

/// "3/10": how many of the stack the panel's slider takes.
void ShowSliderValue(Label* value, const Slider* slider) {
    if (value && slider) value->SetText(fmt::format("{}/{}", slider->Value(), slider->Max()));
}

// The key carries the number of the enum value, so a rarity with value 2 reads
// "inventory.rarity.2"; renumbering the enum would shift the texts.
std::string RarityKey(const ItemDef& def) {
    return fmt::format("inventory.rarity.{}", static_cast<int>(def.itemRarity));
}

}  // namespace

// Keeps one selection across the lists, the storage panel and the recycle panel: choosing a slot
// drops the highlight in both panels. Null only drops the slot's own selection and leaves the
// panels' alone, along with `_bpSelActive`.
void InventoryUI::SetSelectedSlot(SlotCanvas* newSlot) {
    if (newSlot) {
        _bpSelActive = false;
        if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) panel->ClearSelectionHighlight();
        if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->ClearSelectionHighlight();
    }
    // The old slot is unmarked before the new one is marked, so pressing the same slot again
    // leaves it marked.
    if (slot) slot->SetSelected(false);
    slot = newSlot;
    // Has to come after `_bpSelActive` and `slot` are set, as the button's caption is worked out
    // from both.
    RefreshSortLockButtonText();
    if (newSlot) {
        newSlot->SetSelected(true);
        Service<EconomyOutlet>().OnAuctionInventorySlotClicked(newSlot->slotType, newSlot->slotId);
    }
}

void InventoryUI::ClearSelectedSlotAndInfo() {
    SetSelectedSlot(nullptr);
    CloseTransientItemPanels();
    ResetSelectedItemView();
}

// The two cards are opposites, so exactly one of them is asked to show.
void InventoryUI::SetItemCardVisible(bool selected) {
    SetShown(selectedItemCard, selected);
    SetShown(emptyItemCard, !selected);
}

void InventoryUI::CloseTransientItemPanels() {
    Service<EconomyOutlet>().HideShopCount();
    SetShown(panelDeleteItem, false);
    SetShown(panelDivideItem, false);
}

// Brings the card to its blank state, from which UpdatePointerDown shows only what the new item
// needs. A new action button has to join this list, or it could stay visible from the item before.
void InventoryUI::ResetSelectedItemView() {
    SetItemCardVisible(false);
    for (const Ref<Object>* button :
         {&buttonKypitItem, &buttonProdatItem, &buttonSniat, &buttonNadet, &buttonIspolzovat, &buttonDeletItem,
          &buttonDivideItem, &buttonDischargeItem, &buttonZariditItem, &buttonUpgradeItem, &buttonCompanionConfigure,
          &button_vzat, &button_pologit}) {
        SetShown(*button, false);
    }
    if (discriptionItem) discriptionItem->Owner().SetActive(false);
    if (image_predmet) {
        // The paint is taken off along with the picture, or the placeholder would be drawn in the
        // last item's paint.
        EquipmentPaintVisuals::Apply(image_predmet.Get(), 0);
        image_predmet->SetSprite(MenuGameOnline::Instance ? MenuGameOnline::Instance->ui_mask : nullptr);
    }
    if (name_predmet) LocalizedText::Bind(*name_predmet, "inventory.select_item");
}

// The caption and the emphasis concern the equip button alone, so they are left as they are when
// it is hidden.
void InventoryUI::ShowUseAndEquipButtons(const ItemDef& item, bool use, bool equip) {
    SetShown(buttonIspolzovat, use);
    SetShown(buttonNadet, equip);
    if (!equip) return;
    if (Label* caption = buttonNadet->FindInChildren<Label>(Include::Inactive)) {
        Service<UiAuthoring>().BindCaption(*caption, ItemCardButtons::EquipCaptionKey(item));
    }
    // One action leads the card: using the item, when it can be, before putting it on or in a quick slot.
    if (auto* button = buttonNadet->Get<Button>()) MarkLeading(*button, !use);
}

// A locked warehouse slot is never selected: the old selection is dropped and the player is told.
// Any other slot is selected first, then the card is reset and filled again from the slot's item.
void InventoryUI::UpdatePointerDown(SlotCanvas* pressed) {
    if (IsLockedWarehouseSlot(pressed)) {
        ClearSelectedSlotAndInfo();
        return NotifyLockedWarehouseSlot(pressed);
    }
    SetSelectedSlot(pressed);
    // Reset before the checks below, so that pressing an empty slot leaves it selected with a
    // blank card and not with the last item's buttons.
    ResetSelectedItemView();
    if (!pressed) return Log::Info("slot == null");
    if (!pressed->item()) return Log::Info("slot.item == null");

    if (Image* icon = pressed->IconImage()) icon->SetColor(colors::kWhite);
    const ItemDef& def = pressed->item()->itemInfo;
    SetItemCardVisible(true);
    if (discriptionItem) discriptionItem->Owner().SetActive(true);

    // Gathers what the choice of buttons depends on, from the slot, the shop, the warehouse, the
    // build grid and the weapon in hand. ItemCardButtons::For decides from this alone with the
    // item, and the lines after it only carry out the answer.
    const ItemCardContext context{
        .isEquipmentSlot = pressed->slot_armore,
        .isShopSlot = pressed->SlotShop,
        .shopOpen = Service<EconomyOutlet>().IsShopOpen(),
        .warehouseOpen = IsSkladOpen(),
        .slotType = pressed->slotType,
        .amount = pressed->slotAmount,
        .upgradeLevel = pressed->upgradeLevel,
        .loadedRounds = pressed->slotFmmunitionSafety,
        .bagIsOwn = pressed->bagIsOwn,
        .canPlace = Service<BuildingOutlet>().HasBuildGrid(),
        .weaponInHandAmmo = WeaponInHandAmmoNames(),
    };
    const ItemCardButtons shown = ItemCardButtons::For(def, pressed->item()->itemName, context);
    ShowUseAndEquipButtons(def, shown.use, shown.equip);
    SetShown(buttonSniat, shown.unequip);
    SetShown(buttonProdatItem, shown.sell);
    SetShown(buttonKypitItem, shown.buy);
    SetShown(buttonDeletItem, shown.remove);
    SetShown(buttonDivideItem, shown.split);
    SetShown(buttonDischargeItem, shown.unload);
    SetShown(buttonZariditItem, shown.load);
    SetShown(buttonUpgradeItem, shown.upgrade);
    SetShown(buttonCompanionConfigure, shown.companionSettings);
    SetShown(button_vzat, shown.take);
    SetShown(button_pologit, shown.put);

    // Serves both directions: a shop slot is prepared for buying, and one of the player's own
    // slots, while the shop is open, for selling.
    if (context.shopOpen || pressed->SlotShop) {
        Service<EconomyOutlet>().PrepareShopCount({.itemName = pressed->item()->itemName,
                                                   .amount = pressed->slotAmount,
                                                   .metadata = pressed->bagContents,
                                                   .buying = pressed->SlotShop});
    }
    // A count panel left open from the last item is filled again, or its slider would keep the old
    // stack's range. The value text reads the slider, so it is updated after FillCountPanel.
    if (panelDivideItem && panelDivideItem->IsActiveSelf()) {
        FillCountPanel(panelDivideItem.Get(), nameItemDivide.Get(), iconItemDivide.Get(), sliderDivide.Get(), *pressed);
        UpdateValueTextDivide();
    }
    if (panelDeleteItem && panelDeleteItem->IsActiveSelf()) {
        FillCountPanel(panelDeleteItem.Get(), nameItemDelete.Get(), iconItemDelete.Get(), sliderDelete.Get(), *pressed);
        UpdateValueTextDelet();
    }
    ShowCardText(*pressed);
}

// Returns a copy, empty when the list does not reach the weapon slot or nothing is held there.
std::vector<std::string> InventoryUI::WeaponInHandAmmoNames() const {
    if (std::ssize(slotsAmynitions) <= WeaponEquipSlotId) return {};
    const SlotCanvas* weapon = slotsAmynitions[WeaponEquipSlotId];
    return weapon->item() ? weapon->item()->itemInfo.ammoNames : std::vector<std::string>{};
}

// The slot must hold an item, which UpdatePointerDown has checked by then. The slider starts over
// at 1, so a stack of 10 opens as "1/10" and at least one piece is always taken.
void InventoryUI::FillCountPanel(Object* /*panel*/, Label* name, Image* icon, Slider* slider,
                                 const SlotCanvas& selected) {
    // The function holds its own copy of the item's data, so it does not rely on the slot still
    // holding the item when it is called later.
    if (name) LocalizedText::Show(*name, [def = selected.item()->itemInfo] { return ItemNaming::GetDisplayName(def); });
    if (icon) {
        WeaponIconPixelGrid::SetSprite(icon, selected.item()->icon.Get());
        EquipmentPaintVisuals::Apply(icon, EquipmentPaint::GetId(selected.bagContents));
    }
    if (slider) {
        slider->SetWholeNumbers(true);
        slider->SetRange(1, static_cast<float>(selected.slotAmount));
        slider->SetValue(1);
    }
}

void InventoryUI::ShowCardRarity(const ItemDef& def) {
    if (rarity_predmet) {
        LocalizedText::Bind(*rarity_predmet, RarityKey(def));
        // One rarity colour in two strengths: opaque for the text, and about a third for the
        // backing so that the picture stays readable on it.
        rarity_predmet->SetColor(GetRarityColor(def.itemRarity).WithAlpha(1));
    }
    if (image_predmet_backing) image_predmet_backing->SetColor(GetRarityColor(def.itemRarity).WithAlpha(0.34f));
}

void InventoryUI::ShowCardText(SlotCanvas& selected) {
    const ItemDef& def = selected.item()->itemInfo;
    if (name_predmet) LocalizedText::Show(*name_predmet, [def] { return ItemNaming::GetDisplayName(def); });
    ShowCardRarity(def);
    if (image_predmet) {
        const Image* shown = selected.IconImage();
        // The picture the slot shows now is preferred, since it can differ from the item's own
        // icon, which serves when the slot has no image.
        WeaponIconPixelGrid::SetSprite(image_predmet.Get(), shown ? shown->GetSprite() : selected.item()->icon.Get());
        EquipmentPaintVisuals::Apply(image_predmet.Get(), EquipmentPaint::GetId(selected.bagContents));
    }
    if (!discriptionItem) return;
    LocalizedText::Show(*discriptionItem,
                        [def, upgrade = selected.upgradeLevel, price = GetDisplayedPriceForSlot(&selected),
                         bag = selected.bagContents, amount = selected.slotAmount] {
                            std::string text = BuildItemStatsText(def, upgrade, price, bag);
                            // The stack line goes above the stats only for items that stack: 12 of
                            // at most 30 gets one, a single-piece item or a backpack does not.
                            if (def.maximumAmount > 1 && def.itemType != ItemTypeOnline::Backpack) {
                                text = L::T("inventory.compact.stack", amount, def.maximumAmount) + "\n" + text;
                            }
                            return text;
                        });
}

void InventoryUI::UpdateValueTextDivide() {
    ShowSliderValue(valueTextDivide.Get(), sliderDivide.Get());
}

void InventoryUI::UpdateValueTextDelet() {
    ShowSliderValue(valueTextDelete.Get(), sliderDelete.Get());
}

}  // namespace cinder

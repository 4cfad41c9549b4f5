// An entry inside a backpack or a storage that the player selected in their panel: its card in the inventory window,
// and the use, equip, take out, delete and split requests that act on it.

#include "base/log.h"
#include "base/text.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

// The two names are checked before the type, so such an item stays unusable even when its type is
// in the list below. The card uses this answer to show the use button, and TryBackpackUseSelected
// asks again before it sends anything.
bool InventoryUI::IsUsableFromBackpack(const ItemDef& info) {
    // Seeds and fireworks are planted, not used.
    if (EqualsIgnoreCase(info.itemName, "Семена") || EqualsIgnoreCase(info.itemName, "Фейерверк")) return false;
    using enum ItemTypeOnline;
    // A type missing from this list counts as unusable, so a new kind of consumable has to be
    // added here before it can be used from a bag or a storage.
    switch (info.itemType) {
        case Food:
        case Medicine:
        case Other:
        case ExperienceBook:
        case Energetic:
        case DefenseTicket:
        case ExperienceScroll:
        case CombatStim: return true;
        default: return false;
    }
}

// Slot type, slot id, index, upgrade and paint keep their old values here. They mean something
// only while _bpSelActive is true, so check that flag before reading them.
void InventoryUI::ClearBackpackSelection() {
    _bpSelActive = false;
    _bpSelIsStorage = false;
    _bpSelStorageId = -1;
    _bpSelItem.clear();
    _bpSelItemDef = nullptr;
    _bpSelAmount = 0;
}

// Without a selected entry this returns at once, which leaves the card of an ordinary selected
// slot untouched.
void InventoryUI::ClearBackpackItemActions() {
    if (!_bpSelActive) return;
    ClearBackpackSelection();
    CloseTransientItemPanels();
    ResetSelectedItemView();
}

// Fills the card from the item definition, since an entry has no SlotCanvas of its own to read
// from. Both text functions capture the definition by value, so they do not depend on the item
// reference after this call returns.
void InventoryUI::ShowEntryCard(const ItemAsset& item, int upgradeLevel, int paintColor) {
    const ItemDef& info = item->itemInfo;
    if (name_predmet) LocalizedText::Show(*name_predmet, [info] { return ItemNaming::GetDisplayName(info); });
    ShowCardRarity(info);
    if (image_predmet && item->icon) WeaponIconPixelGrid::SetSprite(image_predmet.Get(), item->icon.Get());
    EquipmentPaintVisuals::Apply(image_predmet.Get(), paintColor);
    SetItemCardVisible(true);
    if (!discriptionItem) return;
    discriptionItem->Owner().SetActive(true);
    LocalizedText::Show(*discriptionItem, [info, upgradeLevel] {
        return BuildItemStatsText(info, upgradeLevel, info.selling_price, {});
    });
}

// Selects an entry in place of an ordinary slot. The old slot, panels and card are reset before
// the item is checked, so a null item ends with nothing selected and an empty view.
void InventoryUI::ShowBackpackItemActions(SlotType bpSlotType, int bpSlotId, int contentIndex, const ItemAsset& item,
                                          int amount, int upgradeLevel, int paintColor) {
    // The slot is let go first because the delete and split panels look at the entry before the
    // slot. Keeping both would leave two candidates for one button.
    SetSelectedSlot(nullptr);
    CloseTransientItemPanels();
    ResetSelectedItemView();
    if (!item) return ClearBackpackSelection();

    _bpSelActive = true;
    // The entry is marked as a backpack's even if a storage entry was selected before.
    // ShowStorageItemActions sets its own values after this call, so the order of the two matters.
    _bpSelIsStorage = false;
    _bpSelStorageId = -1;
    _bpSelSlotType = bpSlotType;
    _bpSelSlotId = bpSlotId;
    _bpSelIndex = contentIndex;
    _bpSelItem = item->itemInfo.itemName;
    _bpSelAmount = amount;
    _bpSelUpgrade = upgradeLevel;
    _bpSelPaint = paintColor;
    _bpSelItemDef = item;
    ShowEntryCard(item, upgradeLevel, paintColor);

    // Taking works on an entry through TryBackpackWithdrawSelected. Putting reads the window's
    // selected slot, which was just cleared, so its button is hidden.
    if (CompositionUI::instance) {
        SetShown(button_vzat, true);
        SetShown(button_pologit, false);
    }
    const ClothTypeOnline cloth = item->itemInfo.clothType;
    SetShown(buttonDeletItem, true);
    // A split must leave at least one item behind: a stack of 2 can give 1 away, a stack of 1
    // nothing.
    SetShown(buttonDivideItem, amount > 1);
    // The equip test is a range over the enum's order, so a wearable cloth type has to be declared
    // between Head and Weapon to get the button.
    ShowUseAndEquipButtons(item->itemInfo, IsUsableFromBackpack(item->itemInfo),
                           cloth >= ClothTypeOnline::Head && cloth <= ClothTypeOnline::Weapon);
}

// Shares the card and buttons with backpack entries. The Inventory type and slot -1 only fill the
// parameters, because storage requests use the storage id and the index instead.
void InventoryUI::ShowStorageItemActions(int storageId, int slotIndex, const ItemAsset& item, int amount,
                                         int upgradeLevel, int paintColor) {
    ShowBackpackItemActions(SlotType::Inventory, -1, slotIndex, item, amount, upgradeLevel, paintColor);
    // A null item has cleared the selection in the call above, and it must not be turned into a
    // storage selection.
    if (!_bpSelActive) return;
    _bpSelIsStorage = true;
    _bpSelStorageId = storageId;
}

// Checks run from the item itself to the shared cooldown to the player's health, and the first
// that fails gives its notice and sends nothing. The cooldown starts locally, before the request
// goes out.
void InventoryUI::TryBackpackUseSelected() {
    if (!_bpSelActive || !_bpSelItemDef) return;
    const ItemDef& info = _bpSelItemDef->itemInfo;
    if (!IsUsableFromBackpack(info)) return Notify(NoticeText::Of("inventory.item_not_suitable"));
    if (isReloading) return Notify(NoticeText::Of("inventory.item_on_cooldown"));
    const auto& registry = PlayerClientRegistry::Instance;
    // Medicine at full health is refused here. Without a player registry the health is unknown, so
    // the check is skipped and the request goes on.
    if (info.itemType == ItemTypeOnline::Medicine && registry && registry->Healch() >= registry->MaxHealth()) {
        return Notify(NoticeText::Of("inventory.max_health"));
    }
    const auto playUseSound = [&] {
        if (info.itemType == ItemTypeOnline::Medicine) PlayConsumableClip(medicineUseClip);
        if (info.itemType == ItemTypeOnline::Food) PlayConsumableClip(foodUseClip);
    };
    // A storage entry has no inventory slot to look up, so the cell on the storage panel becomes
    // the cooldown's source. With no panel the source is null, and the cooldown still runs for the
    // other slots.
    if (_bpSelIsStorage) {
        const StoragePanelUI* panel = StoragePanelUI::Instance.Get();
        BeginConsumableCooldown(panel ? panel->GetSlotCanvas(_bpSelIndex) : nullptr);
        playUseSound();
        return SendStorageItemAction(StorageUse, 1, -1);
    }
    // The source here is the slot that carries the backpack, not the entry inside it, so the bag
    // itself shows the cooldown.
    ReloadSlot(_bpSelSlotType, _bpSelSlotId);
    playUseSound();
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendBackpackUseRequest(_bpSelSlotType, _bpSelSlotId, _bpSelIndex, _bpSelItem);
    }
}

// Prefers an empty slot of the right kind and falls back to the first filled one. With two
// matching slots, the first filled and the second empty, the second is returned; with both filled,
// the first. Slots marked as the cooldown's source are passed over, and null means no slot fits.
SlotCanvas* InventoryUI::FindBestEquipmentTargetForCloth(ClothTypeOnline cloth) {
    if (cloth == ClothTypeOnline::None) return nullptr;
    SlotCanvas* firstFound = nullptr;
    for (SlotCanvas* each : slotsAmynitions) {
        if (each->clothType != cloth || each->isReloadingThisSlot) continue;
        if (each->isEmpty) return each;
        if (!firstFound) firstFound = each;
    }
    return firstFound;
}

void InventoryUI::TryBackpackEquipSelected() {
    if (!_bpSelActive || !_bpSelItemDef) return;
    SlotCanvas* target = FindBestEquipmentTargetForCloth(_bpSelItemDef->itemInfo.clothType);
    if (!target) return;
    // The transport lock is checked before the paths part, so it holds for storage and backpack
    // entries alike.
    if (IsTransportSlotLockedLocal(target)) return NotifyTransportSlotLocked();
    if (_bpSelIsStorage) return SendStorageItemAction(StorageEquip, 1, target->slotId);
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendBackpackEquipRequest(_bpSelSlotType, _bpSelSlotId, _bpSelIndex, target->slotId, _bpSelItem);
    }
}

// The result says whether the press belonged to an entry, not whether anything was taken.
// CompositionUI::vzat_item moves the selected slot only on false.
bool InventoryUI::TryBackpackWithdrawSelected() {
    if (!_bpSelActive || _bpSelItem.empty()) return false;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // With no client the press still counts as handled, so the caller does not go on to an
    // ordinary slot.
    if (!client) return true;
    if (_bpSelIsStorage) {
        client->SendStorageWithdrawRequest(_bpSelStorageId, _bpSelIndex, _bpSelItem, _bpSelAmount);
    } else {
        client->SendBackpackWithdrawRequest(_bpSelSlotType, _bpSelSlotId, _bpSelIndex, _bpSelItem, _bpSelAmount, -1);
    }
    return true;
}

// Storage id, index and name come from the current selection, so call this only while a storage
// entry is selected. The equip slot matters for StorageEquip; the use, delete and split calls pass
// -1.
void InventoryUI::SendStorageItemAction(uint8_t action, int amount, int equipSlotId) {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendStorageItemActionRequest(_bpSelStorageId, _bpSelIndex, _bpSelItem, amount, action, equipSlotId);
    }
}

}  // namespace cinder

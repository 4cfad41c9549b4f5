// What the player's moves in the storage panel ask of the server: taking out, putting in, moving within, sorting,
// upgrading and pinning. The server's next contents show what came of each.

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/upgrade_price.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {

// Takes the cell's whole stack out, or swaps it with what the target slot holds. A null target
// means that no particular place was chosen. The cells are not touched here; they are redrawn when
// new contents arrive.
void StoragePanelUI::RequestWithdraw(CorpseSlotUI* slot, SlotCanvas* target) {
    // Gives -1 for null as well as for a slot outside the pool, so it may run before the null
    // check.
    const int index = IndexOf(slot);
    if (!slot || !slot->HasItem() || index < 0) return;
    SelectSlot(slot);
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;

    const int paint = EquipmentPaint::GetId(slot->BagContents());
    // True when the target inventory slot holds something that differs in item, upgrade level or
    // paint. The same sword at level 2 dropped on one at level 0 counts as different; two equal
    // stacks do not, and take the plain withdrawal below.
    const bool targetHoldsOther =
        target && target->slotType == SlotType::Inventory && !target->isEmpty && target->item() &&
        target->slotAmount >= 1 &&
        (target->item()->ItemKey() != slot->ItemId() || target->upgradeLevel != slot->UpgradeLevel() ||
         EquipmentPaint::GetId(target->bagContents) != paint);

    if (!_backpackMode) {
        if (_openedStorageId < 0) return;
        if (targetHoldsOther) {
            // A drop on another item swaps: that item goes into this slot, and the server sends this one back.
            return client->SendStorageDepositRequest(_openedStorageId, target->slotType, target->slotId,
                                                     target->item()->ItemKey(), target->slotAmount, index);
        }
        // The storage request carries no target slot, unlike the backpack one below, so where the
        // stack was dropped is not sent.
        return client->SendStorageWithdrawRequest(_openedStorageId, index, slot->ItemId(), slot->Amount());
    }
    // Equipment slots branch off first, since wearing an item has its own request and its own
    // checks.
    if (target && target->slotType == SlotType::Equipment) return RequestBackpackEquip(*slot, index, *target);
    // The slot in which the opened backpack itself lies. Without this test, dropping a stack there
    // would ask to put the backpack inside itself.
    const bool isOwnBackpack = target && target->slotType == _bpSlotType && target->slotId == _bpSlotId;
    if (targetHoldsOther && !isOwnBackpack) {
        return client->SendBackpackDepositRequest(_bpSlotType, _bpSlotId, target->slotType, target->slotId,
                                                  target->item()->ItemKey(), target->slotAmount, index);
    }
    // A drop on inventory slot 7 sends 7; with no target, or one of another kind, -1 is sent.
    const int toSlotId = target && target->slotType == SlotType::Inventory ? target->slotId : -1;
    client->SendBackpackWithdrawRequest(_bpSlotType, _bpSlotId, index, slot->ItemId(), slot->Amount(), toSlotId);
}

// Asks to wear an item straight from the bag. An unknown item, one that RefusesForQuickSlot turns
// down, or one whose clothType differs from the slot's ends here without a request.
void StoragePanelUI::RequestBackpackEquip(const CorpseSlotUI& slot, int contentIndex, const SlotCanvas& target) {
    const ItemAsset item = FindItem(slot.ItemId());
    if (!item || InventoryUI::RefusesForQuickSlot(&target, &item->itemInfo)) return;
    if (item->itemInfo.clothType != target.clothType) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendBackpackEquipRequest(_bpSlotType, _bpSlotId, contentIndex, target.slotId, slot.ItemId());
    }
}

// Offers the whole stack of an inventory slot to the opened container, with toSlotIndex passed on
// as given. An empty slot sends nothing.
void StoragePanelUI::OnDropFromInventory(SlotCanvas* invSlot, int toSlotIndex) {
    if (!invSlot || !invSlot->item() || invSlot->slotAmount <= 0) return;
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    const std::string& key = invSlot->item()->ItemKey();
    if (_backpackMode) {
        // The backpack is not put into itself.
        if (invSlot->slotType == _bpSlotType && invSlot->slotId == _bpSlotId) return;
        return client->SendBackpackDepositRequest(_bpSlotType, _bpSlotId, invSlot->slotType, invSlot->slotId, key,
                                                  invSlot->slotAmount, toSlotIndex);
    }
    if (_openedStorageId >= 0) {
        client->SendStorageDepositRequest(_openedStorageId, invSlot->slotType, invSlot->slotId, key,
                                          invSlot->slotAmount, toSlotIndex);
    }
}

void StoragePanelUI::HandleTakeAllClicked() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    SelectSlot(nullptr);
    if (_backpackMode) {
        // Index -1 with amount 0 names no single cell, which is how the whole container is asked
        // for. The last -1 is the target slot, none here, as in RequestWithdraw.
        if (_bpSlotId >= 0) client->SendBackpackWithdrawRequest(_bpSlotType, _bpSlotId, -1, "", 0, -1);
    } else if (_openedStorageId >= 0) {
        client->SendStorageWithdrawRequest(_openedStorageId, -1, "", 0);
    }
}

void StoragePanelUI::HandlePutAllClicked() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (_backpackMode || _openedStorageId < 0 || !client) return;
    SelectSlot(nullptr);
    // The inventory slots locked against sorting go along with the request, so that the server
    // knows which they are.
    client->SendStorageDepositAllRequest(_openedStorageId, SortLocks::GetSortLockedInventorySlots());
}

void StoragePanelUI::HandleSlotMovedWithin(CorpseSlotUI& from, CorpseSlotUI& to) {
    const int fromIndex = IndexOf(&from);
    const int toIndex = IndexOf(&to);
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // Covers a slot outside the pool, whose index is -1, and a stack dropped back on its own cell.
    if (fromIndex < 0 || toIndex < 0 || fromIndex == toIndex || !client) return;
    if (_backpackMode) return client->SendBackpackMoveRequest(_bpSlotType, _bpSlotId, fromIndex, toIndex);
    if (_openedStorageId >= 0) client->SendStorageMoveRequest(_openedStorageId, fromIndex, toIndex);
}

void StoragePanelUI::SortStorage() {
    // Needs no test for the backpack mode, because OpenBackpack sets the storage id to -1.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get(); client && _openedStorageId >= 0) {
        client->SendStorageSortRequest(_openedStorageId);
    }
}

// Tests the level and the gold before asking, so that the player gets a reason at once. The level
// shown does not change here; HandleUpgradeResponse sets it when the server agrees.
void StoragePanelUI::UpgradeStorage() {
    if (_openedStorageId < 0) return;
    // Tested before the gold, since the highest level has no next price to compare with.
    if (_level > StorageMaxLevel - 1) return Notify(NoticeText::Of("storage.max_level"));
    if (IsShortOfGold(GetUpgradeCost(_level))) return Notify(NoticeText::Of("common.not_enough_gold_upgrade"));
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendStorageUpgradeRequest(_openedStorageId);
}

// Pins are the server's: the badge changes with the next contents, and only a request that left says so.
bool StoragePanelUI::TryToggleSelectedPin() {
    const int index = IndexOf(_selectedSlot);
    // False tells the caller that no storage cell is selected here; once one is, the result is
    // true even if no connection lets the request out.
    if (!IsVisible() || _backpackMode || !_selectedSlot || _openedStorageId < 0 || index < 0) return false;
    const bool wasPinned = _pinned.contains(index);
    // Read and reset by HandleContents: the contents that bring the new pin would otherwise drop
    // the selection.
    _reselectAfterPin = true;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return true;
    // Sends the wanted state, not a toggle: if cell 5 is in _pinned, false is sent for it. The set
    // itself stays as it was until the next contents.
    client->SendStoragePinSlot(_openedStorageId, index, !wasPinned);
    Notify(NoticeText::Of(wasPinned ? "inventory.sort_lock_off" : "inventory.sort_lock_on"));
    return true;
}

}  // namespace cinder

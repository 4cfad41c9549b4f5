// How much of an item the player has, the local changes of the lists ahead of the server, sorting, and the pins that
// keep chosen slots where they are.

#include "base/log.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/sklad_pages.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {
namespace {

// A null slot and a slot without an item both give false, so callers can pass entries unchecked.
// `isEmpty` is not looked at: a slot marked empty that still keeps its last item matches too,
// which is why CanAddItem tests the flag as well.
bool Holds(const SlotCanvas* slot, std::string_view name) {
    return slot && slot->item() && slot->item()->itemInfo.itemName == name;
}

// The null asset is still returned after logging, so each caller has to stop on it itself.
ItemAsset FindOrLog(std::string_view name) {
    ItemAsset asset = FindItem(name);
    if (!asset) Log::Info("[Items] Предмета не обнаружено: {}", name);
    return asset;
}

}  // namespace

// Adds up all stacks of the name, so stacks of 30 and 12 give 42. What lies inside backpacks is
// not part of it; GetItemCountInBackpacks counts that, and callers add the two. A type without a
// list gives 0.
int InventoryUI::GetItemCountInventory(SlotType type, std::string_view name) {
    const auto* slots = GetSlotListByType(type);
    int count = 0;
    if (slots) {
        for (const SlotCanvas* each : *slots) {
            if (Holds(each, name)) count += each->slotAmount;
        }
    }
    return count;
}

// The contents of a backpack exist only as the `bagContents` text of its slot, so they are parsed
// anew on every call. The backpack itself is not counted, only the cells inside it.
int InventoryUI::GetItemCountInBackpacks(SlotType type, std::string_view name) {
    const auto* slots = GetSlotListByType(type);
    if (!slots) return 0;
    int count = 0;
    for (const SlotCanvas* each : *slots) {
        if (!each->item() || each->item()->itemInfo.itemType != ItemTypeOnline::Backpack || each->bagContents.empty()) {
            continue;
        }
        for (const BackpackCell& cell : ParseBackpackCells(each->bagContents)) {
            if (cell.itemName == name) count += cell.amount;
        }
    }
    return count;
}

// Loose stacks of the equipment slots are left out; from there only the contents of worn backpacks
// count. With 30 loose, 20 in a carried backpack and 10 in a worn one the result is 60. An empty
// name is turned away first, since it would otherwise match any cell with an empty `itemName`.
int InventoryUI::GetCarriedAmmoCount(std::string_view ammoName) {
    if (ammoName.empty()) return 0;
    return GetItemCountInventory(SlotType::Inventory, ammoName) +
           GetItemCountInBackpacks(SlotType::Inventory, ammoName) +
           GetItemCountInBackpacks(SlotType::Equipment, ammoName);
}

// Differs from GetItemCountInventory only in passing over slots with a bag payload. An empty
// backpack therefore still counts as a material, while a filled one adds just its contents,
// through GetItemCountInBackpacks.
int InventoryUI::GetCraftCountInSlots(SlotType type, std::string_view name) {
    const auto* slots = GetSlotListByType(type);
    int count = 0;
    if (slots) {
        for (const SlotCanvas* each : *slots) {
            // A filled backpack is never offered as a material itself.
            if (Holds(each, name) && !HasBagPayload(each)) count += each->slotAmount;
        }
    }
    return count;
}

// The slot and backpack parts are counted live, but the storage part comes from the totals last
// applied, so it can lag behind until the next ApplyStorageCraftTotals.
int InventoryUI::GetCraftItemCount(std::string_view name) {
    return GetCraftCountInSlots(SlotType::Inventory, name) + GetCraftCountInSlots(SlotType::Sklad, name) +
           GetItemCountInBackpacks(SlotType::Inventory, name) + GetItemCountInBackpacks(SlotType::Sklad, name) +
           GetItemCountInBackpacks(SlotType::Equipment, name) + GetStorageCraftCount(name);
}

// Looks up with `find`, not `operator[]`, so asking for an unknown name does not add an entry of
// zero.
int InventoryUI::GetStorageCraftCount(std::string_view name) {
    if (name.empty()) return 0;
    const auto found = _storageCraftTotals.find(name);
    return found == _storageCraftTotals.end() ? 0 : found->second;
}

void InventoryUI::ApplyStorageCraftTotals(const StorageCraftTotalsMsg& totals) {
    // Cleared before the check below, so that a reply without totals leaves nothing of the
    // previous ones to craft from.
    _storageCraftTotals.clear();
    if (!totals.available || !totals.totals) return;
    for (const StorageSlot& entry : *totals.totals) {
        // Added up, not assigned, because a name may come in several entries: 5 and 7 of one item
        // make 12. Entries without a name or with less than one piece are passed over.
        if (entry.amount >= 1 && !entry.item.empty()) _storageCraftTotals[entry.item] += entry.amount;
    }
}

// Asking changes no totals; the old ones stay in use until ApplyStorageCraftTotals replaces them.
// Without a connection nothing is sent.
void InventoryUI::RequestStorageCraftTotals() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendStorageCraftTotalsRequest();
}

// Only asks, and changes no slot. The first pass uses up the room in stacks of the same item, the
// second turns to empty slots. For 12 pieces with a maximum of 30 and one stack of 25, the stack
// takes 5 and an empty slot has to settle the other 7.
bool InventoryUI::CanAddItem(std::string_view name, int amount) {
    int remaining = amount;
    for (const SlotCanvas* each : slots_inventory) {
        if (each->isEmpty || !Holds(each, name)) continue;
        const int room = each->item()->itemInfo.maximumAmount - each->slotAmount;
        // A stack above its maximum has negative room, and subtracting that would raise
        // `remaining`, hence the test.
        if (room > 0) remaining -= std::min(room, remaining);
        if (remaining < 1) return true;
    }
    for (const SlotCanvas* each : slots_inventory) {
        if (!each->isEmpty) continue;
        // An empty slot takes any amount; one that still knows its last item takes a stack of it.
        remaining = each->item() ? remaining - std::min(each->item()->itemInfo.maximumAmount, remaining) : 0;
        if (remaining < 1) return true;
    }
    return false;
}

// Keeps the number and its caption in step. The callers here put the item in before this, so
// ApplyItemZamok runs on the slot in its new state.
void InventoryUI::SetSlotAmount(SlotCanvas& target, int amount) {
    target.slotAmount = amount;
    target.SetAmountText(std::to_string(amount));
    ApplyItemZamok(&target);
}

// Tops up unfinished stacks first and only then opens empty slots, so no new stack starts while an
// old one has room. With a maximum of 30, a stack of 25 and 40 to add, the stack takes 5 and two
// empty slots get 30 and 5. Whatever finds no slot is not placed.
void InventoryUI::AddItem(SlotType type, std::string_view name, int amount, int /*loadedCartridges*/) {
    const ItemAsset asset = FindOrLog(name);
    auto* slots = GetSlotListByType(type);
    if (!asset || !slots) return;
    const int maximum = asset->itemInfo.maximumAmount;
    int remaining = amount;
    for (SlotCanvas* each : *slots) {
        if (remaining < 1) return;
        // Compares the asset, not the name. The amount test keeps `added` above zero, since a full
        // stack would give 0 and an overfull one a negative number.
        if (each->item() != asset || each->slotAmount >= maximum) continue;
        const int added = std::min(maximum - each->slotAmount, remaining);
        SetSlotAmount(*each, each->slotAmount + added);
        remaining -= added;
    }
    for (SlotCanvas* each : *slots) {
        if (remaining < 1) return;
        if (!each->isEmpty) continue;
        const int added = std::min(maximum, remaining);
        each->SetItem(asset);
        each->isEmpty = false;
        each->SetIcon(asset->icon.Get());
        SetSlotAmount(*each, added);
        remaining -= added;
    }
}

// Replaces what the slot shows instead of adding to it: `amount` becomes the whole stack and is
// not cut to the item's maximum. `slotId` is used as the index into the list, so one outside it
// changes nothing.
void InventoryUI::AddItemId(SlotType type, int slotId, std::string_view name, int amount, int /*loadedCartridges*/) {
    const ItemAsset asset = FindOrLog(name);
    auto* slots = GetSlotListByType(type);
    if (!asset || !slots || slotId < 0 || slotId >= std::ssize(*slots)) return;
    SlotCanvas& target = *(*slots)[slotId];
    target.SetItem(asset);
    target.isEmpty = false;
    target.SetIcon(asset->icon.Get());
    SetSlotAmount(target, amount);
}

// Takes from the front of the list until the amount is met. Removing 15 from stacks of 10 and 20
// clears the first and leaves 15 in the second. If there is less than asked, all of it goes and
// the rest is ignored. Shop slots are spared, as they hold goods on offer.
void InventoryUI::RemoveItems(SlotType type, std::string_view name, int amount) {
    auto* slots = GetSlotListByType(type);
    if (!slots) return;
    int remaining = amount;
    for (SlotCanvas* each : *slots) {
        if (remaining < 1) return;
        if (!Holds(each, name) || each->SlotShop) continue;
        // Strictly greater, so a stack that matches the rest exactly is cleared below and does not
        // stay behind as an item with amount 0.
        if (each->slotAmount > remaining) {
            each->slotAmount -= remaining;
            each->SetAmountText(std::to_string(each->slotAmount));
            return;
        }
        remaining -= each->slotAmount;
        ClearSlot(each);
    }
}

// --- Sorting and pins ---

void InventoryUI::SendSortRequest(bool isInventory) {
    // Sorting can move a backpack to another slot, so one that is open from this list is closed
    // before the request goes out.
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get()) {
        panel->CloseBackpackIfIn(isInventory ? SlotType::Inventory : SlotType::Sklad);
    }
    // The inventory is sent with these values unchanged, and so is the warehouse when there is no
    // SkladPages.
    InventorySortRequest request{.isInventory = isInventory, .sortMode = 0, .startSlot = -1, .endSlot = -1};
    if (const SkladPages* pages = SkladPages::Instance.Get(); pages && !isInventory) {
        // Only the shown shelf.
        request.sortMode = pages->CurrentSortMode();
        request.startSlot = pages->PageStartSlot();
        request.endSlot = pages->PageEndSlot();
    }
    if (const auto* pins = SortLocks::GetSortLockSet(isInventory ? SlotType::Inventory : SlotType::Sklad);
        pins && !pins->empty()) {
        request.lockedSlots = std::vector<int32_t>(pins->begin(), pins->end());
    }
    Send(MessageId::InventorySortRequest, request);
}

// The storage panel is asked first, because a cell selected in it takes precedence over `slot`.
// After that a selected slot of the player's own lists is needed, and `_bpSelActive` means that
// the selection lies elsewhere.
void InventoryUI::ToggleSortLockSelectedSlot() {
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get(); panel && panel->TryToggleSelectedPin()) return;
    if (!slot || _bpSelActive) return Notify(NoticeText::Of("inventory.sort_lock_select_slot"));
    std::set<int>* pins = SortLocks::GetSortLockSet(slot->slotType);
    // A null set marks a list whose slots cannot be pinned, as opposed to an empty set, which only
    // has no pins yet.
    if (!pins) return Notify(NoticeText::Of("inventory.sort_lock_only_inv_sklad"));
    // `erase` returns how many it removed: 1 means the slot was pinned and is now free, 0 means it
    // was not and gets its pin on the next line. One call both tests and unpins.
    const bool locked = !pins->erase(slot->slotId);
    if (locked) pins->insert(slot->slotId);
    SortLocks::Save(slot->slotType);
    slot->SetSortLocked(locked);
    RefreshSortLockButtonText();
    Notify(NoticeText::Of(locked ? "inventory.sort_lock_on" : "inventory.sort_lock_off"));
}

// A selection inside a backpack reads as not pinned here even if `slot` is still set, so the
// button never speaks for a slot that is not the active selection.
void InventoryUI::RefreshSortLockButtonText() {
    if (!sortLockButtonText) return;
    RefreshSortLockButtonLabel(slot && !_bpSelActive && SortLocks::IsSortLocked(slot->slotType, slot->slotId));
}

void InventoryUI::RefreshSortLockButtonLabel(bool locked) {
    if (sortLockButtonText) {
        LocalizedText::Bind(*sortLockButtonText,
                            locked ? "inventory.sort_lock_btn_unpin" : "inventory.sort_lock_btn_pin");
    }
}

}  // namespace cinder

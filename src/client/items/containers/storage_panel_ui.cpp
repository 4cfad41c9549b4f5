/*
 * Shows the contents of one container at a time, either a placed storage or a backpack from the
 * bag, in a single shared pool of slot widgets. Open and OpenBackpack record which container is
 * meant, reset the view and then ask the server; the contents handlers drop replies for any other
 * container and redraw the pool. The recorded mode, storage id and backpack slot therefore steer
 * every request and reply. A cell's position in the pool is its index on the server, so the pool's
 * order must not change. Taps and selection are passed on to the inventory window, which offers
 * the item's actions.
 */
#include "client/items/containers/storage_panel_ui.h"

#include <algorithm>
#include <cmath>

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/storage_client_registry.h"
#include "client/items/containers/storage_view.h"
#include "client/items/inventory/composition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/assets/asset_field.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/messages/items/backpack.h"
#include "shared/protocol/messages/items/storage.h"

namespace cinder {

// A level outside the range counts as the nearest valid one: -1 gives BaseSlots, and 2 gives
// BaseSlots + 2 * SlotsPerLevel.
int StoragePanelUI::SlotCountForLevel(int level) {
    return BaseSlots + SlotsPerLevel * std::clamp(level, 0, StorageMaxLevel);
}

// The inverse of SlotCountForLevel for a zero-based index. The last base slot, BaseSlots - 1,
// needs level 0; the next one already needs level 1, as does the rest of that group of
// SlotsPerLevel.
int StoragePanelUI::RequiredLevelForSlot(int slotIndex) {
    // Divided as double, because integer division would drop the fraction before ceil could round
    // it up.
    const double needed = std::ceil(static_cast<double>(slotIndex - (BaseSlots - 1)) / SlotsPerLevel);
    return std::clamp(static_cast<int>(needed), 0, StorageMaxLevel);
}

// The price of going from currentLevel to the next, or -1 when the table has none. The table is
// indexed by the level reached, so an upgrade from 0 to 1 costs UpgradeGoldCost[1].
int StoragePanelUI::GetUpgradeCost(int currentLevel) {
    if (currentLevel < 0 || currentLevel + 1 >= static_cast<int>(UpgradeGoldCost.size())) return -1;
    return UpgradeGoldCost[currentLevel + 1];
}

void StoragePanelUI::Describe(TypeBuilder<StoragePanelUI>& type) {
    type.Field("panelRoot", &StoragePanelUI::panelRoot);
    type.Field("slotsContainer", &StoragePanelUI::slotsContainer);
    type.Field("slotPrefab", &StoragePanelUI::slotPrefab);
    type.Field("takeAllButton", &StoragePanelUI::takeAllButton);
    type.Field("putAllButton", &StoragePanelUI::putAllButton);
    type.Field("sortButton", &StoragePanelUI::sortButton);
    type.Field("closeButton", &StoragePanelUI::closeButton);
    type.Field("upgradeButton", &StoragePanelUI::upgradeButton);
    type.Field("levelText", &StoragePanelUI::levelText);
    type.Field("upgradeInfoText", &StoragePanelUI::upgradeInfoText);
    type.Field("renameButton", &StoragePanelUI::renameButton);
}

void StoragePanelUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    EnsureSlotPool();
    // The panel starts hidden; Open and OpenBackpack show it through InventoryUI.
    PanelRoot().SetActive(false);
    // A placed storage belongs to its location: leaving it closes the panel, so nothing is taken or stored from afar.
    // A backpack is carried along in the bag.
    Scenes::OnActiveChanged().Subscribe(*this, [this] {
        if (IsVisible() && !_backpackMode) Close();
    });
}

void StoragePanelUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void StoragePanelUI::OnEnable() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnStorageContents, &StoragePanelUI::HandleContents);
        Listen(client->OnStorageActionResponse, &StoragePanelUI::HandleActionResponse);
        Listen(client->OnStorageUpgradeResponse, &StoragePanelUI::HandleUpgradeResponse);
        Listen(client->OnBackpackContents, &StoragePanelUI::HandleBackpackContents);
        Listen(client->OnBackpackActionResponse, &StoragePanelUI::HandleBackpackActionResponse);
    }
    EnsurePutAllButton();
    EnsureRenameButton();
    // Follows the two Ensure calls, so that buttons made by copying are bound along with the
    // authored ones.
    BindButtons();
}

void StoragePanelUI::OnDisable() {
    UnbindButtons();
}

// With no panelRoot set, the component's own object is the panel, so showing, hiding and IsVisible
// then act on that object.
Object& StoragePanelUI::PanelRoot() const {
    return panelRoot ? *panelRoot : Owner();
}

bool StoragePanelUI::IsVisible() const {
    return PanelRoot().IsActive();
}

void StoragePanelUI::Notify(const NoticeText& text) {
    Service<NotificationOutlet>().ShowNotification(text);
}

// The pool: the container's own slots first, then copies of the template, 24 in all, never fewer.
void StoragePanelUI::EnsureSlotPool() {
    Object& container = slotsContainer ? *slotsContainer : Owner();
    if (!slotPrefab) return;
    for (Object& child : container.Children()) {
        if (static_cast<int>(_slotPool.size()) >= VisibleSlotCount) break;
        CorpseSlotUI* slot = child.Get<CorpseSlotUI>();
        // A child that has just a SlotCanvas is made into a full slot instead of being passed
        // over.
        if (!slot && child.Get<SlotCanvas>()) slot = &child.Add<CorpseSlotUI>();
        // Slots already pooled are skipped, which lets the method run again before each redraw
        // without adding any twice.
        if (!slot || std::ranges::find(_slotPool, slot) != _slotPool.end()) continue;
        BindSlot(*slot);
        _slotPool.push_back(slot);
    }
    while (static_cast<int>(_slotPool.size()) < VisibleSlotCount) {
        Object& copy = slotPrefab->Instantiate(&container);
        // Named by the index it is about to take: with five slots pooled, the first copy is Slot5.
        copy.SetName(fmt::format("Slot{}", _slotPool.size()));
        CorpseSlotUI& slot = copy.GetOrAdd<CorpseSlotUI>();
        BindSlot(slot);
        // Stays hidden until a redraw decides whether its cell is in use.
        copy.SetActive(false);
        _slotPool.push_back(&slot);
    }
}

// Connects a slot's gestures to the panel. The handlers receive the slot and not its index, which
// they look up with IndexOf when needed.
void StoragePanelUI::BindSlot(CorpseSlotUI& slot) {
    slot.Bind([this](CorpseSlotUI& s) { HandleSlotTapped(s); }, [this](CorpseSlotUI& s) { HandleSlotDoubleTapped(s); },
              [this](CorpseSlotUI& s, SlotCanvas* target) { HandleSlotDroppedToInventory(s, target); },
              [this](CorpseSlotUI& from, CorpseSlotUI& to) { HandleSlotMovedWithin(from, to); });
    // A phone's taller buttons leave the last row below the edge of the list, and a finger has no wheel to bring it
    // up: there an upright drag scrolls the list, and one sideways still carries the stack.
    slot.ScrollParentOnVerticalDrag = Service<Platform>().isMobile;
    slot.ClearItem();
}

// The position in the pool, which is also the cell index in requests and in _pinned. Gives -1 for
// null and for a slot of another panel.
int StoragePanelUI::IndexOf(const CorpseSlotUI* slot) const {
    const auto found = std::ranges::find(_slotPool, slot);
    return slot && found != _slotPool.end() ? static_cast<int>(found - _slotPool.begin()) : -1;
}

// Keeps one slot highlighted at most. Null removes the selection, and selecting the same slot
// again changes nothing.
void StoragePanelUI::SelectSlot(CorpseSlotUI* slot) {
    if (slot && slot == _selectedSlot) return;
    if (_selectedSlot) _selectedSlot->SetSelected(false);
    _selectedSlot = slot;
    if (_selectedSlot) _selectedSlot->SetSelected(true);
}

void StoragePanelUI::ClearAllSlots() {
    EnsureSlotPool();
    for (CorpseSlotUI* slot : _slotPool) {
        slot->ClearItem();
        // Brings back cells that RenderBackpack hid for a smaller bag.
        slot->Owner().SetActive(true);
    }
    RefreshTakeAll();
}

// As in a corpse's loot: there is something to take exactly when a cell holds a stack.
void StoragePanelUI::RefreshTakeAll() {
    if (!takeAllButton) return;
    const bool anyStack = std::ranges::any_of(_slotPool, [](const CorpseSlotUI* slot) { return slot->HasItem(); });
    takeAllButton->SetInteractable(anyStack);
}

void StoragePanelUI::ShowEntry(CorpseSlotUI& slot, const StorageSlot& entry) {
    if (IsEmpty(entry)) return slot.ClearItem();
    slot.SetItem(entry.item, entry.amount, true, 0, EquipmentPaint::Metadata(entry.paintColor), entry.upgradeLevel);
}

// Shows an empty panel at once and fills it when the contents arrive. The mode and id are set
// before the refreshes, which read them, and before the request, whose answer is matched against
// them.
void StoragePanelUI::Open(int32_t storageId) {
    EnsureSlotPool();
    _backpackMode = false;
    _bpSlotId = -1;
    if (sortButton) sortButton->Owner().SetActive(true);
    EnsurePutAllButton();
    if (putAllButton) putAllButton->Owner().SetActive(true);

    _openedStorageId = storageId;
    // Until contents arrive, a refusal is taken as a failure to open, and HandleActionResponse
    // closes the panel.
    _contentsCame = false;
    SelectSlot(nullptr);
    ClearAllSlots();
    InventoryUI::ShowBeside(PanelRoot(), true);
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // Must be read before the inventory is opened below, after which it would no longer tell
    // whether the bag was open already.
    _bagOpenedWithIt = inventory && !inventory->IsOpen();
    if (inventory) inventory->EnsureInventoryOpen();

    _level = 0;
    StorageView* view = nullptr;
    if (StorageClientRegistry* registry = StorageClientRegistry::Instance.Get();
        registry && registry->TryGet(storageId, view)) {
        // The level comes from the placed view when the registry knows it; otherwise 0 stands
        // until a state update or an upgrade answer sets it.
        _level = std::max(view->Level, 0);
    }
    RefreshUpgradeUI();
    CloseRenameDialog();
    RefreshRenameButton();
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendStorageOpenRequest(storageId);
}

// Shows the backpack lying in the given slot of the bag. The storage id becomes -1, so storage
// replies still under way for a real id no longer match, and the storage's own buttons and texts
// are hidden.
void StoragePanelUI::OpenBackpack(SlotType slotType, int32_t slotId, int32_t slotCount) {
    EnsureSlotPool();
    _backpackMode = true;
    _openedStorageId = -1;
    if (putAllButton) putAllButton->Owner().SetActive(false);
    _bpSlotType = slotType;
    _bpSlotId = slotId;
    // Kept between 1 and the number of cells that can be shown: a count of 0 still shows one cell,
    // and 40 is cut to VisibleSlotCount.
    _bpSlotCount = std::clamp(slotCount, 1, VisibleSlotCount);
    SelectSlot(nullptr);
    InventoryUI::ShowBeside(PanelRoot(), true);
    // With no list yet, this draws the right number of empty cells while the server's answer is
    // awaited.
    RenderBackpack(nullptr);

    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->EnsureInventoryOpen();
    if (CompositionUI* warehouse = CompositionUI::instance.Get();
        warehouse && InventoryUI::Instance && InventoryUI::Instance->IsSkladOpen()) {
        warehouse->sclad_ex();
    }
    for (Button* hidden : {upgradeButton.Get(), sortButton.Get()}) {
        if (hidden) hidden->Owner().SetActive(false);
    }
    for (Label* hidden : {levelText.Get(), upgradeInfoText.Get()}) {
        if (hidden) hidden->Owner().SetActive(false);
    }
    CloseRenameDialog();
    RefreshRenameButton();
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBackpackOpenRequest(slotType, slotId);
}

// Forgets the container before emptying the cells. With the ids back at -1 and the mode off,
// contents that arrive late for it are ignored and do not bring the panel up again.
void StoragePanelUI::Close() {
    CloseRenameDialog();
    _backpackMode = false;
    _openedStorageId = -1;
    _bpSlotId = -1;
    SelectSlot(nullptr);
    ClearAllSlots();
    InventoryUI::ShowBeside(PanelRoot(), false);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->ClearBackpackItemActions();
}

// Compares the kind of slot and not its number, so a backpack open from any slot of that kind is
// closed.
void StoragePanelUI::CloseBackpackIfIn(SlotType slotType) {
    if (IsVisible() && _backpackMode && _bpSlotType == slotType) Close();
}

// Takes no storage id, so the caller must make sure that the level belongs to the opened storage.
// While the panel is hidden the level is just stored.
void StoragePanelUI::OnStorageStateUpdated(int level, bool /*accessPublic*/) {
    _level = std::max(level, 0);
    if (IsVisible()) RefreshUpgradeUI();
}

void StoragePanelUI::HandleContents(const StorageContentsMsg& msg) {
    if (msg.storageId != _openedStorageId) return;
    _contentsCame = true;
    if (!IsVisible()) InventoryUI::ShowBeside(PanelRoot(), true);
    // Each message carries the full set of pins, so the old set is dropped; a message without one
    // leaves no cell pinned.
    _pinned.clear();
    if (msg.pinnedSlots) _pinned.insert(msg.pinnedSlots->begin(), msg.pinnedSlots->end());
    const bool cellWasSelected = _selectedSlot != nullptr;
    int reselect = -1;
    // The index must be taken now, because RenderStorage removes the selection.
    if (_reselectAfterPin && _selectedSlot) reselect = IndexOf(_selectedSlot);
    // Serves one message: the contents that follow a pin keep the selected cell, later ones clear
    // it.
    _reselectAfterPin = false;

    // A lasting empty list, so that both branches below yield a reference and the received slots
    // are not copied.
    static const std::vector<StorageSlot> kNone;
    RenderStorage(msg.slots ? *msg.slots : kNone);
    const bool reselected = reselect >= 0 && reselect < static_cast<int>(_slotPool.size());
    if (reselected) SelectSlot(_slotPool[reselect]);
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    inventory->ClearBackpackItemActions();
    // The pin button follows the chest's cell that was selected: its new state when kept after a pin, else none.
    if (cellWasSelected) inventory->RefreshSortLockButtonLabel(IsSelectedPinned());
}

// The server's list decides how many slots are open; the level only names what the rest need.
void StoragePanelUI::RenderStorage(const std::vector<StorageSlot>& slots) {
    EnsureSlotPool();
    SelectSlot(nullptr);
    for (int index = 0; index < static_cast<int>(_slotPool.size()); ++index) {
        CorpseSlotUI& slot = *_slotPool[index];
        slot.Owner().SetActive(index < VisibleSlotCount);
        if (index < static_cast<int>(slots.size())) {
            ShowEntry(slot, slots[index]);
            slot.SetLocked(false);
        } else {
            // If the server lists 10 slots, cells from index 10 on are locked, each with the level
            // that its own index calls for.
            const int required = RequiredLevelForSlot(index);
            slot.ClearItem();
            slot.SetLocked(true, required, "storage.unlock_at");
        }
    }
    ApplyPinBadges();
    RefreshTakeAll();
}

void StoragePanelUI::HandleBackpackContents(const BackpackContentsMsg& msg) {
    // The mode, the kind of slot and its number must all match, so an answer for a bag opened
    // earlier does not fill this one.
    if (!_backpackMode || msg.slotType != _bpSlotType || msg.slotId != _bpSlotId) return;
    // The server's count replaces the one given to OpenBackpack, and the redraw uses it to decide
    // which cells are visible.
    _bpSlotCount = std::clamp(msg.slotCount, 1, VisibleSlotCount);
    if (!IsVisible()) InventoryUI::ShowBeside(PanelRoot(), true);
    RenderBackpack(msg.slots ? &*msg.slots : nullptr);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->ClearBackpackItemActions();
}

// Cells past the bag's count are hidden, not shown as locked as a storage's are. A null list, or
// one shorter than the count, leaves the remaining visible cells empty.
void StoragePanelUI::RenderBackpack(const std::vector<StorageSlot>* slots) {
    EnsureSlotPool();
    SelectSlot(nullptr);
    for (int index = 0; index < static_cast<int>(_slotPool.size()); ++index) {
        CorpseSlotUI& slot = *_slotPool[index];
        const bool active = index < _bpSlotCount;
        slot.Owner().SetActive(active);
        if (active && slots && index < static_cast<int>(slots->size()) && !IsEmpty((*slots)[index])) {
            slot.SetLocked(false);
            ShowEntry(slot, (*slots)[index]);
        } else {
            slot.ClearItem();
        }
    }
    ApplyPinBadges();
    RefreshTakeAll();
}

void StoragePanelUI::ApplyPinBadges() {
    for (int index = 0; index < static_cast<int>(_slotPool.size()); ++index) {
        if (SlotCanvas* canvas = _slotPool[index]->Slot()) {
            // The mode is tested as well, because _pinned may still hold the cells of the last
            // storage while a backpack is shown.
            canvas->SetSortLocked(!_backpackMode && _pinned.contains(index));
        }
    }
}

void StoragePanelUI::HandleActionResponse(const StorageActionResponseMsg& msg) {
    // Success needs nothing here, since the new contents show it.
    if (msg.storageId != _openedStorageId || msg.ok) return;
    if (!msg.error.empty()) Notify(msg.error);
    // A storage that will not open for him, as another's stash, shows nothing that he could use, nor does the bag
    // that opened only to go with it.
    if (_backpackMode || _contentsCame) return;
    const bool bagToo = _bagOpenedWithIt;
    Close();
    if (InventoryUI* inventory = InventoryUI::Instance.Get(); inventory && bagToo) {
        inventory->CloseInventoryForWorldAction();
    }
}

// Reports an error for the opened backpack and leaves the panel as it is; unlike a storage, a
// refused backpack does not close it.
void StoragePanelUI::HandleBackpackActionResponse(const BackpackActionResponseMsg& msg) {
    if (!_backpackMode || msg.slotType != _bpSlotType || msg.slotId != _bpSlotId) return;
    if (!msg.ok && !msg.error.empty()) Notify(msg.error);
}

void StoragePanelUI::HandleUpgradeResponse(const StorageUpgradeResponseMsg& msg) {
    if (msg.storageId == _openedStorageId && msg.ok) {
        // Set before the refresh, which works out the slot count and the next price from it.
        _level = msg.newLevel;
        RefreshUpgradeUI();
    }
    // Outside the test above, so the player sees the message on failure too, and when another
    // container has been opened meanwhile.
    if (!msg.message.empty()) Notify(msg.message);
}

void StoragePanelUI::HandleSlotTapped(CorpseSlotUI& slot) {
    SelectSlot(&slot);
    if (_backpackMode) return ShowBackpackSelection(&slot);
    ShowStorageSelection(slot);
    // After the selection, which deselects the inventory's slot and so resets the pin button for it.
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->RefreshSortLockButtonLabel(IsSelectedPinned());
}

void StoragePanelUI::ShowStorageSelection(CorpseSlotUI& slot) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    const ItemAsset item = slot.HasItem() ? FindItem(slot.ItemId()) : nullptr;
    const int index = IndexOf(&slot);
    if (item && index >= 0 && _openedStorageId >= 0) {
        return inventory->ShowStorageItemActions(_openedStorageId, index, item, slot.Amount(), slot.UpgradeLevel(),
                                                 EquipmentPaint::GetId(slot.BagContents()));
    }
    // An empty cell or an item that the lookup does not know passes no item, so the details of an
    // earlier selection are not shown for this cell.
    inventory->ShowExternalItemInfo(nullptr, 0, 0, {});
}

void StoragePanelUI::ShowBackpackSelection(CorpseSlotUI* slot) {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    // An empty cell withdraws the actions offered for the cell chosen before it.
    if (!slot || !slot->HasItem()) return inventory->ClearBackpackItemActions();
    const int index = IndexOf(slot);
    const ItemAsset item = FindItem(slot->ItemId());
    if (index < 0 || !item) return;
    inventory->ShowBackpackItemActions(_bpSlotType, _bpSlotId, index, item, slot->Amount(), slot->UpgradeLevel(),
                                       EquipmentPaint::GetId(slot->BagContents()));
}

// IndexOf may give -1 for a slot outside the pool; that counts as not pinned as long as the server
// sends no such index.
bool StoragePanelUI::IsSelectedPinned() const {
    return IsVisible() && !_backpackMode && _selectedSlot && _pinned.contains(IndexOf(_selectedSlot));
}

// Null for an index outside the pool, so callers must test the result; a valid index gives
// whatever canvas the slot has.
SlotCanvas* StoragePanelUI::GetSlotCanvas(int index) const {
    if (index < 0 || index >= static_cast<int>(_slotPool.size())) return nullptr;
    return _slotPool[index]->Slot();
}

// Adds to the list without emptying it first, so the caller can gather slots from several places.
// Hidden cells beyond the bag's size are left out.
void StoragePanelUI::CollectBackpackSlotCanvases(std::vector<SlotCanvas*>& into) const {
    if (!_backpackMode || !IsVisible()) return;
    for (CorpseSlotUI* slot : _slotPool) {
        if (slot->Owner().IsActive() && slot->Slot()) into.push_back(slot->Slot());
    }
}

bool StoragePanelUI::ContainsTransform(const Object& target) const {
    return target.IsWithin(PanelRoot());
}

// Finds the cell under a hit object, which may be a part nested inside the slot, such as its icon.
// Hidden cells do not count, and -1 means that no cell was hit.
int StoragePanelUI::IndexOfSlotTransform(const Object& target) const {
    for (int index = 0; index < static_cast<int>(_slotPool.size()); ++index) {
        const Object& slot = _slotPool[index]->Owner();
        if (slot.IsActive() && target.IsWithin(slot)) return index;
    }
    return -1;
}

}  // namespace cinder

/*
 * Shows one recycler at a time and turns taps, drags and drops on its slots into requests to the
 * server. Open stores the id and asks for the contents; HandleContents then takes over level and
 * fuel, draws the sections through Render and the gauge through SetFuel. Withdrawing, moving,
 * depositing and upgrading change no cell or level themselves: the panel waits for the server's
 * messages, and those for an id other than _openedId leave both alone. Between messages OnFrame
 * moves the fuel gauge and the progress bar.
 */
#include "client/items/containers/recycle_panel_ui.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/containers/recycler_client_registry.h"
#include "client/items/containers/upgrade_price.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/craft_rules.h"
#include "shared/protocol/messages/building/workbench_recycler.h"

namespace cinder {
namespace {

/// Areas of withdraw and move requests.
constexpr int32_t kInputs = 0;
constexpr int32_t kOutputs = 1;
// The fuel area has a single slot, so its requests use index 0.
constexpr int32_t kFuel = 2;

// The pointer leads into the caller's vector and is valid only as long as that is unchanged. An
// index past the end gives null, so the server's lists may be shorter than the pools.
const StorageSlot* EntryAt(const std::vector<StorageSlot>& entries, int index) {
    return index >= 0 && index < static_cast<int>(entries.size()) ? &entries[index] : nullptr;
}

}  // namespace

// The table is indexed by the level being bought: level 0 pays entry 1, 100000, and level 4 pays
// entry 5, 500000. Level 5 would need entry 6, which does not exist, hence -1.
int RecyclePanelUI::GetUpgradeCost(int currentLevel) {
    if (currentLevel < 0 || currentLevel + 1 >= static_cast<int>(UpgradeGoldCost.size())) return -1;
    return UpgradeGoldCost[currentLevel + 1];
}

int RecyclePanelUI::ReturnPercent(int level) {
    // Levels outside the table take its nearest end: -1 gives 50 percent and 7 gives 90.
    return ReturnPercentByLevel[std::clamp(level, 0, RecyclerMaxLevel)];
}

bool RecyclePanelUI::IsSectionUnlocked(int level, int section) {
    const auto& unlock = RecyclerConfig::SectionUnlockLevel;
    // Checked against the panel's own limit and the shared table's size, since the two are defined
    // apart and the table is indexed right after.
    if (section < 0 || section >= MaxSections || section >= static_cast<int>(unlock.size())) return false;
    return level >= unlock[section];
}

int RecyclePanelUI::RequiredLevelForSection(int section) {
    const auto& unlock = RecyclerConfig::SectionUnlockLevel;
    // A section without an entry in the table asks for the highest level, so the lock label still
    // has a number to show.
    if (section < 0 || section >= static_cast<int>(unlock.size())) return RecyclerMaxLevel;
    return unlock[section];
}

int RecyclePanelUI::UnlockedSectionCount(int level) {
    int count = 0;
    for (int section = 0; section < MaxSections; ++section) count += IsSectionUnlocked(level, section) ? 1 : 0;
    return count;
}

void RecyclePanelUI::Describe(TypeBuilder<RecyclePanelUI>& type) {
    type.Field("panelRoot", &RecyclePanelUI::panelRoot);
    type.Field("inputsContainer", &RecyclePanelUI::inputsContainer);
    type.Field("outputsContainer", &RecyclePanelUI::outputsContainer);
    type.Field("slotPrefab", &RecyclePanelUI::slotPrefab);
    type.Field("closeButton", &RecyclePanelUI::closeButton);
    type.Field("upgradeButton", &RecyclePanelUI::upgradeButton);
    type.Field("levelText", &RecyclePanelUI::levelText);
    type.Field("upgradeInfoText", &RecyclePanelUI::upgradeInfoText);
    type.Field("progressBar", &RecyclePanelUI::progressBar);
    type.Field("fuelSlotObject", &RecyclePanelUI::fuelSlotObject);
    type.Field("fuelBar", &RecyclePanelUI::fuelBar);
    type.Field("fuelText", &RecyclePanelUI::fuelText);
}

void RecyclePanelUI::OnCreate() {
    // When the claim fails, nothing further is set up: no pools are filled and no scene change is
    // listened to.
    if (!ClaimInstance(Instance, *this)) return;
    EnsureSlotPools();
    PanelRoot().SetActive(false);
    // The recycler is the camp's: leaving the location closes it.
    Scenes::OnActiveChanged().Subscribe(*this, [this] {
        if (IsVisible()) Close();
    });
}

void RecyclePanelUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void RecyclePanelUI::OnEnable() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnRecyclerContents, &RecyclePanelUI::HandleContents);
        Listen(client->OnRecyclerActionResponse, &RecyclePanelUI::HandleActionResponse);
        Listen(client->OnRecyclerUpgradeResponse, &RecyclePanelUI::HandleUpgradeResponse);
    }
    if (upgradeButton) {
        // Unsubscribing first leaves one handler per button even if enabling runs twice; two would
        // send two upgrade requests for one click.
        upgradeButton->OnClick.Unsubscribe(*this, &RecyclePanelUI::UpgradeRecycler);
        upgradeButton->OnClick.Subscribe(*this, &RecyclePanelUI::UpgradeRecycler);
    }
    if (closeButton) {
        closeButton->OnClick.Unsubscribe(*this, &RecyclePanelUI::Close);
        closeButton->OnClick.Subscribe(*this, &RecyclePanelUI::Close);
    }
}

void RecyclePanelUI::OnDisable() {
    if (upgradeButton) upgradeButton->OnClick.Unsubscribe(*this);
    if (closeButton) closeButton->OnClick.Unsubscribe(*this);
}

// Without a panelRoot the component's own object serves as the window, so showing and hiding then
// act on that object.
Object& RecyclePanelUI::PanelRoot() const {
    return panelRoot ? *panelRoot : Owner();
}

bool RecyclePanelUI::IsVisible() const {
    return PanelRoot().IsActive();
}

// May be called any number of times: full pools are left as they are, and the fuel slot is bound
// only while _fuelSlotUi is null.
void RecyclePanelUI::EnsureSlotPools() {
    FillPool(_inputPool, inputsContainer.Get(), MaxSections);
    FillPool(_outputPool, outputsContainer.Get(), OutputTotal);
    if (!_fuelSlotUi && fuelSlotObject) {
        _fuelSlotUi = &fuelSlotObject->GetOrAdd<CorpseSlotUI>();
        BindSlot(*_fuelSlotUi);
    }
}

// Adopts slots already laid out in the container, then adds copies of the prefab up to the size.
// The place in the pool is the index sent to the server, so the order of the children matters.
// With three usable children and a size of 4, one copy named Slot3 is added.
void RecyclePanelUI::FillPool(std::vector<CorpseSlotUI*>& pool, Object* container, int size) {
    if (!container || !slotPrefab) return;
    for (Object& child : container->Children()) {
        if (static_cast<int>(pool.size()) >= size) break;
        CorpseSlotUI* slot = child.Get<CorpseSlotUI>();
        if (!slot && child.Get<SlotCanvas>()) slot = &child.Add<CorpseSlotUI>();
        // Skips children that are no slots and those adopted by an earlier call, which would
        // otherwise take up two indices.
        if (!slot || std::ranges::find(pool, slot) != pool.end()) continue;
        BindSlot(*slot);
        pool.push_back(slot);
    }
    while (static_cast<int>(pool.size()) < size) {
        Object& copy = slotPrefab->Instantiate(container);
        copy.SetName(fmt::format("Slot{}", pool.size()));
        CorpseSlotUI& slot = copy.GetOrAdd<CorpseSlotUI>();
        BindSlot(slot);
        pool.push_back(&slot);
    }
}

void RecyclePanelUI::BindSlot(CorpseSlotUI& slot) {
    // The second and third callbacks both withdraw. The third ignores the inventory slot it is
    // given, as the withdraw request carries no target slot.
    slot.Bind([this](CorpseSlotUI& s) { HandleTap(s); }, [this](CorpseSlotUI& s) { HandleWithdraw(s); },
              [this](CorpseSlotUI& s, SlotCanvas*) { HandleWithdraw(s); },
              [this](CorpseSlotUI& from, CorpseSlotUI& to) { HandleSlotMovedWithin(from, to); });
    slot.ScrollParentOnVerticalDrag = true;
    slot.ClearItem();
}

int RecyclePanelUI::IndexIn(const std::vector<CorpseSlotUI*>& pool, const CorpseSlotUI* slot) {
    const auto found = std::ranges::find(pool, slot);
    return slot && found != pool.end() ? static_cast<int>(found - pool.begin()) : -1;
}

// Returns the panel to the state before any contents arrived, so nothing of the last recycler
// shows while the next one's reply is on its way. The id and the level are left to the callers.
void RecyclePanelUI::ClearAllSlots() {
    EnsureSlotPools();
    for (const auto* pool : {&_inputPool, &_outputPool}) {
        for (CorpseSlotUI* slot : *pool) {
            slot->ClearItem();
            slot->Owner().SetActive(true);
        }
    }
    if (_fuelSlotUi) {
        _fuelSlotUi->ClearItem();
        _fuelSlotUi->Owner().SetActive(true);
    }
    _active = false;
    _progress = 0;
    _totalInputAmount = 0;
    if (progressBar) progressBar->SetFillAmount(0);
    // Makes the next SetFuel jump to its value. Otherwise a recycler with 60 units would fill its
    // gauge from 0 for six seconds on opening.
    _fuelInitialized = false;
    _fuel = 0;
    _fuelDisplay = 0;
    RedrawFuelGauge();
}

void RecyclePanelUI::Open(int32_t recyclerId) {
    EnsureSlotPools();
    // Must be set before the request goes out, because HandleContents drops a reply whose id
    // differs from it.
    _openedId = recyclerId;
    ClearAllSlots();
    InventoryUI::ShowBeside(PanelRoot(), true);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->EnsureInventoryOpen();
    // The level known to the registry fills the texts until the contents arrive; a recycler it
    // doesn't hold shows level 0 until then.
    _level = 0;
    RecyclerView* view = nullptr;
    if (RecyclerClientRegistry* registry = RecyclerClientRegistry::Instance.Get();
        registry && registry->TryGet(recyclerId, view)) {
        _level = std::max(view->Level, 0);
    }
    RefreshUpgradeUI();
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendRecyclerOpenRequest(recyclerId);
}

void RecyclePanelUI::Close() {
    // With the id gone, replies still under way for this recycler no longer match and cannot show
    // the panel again.
    _openedId = -1;
    ClearAllSlots();
    InventoryUI::ShowBeside(PanelRoot(), false);
}

void RecyclePanelUI::OnRecyclerRemoved(int32_t recyclerId) {
    if (recyclerId == _openedId) Close();
}

// Opening and contents clamp a level below 0 to 0, and so does a state push: raising it to 1 would show the wrong
// level, cost and return, and refuse an affordable upgrade.
void RecyclePanelUI::OnRecyclerStateUpdated(int32_t recyclerId, int level) {
    if (recyclerId != _openedId) return;
    _level = std::max(level, 0);
    // Refreshes the texts and the button only. The locks of the sections are drawn by Render,
    // which runs when contents arrive.
    if (IsVisible()) RefreshUpgradeUI();
}

void RecyclePanelUI::HandleContents(const RecyclerContentsMsg& msg) {
    if (msg.recyclerId != _openedId) return;
    if (!IsVisible()) InventoryUI::ShowBeside(PanelRoot(), true);
    // Level and fuel are taken over before Render, which reads the level to lock sections and the
    // fuel to decide whether the recycler is at work.
    _level = std::max(msg.level, 0);
    _fuel = std::clamp(msg.fuel, 0.0f, FuelMax);
    // A list left out of the message counts as an empty one, which clears the open cells it would
    // have filled.
    static const std::vector<StorageSlot> kNone;
    Render(msg.inputs ? *msg.inputs : kNone, msg.outputs ? *msg.outputs : kNone);
    SetFuel(_fuel, msg.fuelSlot);
    RefreshUpgradeUI();
}

void RecyclePanelUI::ShowEntry(CorpseSlotUI& slot, const StorageSlot* entry) {
    if (!entry || IsEmpty(*entry)) return slot.ClearItem();
    slot.SetItem(entry->item, entry->amount, true, 0, "", 0);
}

// Works out from the contents whether the recycler is running, then draws the sections. Items in
// locked sections don't count as input.
void RecyclePanelUI::Render(const std::vector<StorageSlot>& inputs, const std::vector<StorageSlot>& outputs) {
    int total = 0;
    for (int section = 0; section < MaxSections; ++section) {
        const StorageSlot* entry = EntryAt(inputs, section);
        if (entry && !IsEmpty(*entry) && IsSectionUnlocked(_level, section)) total += entry->amount;
    }
    // A changed total is taken as the sign of a new round: going from 15 to 14 restarts the bar,
    // while moving a stack to another open section keeps the sum and the bar. The old total must
    // be compared before it is overwritten.
    if (total != _totalInputAmount) _progress = 0;
    _totalInputAmount = total;
    _active = total >= 1 && _fuel > 0;
    if (!_active && progressBar) progressBar->SetFillAmount(0);
    for (int section = 0; section < MaxSections; ++section) ShowSection(section, inputs, outputs);
}

void RecyclePanelUI::ShowSection(int section, const std::vector<StorageSlot>& inputs,
                                 const std::vector<StorageSlot>& outputs) {
    std::vector<std::pair<CorpseSlotUI*, const StorageSlot*>> widgets;
    if (section < static_cast<int>(_inputPool.size()))
        widgets.emplace_back(_inputPool[section], EntryAt(inputs, section));
    // Each section owns a run of five output cells: section 2 has cells 10 to 14.
    for (int cell = section * OutSlotsPerSection; cell < (section + 1) * OutSlotsPerSection; ++cell) {
        if (cell < static_cast<int>(_outputPool.size()))
            widgets.emplace_back(_outputPool[cell], EntryAt(outputs, cell));
    }
    const bool open = IsSectionUnlocked(_level, section);
    const int required = RequiredLevelForSection(section);
    for (const auto& [slot, entry] : widgets) {
        if (open) {
            ShowEntry(*slot, entry);
            slot->SetLocked(false);
        } else {
            // The cell is emptied before it is locked, so a locked section shows the level it
            // needs and no item, even if the server lists one there.
            slot->ClearItem();
            slot->SetLocked(true, required, "recycle.unlock_at");
        }
    }
}

// Sets the value that the gauge moves towards. The first call after a clear shows it at once;
// later ones leave _fuelDisplay to OnFrame.
void RecyclePanelUI::SetFuel(float fuel, const StorageSlot& fuelSlot) {
    _fuel = std::clamp(fuel, 0.0f, FuelMax);
    if (!_fuelInitialized) {
        _fuelDisplay = _fuel;
        _fuelInitialized = true;
    }
    RedrawFuelGauge();
    if (_fuelSlotUi) {
        ShowEntry(*_fuelSlotUi, &fuelSlot);
        _fuelSlotUi->SetLocked(false);
    }
}

// Draws _fuelDisplay and not _fuel, so the bar and the number move together while the gauge
// catches up.
void RecyclePanelUI::RedrawFuelGauge() {
    if (fuelBar) fuelBar->SetFillAmount(Clamp01(_fuelDisplay / FuelMax));
    // Ties to even, as the rounding of the default mode does.
    if (fuelText) fuelText->SetText(L::T("recycle.fuel", std::lrint(_fuelDisplay), static_cast<int>(FuelMax)));
}

void RecyclePanelUI::OnFrame() {
    if (!PanelRoot().IsActive()) return;
    const float delta = Time::UnscaledDelta();
    if (!Approximately(_fuelDisplay, _fuel)) {
        const float step = delta * FuelFillPerSecond;
        const float gap = _fuel - _fuelDisplay;
        // The last step lands exactly on the target instead of swinging around it. From 40 towards
        // 70, a frame of 0.1 seconds adds 1; copysign makes the same step downwards when fuel
        // falls.
        _fuelDisplay = std::abs(gap) <= step ? _fuel : _fuelDisplay + std::copysign(step, gap);
        RedrawFuelGauge();
    }
    if (_active) {
        // Keeps growing past ProcessSeconds, so the bar stays full until contents with another
        // total set it back.
        _progress += delta;
        if (progressBar) progressBar->SetFillAmount(Clamp01(_progress / ProcessSeconds));
    } else if (progressBar) {
        progressBar->SetFillAmount(0);
    }
}

// Derives the texts and the button from _openedId and _level alone, so it has to run after either
// changes.
void RecyclePanelUI::RefreshUpgradeUI() {
    const bool shown = _openedId >= 1;
    const int cost = GetUpgradeCost(_level);
    const int sections = UnlockedSectionCount(_level);
    const bool upgradable = shown && _level < RecyclerMaxLevel && cost >= 0;
    if (levelText) {
        levelText->Owner().SetActive(shown);
        // Tells open output cells out of all: with two sections open, 10 of 20.
        LocalizedText::Bind(*levelText, "recycle.level_info")
            .SetArgs(_level, sections * OutSlotsPerSection, OutputTotal, ReturnPercent(_level));
    }
    if (upgradeButton) {
        upgradeButton->Owner().SetActive(upgradable);
        if (upgradable) ShowUpgradePrice(*upgradeButton, cost);
    }
    if (!upgradeInfoText) return;
    upgradeInfoText->Owner().SetActive(shown);
    if (!shown) return LocalizedText::Clear(*upgradeInfoText);
    if (!upgradable) {
        LocalizedText::Bind(*upgradeInfoText, "common.max_level");
        return;
    }
    // The extra cells are mentioned only if the next level opens another section, not at every
    // upgrade.
    const bool bonus = UnlockedSectionCount(_level + 1) > sections;
    LocalizedText::Bind(*upgradeInfoText, "recycle.upgrade_info")
        .SetArgs(
            cost, [bonus] { return bonus ? L::T("recycle.bonus_cells") : std::string(); }, ReturnPercent(_level + 1));
}

void RecyclePanelUI::OnGoldChanged() {
    if (IsVisible()) RefreshUpgradeUI();
}

void RecyclePanelUI::UpgradeRecycler() {
    if (_openedId < 0) return;
    // The level is checked before the gold, because at the highest level GetUpgradeCost returns
    // -1, which is no price.
    if (_level > RecyclerMaxLevel - 1) return Service<NotificationOutlet>().Say("recycle.max_level");
    if (IsShortOfGold(GetUpgradeCost(_level))) {
        return Service<NotificationOutlet>().Say("common.not_enough_gold_upgrade");
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->SendRecyclerUpgradeRequest(_openedId);
    }
}

void RecyclePanelUI::HandleUpgradeResponse(const RecyclerUpgradeResponseMsg& msg) {
    if (msg.recyclerId == _openedId && msg.ok) {
        _level = msg.newLevel;
        RefreshUpgradeUI();
    }
    // Shown whichever recycler it concerns, so the player still learns the outcome after closing
    // the panel or opening another.
    if (!msg.message.empty()) Service<NotificationOutlet>().ShowNotification(msg.message);
}

// Only refusals for the opened recycler are announced; a success says nothing here.
void RecyclePanelUI::HandleActionResponse(const RecyclerActionResponseMsg& msg) {
    if (msg.recyclerId == _openedId && !msg.ok && !msg.error.empty())
        Service<NotificationOutlet>().ShowNotification(msg.error);
}

void RecyclePanelUI::HandleWithdraw(CorpseSlotUI& slot) {
    if (!slot.HasItem() || _openedId < 0) return;
    // Fuel is the starting assumption; any other slot must be found in one of the two pools, or
    // nothing is sent.
    int32_t area = kFuel;
    int index = 0;
    if (&slot != _fuelSlotUi) {
        if (const int input = IndexIn(_inputPool, &slot); input >= 0) {
            area = kInputs;
            index = input;
        } else if (const int output = IndexIn(_outputPool, &slot); output >= 0) {
            area = kOutputs;
            index = output;
        } else {
            return;
        }
    }
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendRecyclerWithdrawRequest(_openedId, area, index, slot.ItemId(), slot.Amount());
    }
}

// Both slots must lie in the same pool. From input 1 to output 7 the inputs give 1 and -1 and the
// outputs -1 and 7, so the move is refused with a notice. Moves to or from the fuel slot end
// silently.
void RecyclePanelUI::HandleSlotMovedWithin(CorpseSlotUI& from, CorpseSlotUI& to) {
    if (&from == &to || _openedId < 0 || &from == _fuelSlotUi || &to == _fuelSlotUi) return;
    int32_t area = kInputs;
    int fromIndex = IndexIn(_inputPool, &from);
    int toIndex = IndexIn(_inputPool, &to);
    if (fromIndex < 0 || toIndex < 0) {
        area = kOutputs;
        fromIndex = IndexIn(_outputPool, &from);
        toIndex = IndexIn(_outputPool, &to);
    }
    if (fromIndex < 0 || toIndex < 0) return Service<NotificationOutlet>().Say("recycle.move_across_areas");
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendRecyclerMoveRequest(_openedId, area, fromIndex, toIndex);
    }
}

void RecyclePanelUI::OnDropFromInventory(SlotCanvas* invSlot, int sectionIndex) {
    if (_openedId < 0 || !invSlot || !invSlot->item() || invSlot->slotAmount < 1) return;
    const ItemDef& def = invSlot->item()->itemInfo;
    const std::string& key = invSlot->item()->ItemKey();
    bool toFuel = false;
    int section = sectionIndex;
    // Fuel goes to its own slot even when dropped on an input section, and -1 tells that no
    // section is meant.
    if (def.id == FuelItemId) {
        toFuel = true;
        section = -1;
    } else if (section < 0 || !IsSectionUnlocked(_level, section)) {
        section = PickInputSection(key, invSlot->slotAmount, std::max(def.maximumAmount, 1));
    }
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendRecyclerDepositRequest(_openedId, invSlot->slotType, invSlot->slotId, key, invSlot->slotAmount,
                                           section, toFuel);
    }
}

// A section that already holds the item with room for the stack wins, then the first empty open one, then the first
// open one.
int RecyclePanelUI::PickInputSection(std::string_view itemKey, int amount, int stackLimit) const {
    int firstOpen = -1;
    int firstEmpty = -1;
    for (int section = 0; section < MaxSections; ++section) {
        if (!IsSectionUnlocked(_level, section)) continue;
        if (firstOpen < 0) firstOpen = section;
        const CorpseSlotUI* input = section < static_cast<int>(_inputPool.size()) ? _inputPool[section] : nullptr;
        // A section without a widget counts as empty, so it can still be picked.
        if (!input || !input->HasItem()) {
            if (firstEmpty < 0) firstEmpty = section;
            continue;
        }
        // The whole stack must fit: with a limit of 50, 30 held and 20 dropped match, but 21
        // dropped move the search on.
        if (input->ItemId() == itemKey && input->Amount() + amount <= stackLimit) return section;
    }
    if (firstEmpty >= 0) return firstEmpty;
    // Section 0 is the answer even when none is open, so the request always names an input
    // section.
    return firstOpen >= 0 ? firstOpen : 0;
}

void RecyclePanelUI::HandleTap(CorpseSlotUI& slot) {
    // Keeps a single slot highlighted. Tapping the selected slot again leaves it selected.
    if (_selectedUi && _selectedUi != &slot) _selectedUi->SetSelected(false);
    _selectedUi = &slot;
    slot.SetSelected(true);
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return;
    // An empty slot can be selected too; it hands a null item to the inventory.
    const ItemAsset item = slot.HasItem() ? FindItem(slot.ItemId()) : nullptr;
    inventory->ShowExternalItemInfo(item, slot.UpgradeLevel(), 0, {});
}

void RecyclePanelUI::ClearSelectionHighlight() {
    if (_selectedUi) _selectedUi->SetSelected(false);
    _selectedUi = nullptr;
}

// The result fits the sectionIndex of OnDropFromInventory, where -1 lets the panel choose. Hidden
// inputs are passed over.
int RecyclePanelUI::SectionIndexOfInputTransform(const Object& target) const {
    for (int index = 0; index < static_cast<int>(_inputPool.size()); ++index) {
        const Object& input = _inputPool[index]->Owner();
        if (input.IsActive() && target.IsWithin(input)) return index;
    }
    return -1;
}

bool RecyclePanelUI::ContainsTransform(const Object& target) const {
    return target.IsWithin(PanelRoot());
}

}  // namespace cinder

/*
 * Shows the loot of one corpse in a grid of pooled cells and turns double taps, drops and the
 * take-all button into take requests. Opening records the corpse id and draws the state that the
 * client registry holds; from then on the registry's signals redraw the cells, or close the panel
 * once no loot is left. A request does not change the cells' contents itself: a pending flag locks
 * them until the server answers, and new contents come with the next corpse state.
 */
#include "client/items/corpses/loot_panel_ui.h"

#include <algorithm>

#include "base/text.h"
#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"

namespace cinder {
namespace {

// For whole amounts this is the test of CorpseView::HasLoot on a single slot, so a state that
// HandleCorpseUpdated renders fills at least one cell.
bool IsStack(const CorpseLootSlot& slot) {
    return !IsBlank(slot.item) && slot.amount >= 1;
}

}  // namespace

void LootPanelUI::Describe(TypeBuilder<LootPanelUI>& type) {
    type.Field("panelRoot", &LootPanelUI::panelRoot);
    type.Field("slotsContainer", &LootPanelUI::slotsContainer);
    type.Field("slotPrefab", &LootPanelUI::slotPrefab);
    type.Field("takeAllButton", &LootPanelUI::takeAllButton);
    type.Field("ownerNameText", &LootPanelUI::ownerNameText);
    type.Field("hintText", &LootPanelUI::hintText);
    type.Method("HandleTakeAllClicked", &LootPanelUI::HandleTakeAllClicked);
    type.Method("Close", &LootPanelUI::Close);
    type.Method("CloseByPlayer", &LootPanelUI::CloseByPlayer);
}

// The component's own object stands in for an unset panelRoot.
Object& LootPanelUI::Root() const {
    return panelRoot ? *panelRoot : Owner();
}

bool LootPanelUI::IsVisible() const {
    return Root().IsActiveSelf();
}

void LootPanelUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    EnsureSlotPool(MinSlotCount);
    // A finger taps where a mouse clicks.
    if (Label* hint = hintText.Get(); hint && Service<Platform>().isMobile) {
        Service<UiAuthoring>().BindCaption(*hint, "corpse.loot_hint_touch");
    }
    Root().SetActive(false);
}

void LootPanelUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void LootPanelUI::OnEnable() {
    // These signals come from the client registry, not from CorpseRegistry, which has signals of
    // the same names.
    if (CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get()) {
        Listen(registry->OnCorpseUpdated, &LootPanelUI::HandleCorpseUpdated);
        Listen(registry->OnCorpseRemoved, &LootPanelUI::HandleCorpseRemoved);
    }
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnCorpseTakeLootResponse, &LootPanelUI::HandleTakeLootResponse);
    }
    if (Button* button = takeAllButton.Get()) Listen(button->OnClick, [this] { HandleTakeAllClicked(); });
}

void LootPanelUI::ClearTakeAllRequested() {
    _takeAllRequested = false;
    _takeAllRequestedCorpseId = -1;
}

bool LootPanelUI::ContainsTransform(const Object* target) const {
    return target && (target == &Root() || target->IsWithin(Root()));
}

// The slots.

void LootPanelUI::EnsureSlotPool(size_t required) {
    // The pool grows but never shrinks. Cells already under the container are adopted first, then
    // copies of slotPrefab make up the rest: with 3 adopted and 5 needed, 2 are cloned. Without
    // slotPrefab nothing happens, not even the adoption.
    Object* container = slotsContainer ? slotsContainer.Get() : &Owner();
    if (!container || !slotPrefab) return;
    for (Object& child : container->Children()) {
        CorpseSlotUI* slot = child.Get<CorpseSlotUI>();
        if (!slot && child.Get<SlotCanvas>()) slot = &child.Add<CorpseSlotUI>();
        // Earlier copies are children of the container too, so without this search each call would
        // bind and pool them again.
        if (!slot || std::ranges::find(_slotPool, slot, &Ref<CorpseSlotUI>::Get) != _slotPool.end()) continue;
        BindSlot(*slot);
        _slotPool.emplace_back(slot);
    }
    while (_slotPool.size() < std::max<size_t>(MinSlotCount, required)) {
        Object& copy = slotPrefab->Clone(container);
        // The template stays out of the grid, but a copy is one of its cells, not one more on the template's spot.
        if (LayoutElement* element = copy.Get<LayoutElement>()) element->SetIgnoreLayout(false);
        CorpseSlotUI& slot = copy.GetOrAdd<CorpseSlotUI>();
        BindSlot(slot);
        // Hidden until RenderCorpse or ClearSlots decides whether the cell is part of the grid.
        copy.SetActive(false);
        _slotPool.emplace_back(&slot);
    }
}

void LootPanelUI::BindSlot(CorpseSlotUI& slot) {
    // Loot cannot be rearranged, so there is no move within the panel.
    slot.Bind([this](CorpseSlotUI& tapped) { HandleSlotTapped(tapped); },
              [this](CorpseSlotUI& tapped) { HandleSlotDoubleTapped(tapped); },
              [this](CorpseSlotUI& dropped, SlotCanvas* target) { HandleSlotDroppedToInventory(dropped, target); }, {});
    // A finger has no wheel for a loot longer than the list: on a phone an upright drag scrolls it, and one sideways
    // still carries the stack into the bag.
    slot.ScrollParentOnVerticalDrag = Service<Platform>().isMobile;
    slot.ClearItem();
}

void LootPanelUI::Open(int32_t corpseId) {
    // Opening the visible corpse again would drop its selection and unlock the cells while a
    // request is still on its way.
    if (corpseId == _openedCorpseId && IsVisible()) return;
    EnsureSlotPool(MinSlotCount);
    _openedCorpseId = corpseId;
    _takeRequestPending = false;
    SelectSlot(nullptr);
    InventoryUI::ShowBeside(Root(), true);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->EnsureInventoryOpen();
    const CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get();
    if (const CorpseState* state = registry ? registry->Find(corpseId) : nullptr) {
        RenderCorpse(*state);
    } else {
        // A corpse whose state is not known yet opens with empty cells; a later update that has
        // loot fills them through HandleCorpseUpdated.
        ClearSlots();
    }
}

void LootPanelUI::Close() {
    // The interaction scan closes the panel whenever no corpse is near: a closed one has nothing to undo, and its
    // slots were emptied as it closed.
    if (_openedCorpseId < 0 && !IsVisible() && !delayedCloseCoroutine.IsRunning()) return;
    // Stops a close left over from CloseNextFrame, which could otherwise hit a corpse opened in
    // the meantime.
    delayedCloseCoroutine.Stop();
    delayedCloseCoroutine = {};
    // With -1 both request methods refuse to send, and signals for ids of 0 and up no longer
    // match.
    _openedCorpseId = -1;
    _takeRequestPending = false;
    SelectSlot(nullptr);
    ClearSlots();
    InventoryUI::ShowBeside(Root(), false);
}

void LootPanelUI::CloseByPlayer() {
    // Closing is left to the player's input when it exists; Close is called from here only without
    // it.
    if (PlayerInputClient* input = PlayerInputClient::Instance()) return input->SuppressCorpseUiUntilLeave();
    Close();
}

void LootPanelUI::RenderCorpse(const CorpseState& state) {
    const size_t count = state.loot ? state.loot->size() : 0;
    const size_t required = std::max<size_t>(MinSlotCount, count);
    EnsureSlotPool(required);
    for (size_t i = 0; i < _slotPool.size(); ++i) {
        CorpseSlotUI* slot = _slotPool[i].Get();
        if (!slot) continue;
        // Cells left from a longer loot are emptied and hidden, since the pool keeps its largest
        // size.
        if (i >= required) {
            slot->ClearItem();
            slot->Owner().SetActive(false);
            continue;
        }
        // Loot entry i goes to pool cell i, so amounts 2, 0, 5 of named items fill cells 0 and 2
        // and leave cell 1 empty but visible.
        slot->Owner().SetActive(true);
        // An emptied stack stays an empty slot at its place.
        if (i < count && IsStack((*state.loot)[i])) {
            const CorpseLootSlot& loot = (*state.loot)[i];
            slot->SetItem(loot.item, loot.amount, !_takeRequestPending, loot.bagPrice, loot.bagContents, 0);
        } else {
            slot->ClearItem();
        }
    }
    if (Label* name = ownerNameText.Get()) {
        name->SetText(IsBlank(state.npcName) ? L::T("corpse.default_name") : NpcNaming::GetDisplayName(state.npcName));
    }
    // Runs after the cells are filled, as it asks for their new contents. The selection belongs to
    // the cell: if another stack now lies there, it stays selected.
    if (_selectedSlot && !_selectedSlot->HasItem()) {
        SelectSlot(nullptr);
        // The card beside the backpack still shows the stack that has left the corpse, unless the player has
        // chosen something of his own since.
        InventoryUI* inventory = InventoryUI::Instance.Get();
        if (inventory && !inventory->SelectedSlot() && !inventory->BackpackSelectionActive()) {
            inventory->ClearSelectedSlotAndInfo();
        }
    }
    RefreshInteractableState();
}

void LootPanelUI::ClearSlots() {
    EnsureSlotPool(MinSlotCount);
    for (size_t i = 0; i < _slotPool.size(); ++i) {
        CorpseSlotUI* slot = _slotPool[i].Get();
        if (!slot) continue;
        slot->ClearItem();
        // The smallest grid stays on view, empty.
        slot->Owner().SetActive(i < static_cast<size_t>(MinSlotCount));
    }
    if (Label* name = ownerNameText.Get()) name->SetText("");
    RefreshInteractableState();
}

void LootPanelUI::SelectSlot(CorpseSlotUI* slot) {
    if (slot == _selectedSlot.Get()) return;
    if (CorpseSlotUI* old = _selectedSlot.Get()) old->SetSelected(false);
    _selectedSlot = slot;
    // Deselecting leaves the item card alone; RenderCorpse clears it when the selected stack is
    // gone.
    if (!slot) return;
    slot->SetSelected(true);
    const ItemAsset item = FindItem(slot->ItemId());
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (item && inventory) inventory->ShowExternalItemInfo(item, 0, slot->BagPrice(), slot->BagContents());
}

// Derives what can be clicked from the cells and the pending flag, so it has to run after either
// changes. With two stacks and a request pending, both cells and the take-all button are locked;
// once the flag falls, all three are usable.
void LootPanelUI::RefreshInteractableState() {
    bool anyStack = false;
    for (const Ref<CorpseSlotUI>& ref : _slotPool) {
        CorpseSlotUI* slot = ref.Get();
        if (!slot) continue;
        const bool stack = slot->HasItem();
        anyStack = anyStack || stack;
        slot->SetInteractable(!_takeRequestPending && stack);
        slot->SetSelected(slot == _selectedSlot.Get() && stack);
    }
    if (Button* button = takeAllButton.Get()) button->SetInteractable(anyStack && !_takeRequestPending);
}

// Taking.

void LootPanelUI::HandleSlotTapped(CorpseSlotUI& slot) {
    SelectSlot(&slot);
}

void LootPanelUI::HandleSlotDoubleTapped(CorpseSlotUI& slot) {
    if (!slot.HasItem()) return;
    SelectSlot(&slot);
    // The request names the item, not the cell, so two cells with the same item ask for the same
    // thing.
    RequestTakeItem(slot.ItemId());
}

void LootPanelUI::HandleSlotDroppedToInventory(CorpseSlotUI& slot, SlotCanvas*) {
    // The server decides where the items go.
    HandleSlotDoubleTapped(slot);
}

void LootPanelUI::RequestTakeItem(const std::string& itemId) {
    if (_openedCorpseId < 0 || IsBlank(itemId) || _takeRequestPending) return;
    _takeAllRequestedCorpseId = -1;
    // Set before the refresh, which reads it to lock the cells. Until the answer, a new Open or
    // Close clears it, the check above turns further requests away.
    _takeRequestPending = true;
    _takeAllRequested = false;
    RefreshInteractableState();
    if (const CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get()) {
        registry->TakeLootClient(_openedCorpseId, itemId, 0);
    }
}

void LootPanelUI::HandleTakeAllClicked() {
    if (_openedCorpseId < 0 || _takeRequestPending) return;
    // Remembers which corpse the take-all was for, apart from the opened id, which Close resets.
    _takeAllRequestedCorpseId = _openedCorpseId;
    _takeRequestPending = true;
    _takeAllRequested = true;
    RefreshInteractableState();
    if (const CorpseClientRegistry* registry = CorpseClientRegistry::Instance.Get()) {
        registry->TakeLootClient(_openedCorpseId, {}, 0);
    }
}

void LootPanelUI::HandleTakeLootResponse(const CorpseTakeLootResponseMsg& msg) {
    // A late answer must not unlock another corpse's request: if 7 was closed and 9 is open and
    // waiting, the answer for 7 is dropped.
    if (msg.corpseId != _openedCorpseId) return;
    _takeRequestPending = false;
    if (!msg.ok) _takeAllRequested = false;  // The corpse's mark stays.
    RefreshInteractableState();
}

// Corpse changes.

void LootPanelUI::HandleCorpseUpdated(int32_t corpseId, const CorpseState& state) {
    if (corpseId != _openedCorpseId) return;
    // A list of emptied stacks counts as no loot: amounts 0 and 0 close the panel, 0 and 1 redraw
    // it.
    if (!CorpseView::HasLoot(state.loot)) return CloseNextFrame();
    RenderCorpse(state);
}

void LootPanelUI::HandleCorpseRemoved(int32_t corpseId) {
    if (corpseId == _openedCorpseId) CloseNextFrame();
}

void LootPanelUI::CloseNextFrame() {
    // An update without loot and a removal in the same frame share one close.
    if (delayedCloseCoroutine.IsRunning()) return;
    delayedCloseCoroutine = StartRoutine([this]() -> Routine {
        co_await NextFrame();
        // Emptied before Close, whose Stop would otherwise act on the very routine that is calling
        // it.
        delayedCloseCoroutine = {};
        Close();
    });
}

}  // namespace cinder

/*
 * Turns the build items the player carries into a strip of tiles and hands the chosen one to build
 * mode. Refresh gathers the slots, merges stacks of the same item into groups and binds one tile
 * to each group's first slot. A tapped tile calls back into BeginPlacement, which asks GridUi to
 * start and records the selection only when it agrees. The selection is kept as a slot id and
 * type, not as a tile, so tiles can be reused for other items and the outline worked out again
 * from what each is bound to.
 */
#include "client/building/panel/build_inventory_panel.h"

#include <map>
#include <string>

#include "base/log.h"
#include "client/building/mode/grid_ui.h"
#include "client/building/panel/build_item_slot_widget.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/catalogs/items/item_rules.h"

namespace cinder {
namespace {

bool IsBuildSlot(const SlotCanvas* slot) {
    return slot && !slot->isEmpty && slot->itemVizual && BuildInventoryPanel::IsBuildItem(slot->itemVizual);
}

// Items that share an itemName share a tile even when their keys differ; the key stands in only
// for an item without a name.
const std::string& GroupKey(const ItemAsset& item) {
    return item->itemName.empty() ? item->ItemKey() : item->itemName;
}

}  // namespace

void BuildInventoryPanel::Describe(TypeBuilder<BuildInventoryPanel>& type) {
    type.Field("slotsContainer", &BuildInventoryPanel::slotsContainer);
    type.Field("slotPrefab", &BuildInventoryPanel::slotPrefab);
}

bool BuildInventoryPanel::IsBuildItem(const ItemAsset& item) {
    return item && BuildRules::IsBuildType(item->itemInfo.itemType);
}

// A null inventory gives an empty list, so callers need no check of their own. Carried slots come
// first, which makes a carried stack the one its tile is bound to when the same item also sits in
// a quick slot.
std::vector<SlotCanvas*> BuildInventoryPanel::CollectBuildSlots(const InventoryUI* inventory) {
    std::vector<SlotCanvas*> slots;
    if (!inventory) return slots;
    for (SlotCanvas* slot : inventory->CarriedSlots()) {
        if (IsBuildSlot(slot)) slots.push_back(slot);
    }
    for (SlotCanvas* slot : inventory->EquipmentSlots()) {
        if (slot && slot->clothType == ClothTypeOnline::Slot_fast && IsBuildSlot(slot)) slots.push_back(slot);
    }
    return slots;
}

bool BuildInventoryPanel::HasBuildItems(const InventoryUI* inventory) {
    return !CollectBuildSlots(inventory).empty();
}

// Each failed check returns before any tile is touched, so the strip keeps what it showed before.
void BuildInventoryPanel::Refresh() {
    const InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) {
        Log::Warning("[BuildInventoryPanel] InventoryUI.Instance == null — инвентарь ещё не создан");
        return;
    }
    if (!slotsContainer) {
        Log::Error("[BuildInventoryPanel] slotsContainer не назначен в инспекторе!");
        return;
    }
    if (!slotPrefab) {
        Log::Error("[BuildInventoryPanel] slotPrefab не назначен в инспекторе!");
        return;
    }
    struct Group {
        SlotCanvas* first = nullptr;
        int32_t total = 0;
    };
    std::vector<Group> groups;
    std::map<std::string, size_t, std::less<>> byKey;
    for (SlotCanvas* slot : CollectBuildSlots(inventory)) {
        // The index offered is the one a new group would get; for a known key nothing is inserted
        // and place leads to the earlier group. Slots of fence 3, turret 1 and fence 5 give
        // groups[0] with 8 and groups[1] with 1.
        const auto [place, added] = byKey.try_emplace(GroupKey(slot->itemVizual), groups.size());
        // Starts at 0 because the next line adds the amount for new and known groups alike.
        if (added) groups.push_back({slot, 0});
        groups[place->second].total += slot->slotAmount;
    }
    EnsureWidgetCount(groups.size());
    // Spare tiles are hidden, not destroyed: with five tiles and two groups, tiles 0 and 1 are
    // bound and 2 to 4 are switched off.
    for (size_t i = 0; i < _widgets.size(); ++i) {
        BuildItemSlotWidget* widget = _widgets[i].Get();
        if (!widget) continue;
        widget->Owner().SetActive(i < groups.size());
        if (i < groups.size()) widget->Bind(groups[i].first, this, groups[i].total);
    }
    // Has to come last: Bind clears each outline, and hidden tiles are skipped here, so the tiles
    // must already be shown and bound.
    RefreshSelectedOutlines();
}

// Only adds tiles, never trims living ones. Needs slotPrefab to be set, which Refresh checks
// before calling.
void BuildInventoryPanel::EnsureWidgetCount(size_t count) {
    // Tiles of a destroyed container are gone and not counted.
    std::erase_if(_widgets, [](const Ref<BuildItemSlotWidget>& widget) { return !widget; });
    while (_widgets.size() < count) {
        Object& tile = slotPrefab->Instantiate(slotsContainer.Get());
        _widgets.emplace_back(tile.Require<BuildItemSlotWidget>());
    }
}

// Returns false, with the selection unchanged, for an empty slot, a missing local player or grid,
// or a refusal by build mode.
bool BuildInventoryPanel::BeginPlacement(SlotCanvas* slot) {
    if (!slot || slot->isEmpty || !slot->itemVizual) return false;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    GridUi* mode = GridUi::Instance.Get();
    if (!input || !mode) return false;
    // Only a placement that was accepted takes the slot: a refused one leaves the last item's preview and slot
    // together.
    if (!mode->StartPlacing(slot->itemVizual, input->Owner())) return false;
    SetSelectedSlot(slot->slotId, slot->slotType);
    mode->TakeSlot(slot->slotType, slot->slotId, 1, slot->itemVizual);
    return true;
}

void BuildInventoryPanel::OnWidgetClicked(BuildItemSlotWidget& widget) {
    BeginPlacement(widget.BoundSlot());
}

void BuildInventoryPanel::SetSelectedSlot(int32_t slotId, SlotType slotType) {
    _selectedSlotId = slotId;
    _selectedSlotType = slotType;
    RefreshSelectedOutlines();
}

// Only the id is reset; -1 is also its starting value and stands for no selection.
void BuildInventoryPanel::ClearSelection() {
    _selectedSlotId = -1;
    RefreshSelectedOutlines();
}

void BuildInventoryPanel::RefreshSelectedOutlines() {
    for (const Ref<BuildItemSlotWidget>& widget : _widgets) {
        if (!widget || !widget->Owner().IsActiveSelf()) continue;
        const SlotCanvas* slot = widget->BoundSlot();
        // Id and type must both agree, so an equal id in another kind of slot does not light the
        // tile.
        widget->SetSelected(slot && slot->slotId == _selectedSlotId && slot->slotType == _selectedSlotType);
    }
}

}  // namespace cinder

// The cooldown that food, medicine and the other consumables share: it darkens every slot that holds one and the
// quick slots' rings.

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/item_rules.h"
#include "shared/protocol/messages/items/inventory.h"

namespace cinder {

// Waits on the shared flag, not on a timer of its own. If a cooldown is already running, no new
// one starts and the routine ends with the running one.
Routine InventoryUI::ReloadCoroutineSlotInventoru(SlotType type, int slotId) {
    ReloadSlot(type, slotId);
    while (isReloading) co_await NextFrame();
}

bool InventoryUI::IsCooldownItemType(ItemTypeOnline type) {
    return ConsumableCooldownRules::HasCooldown(type);
}

bool InventoryUI::HoldsUsableItem(const SlotCanvas* candidate) {
    return candidate && !candidate->isEmpty && candidate->item() &&
           IsCooldownItemType(candidate->item()->itemInfo.itemType);
}

// Finds the slot by its slotId, not by its place in the list. An unknown type or id leaves the
// source null, and the cooldown starts all the same.
void InventoryUI::ReloadSlot(SlotType type, int slotId) {
    SlotCanvas* source = nullptr;
    if (const auto* slots = GetSlotListByType(type)) {
        for (SlotCanvas* each : *slots) {
            if (each->slotId == slotId) {
                source = each;
                break;
            }
        }
    }
    BeginConsumableCooldown(source);
}

// Starts the shared cooldown unless one is still running; a second call neither restarts nor
// extends it.
void InventoryUI::BeginConsumableCooldown(SlotCanvas* source) {
    // The flag falls only when an update notices that time has run out. Without this call, a
    // cooldown that has just expired could still block the new one.
    UpdateConsumableCooldown();
    if (isReloading) return;
    slot_Reload = source;
    if (source) source->isReloadingThisSlot = true;
    _consumableCooldownDuration = ConsumableCooldownSeconds;
    _consumableCooldownUntil = Time::RealNow() + ConsumableCooldownSeconds;
    isReloading = true;
    // Draws the full bars at once instead of waiting for the next update.
    UpdateConsumableCooldown();
}

// Values that are not finite are ignored and leave the current cooldown as it is. The source slot
// is kept too, so a cooldown begun locally goes on showing on the same slot with the new times.
void InventoryUI::ApplyConsumableCooldownState(const ConsumableCooldownStateMsg& state) {
    if (!std::isfinite(state.remainingSeconds) || !std::isfinite(state.durationSeconds)) return;
    if (state.remainingSeconds <= 0) return ResetConsumableCooldown();
    // The duration is never shorter than the remainder, which keeps the fraction between 0 and 1.
    // With 3 seconds left of 5 the bars stand at 0.6; with 6 left of 5 the duration becomes 6 and
    // they start full.
    _consumableCooldownDuration = std::max(state.remainingSeconds, state.durationSeconds);
    isReloading = true;
    _consumableCooldownUntil = Time::RealNow() + state.remainingSeconds;
    UpdateConsumableCooldown();
}

// Works out the fill from the end time, so it does not depend on how often it is called. With a
// duration of 10 seconds and 4 left, the bars stand at 0.4.
void InventoryUI::UpdateConsumableCooldown() {
    if (!isReloading) return;
    const double remaining = _consumableCooldownUntil - Time::RealNow();
    if (remaining <= 0) return ResetConsumableCooldown();
    const float progress =
        _consumableCooldownDuration > 0 ? Clamp01(static_cast<float>(remaining) / _consumableCooldownDuration) : 0.0f;
    // The source gets its bar whatever it holds, because it may be a backpack whose entry was
    // used. The pass below skips it for that reason.
    if (Image* own = EnsureProgressBar(slot_Reload)) {
        own->SetFillAmount(progress);
        _consumableCooldownBars.insert(own);
    }
    ApplyUsableReloadProgress(slot_Reload, progress, _consumableCooldownBars);
}

// Empties just the bars this cooldown has filled, which the set remembers, and frees the source
// slot so that it can be chosen for equipping again.
void InventoryUI::ResetConsumableCooldown() {
    for (Image* bar : _consumableCooldownBars) bar->SetFillAmount(0);
    _consumableCooldownBars.clear();
    if (slot_Reload) slot_Reload->isReloadingThisSlot = false;
    slot_Reload = nullptr;
    _consumableCooldownUntil = 0;
    isReloading = false;
}

void InventoryUI::ApplyUsableReloadProgress(SlotCanvas* source, float progress, std::set<Image*>& touched) {
    for (const auto* slots : {&slots_inventory, &slots_sklad, &slotsAmynitions}) {
        ApplyUsableReloadProgress(*slots, source, progress, touched);
    }
    // The list is a reusable buffer. Clearing it first means that with no storage panel it is
    // empty, not left over from the previous update.
    _backpackReloadSlots.clear();
    if (const StoragePanelUI* panel = StoragePanelUI::Instance.Get())
        panel->CollectBackpackSlotCanvases(_backpackReloadSlots);
    ApplyUsableReloadProgress(_backpackReloadSlots, source, progress, touched);
    for (int i = 0; i < std::ssize(kFastSlotIds); ++i) {
        SetFastSlotReloadProgress(kFastSlotIds[i], circularProgressBar[i].Get(), progress, touched);
    }
}

// Reads each slot's contents anew on every pass, so the bars follow items that move during the
// cooldown. A missing bar is created only for a slot that holds a consumable.
void InventoryUI::ApplyUsableReloadProgress(const std::vector<SlotCanvas*>& slots, SlotCanvas* source, float progress,
                                            std::set<Image*>& touched) {
    for (SlotCanvas* each : slots) {
        if (each == source) continue;
        const bool holds = HoldsUsableItem(each);
        Image* bar = holds ? EnsureProgressBar(each) : each->boxProgressBar.Get();
        if (!bar) continue;
        if (holds) {
            bar->SetFillAmount(progress);
            touched.insert(bar);
        } else if (touched.contains(bar)) {
            // The item has left this slot since an earlier pass. Only a bar that this cooldown
            // filled is emptied.
            bar->SetFillAmount(0);
        }
    }
}

// The slot id serves directly as an index into the equipment list, and an id past its end is
// skipped. The ring follows the same rule as the bars: filled while a consumable is there, emptied
// once it leaves.
void InventoryUI::SetFastSlotReloadProgress(int slotId, Image* ring, float progress, std::set<Image*>& touched) {
    if (!ring || slotId >= std::ssize(slotsAmynitions)) return;
    if (HoldsUsableItem(slotsAmynitions[slotId])) {
        ring->SetFillAmount(progress);
        touched.insert(ring);
    } else if (touched.contains(ring)) {
        ring->SetFillAmount(0);
    }
}

// Returns the slot's own bar or makes one by cloning the first bar found among the inventory
// slots. If none of them has a bar, the result is null and callers draw nothing.
Image* InventoryUI::EnsureProgressBar(SlotCanvas* target) {
    if (!target) return nullptr;
    if (target->boxProgressBar) return target->boxProgressBar.Get();
    Image* model = nullptr;
    for (SlotCanvas* each : slots_inventory) {
        if (each->boxProgressBar) {
            model = each->boxProgressBar.Get();
            break;
        }
    }
    if (!model) return nullptr;
    Object& clone = model->Owner().Clone(&target->Owner());
    clone.SetName(model->Owner().Name());
    auto& bar = clone.Require<Image>();
    bar.SetFillAmount(0);
    // The bar lies over the slot, so it must not catch the pointer meant for it.
    bar.SetHitTarget(false);
    Object* icon = target->iconGo.Get();
    // The clone is already among the children, so the last valid index is the count minus one. The
    // bar goes right after an icon that sits directly in the slot. Otherwise it takes the model's
    // place, capped at the end: place 5 among 4 children becomes 3.
    const int last = static_cast<int>(target->Owner().ChildCount()) - 1;
    const int place = icon && icon->Parent() == &target->Owner() ? icon->SiblingIndex() + 1
                                                                 : std::min(model->Owner().SiblingIndex(), last);
    clone.SetSiblingIndex(place);
    target->boxProgressBar = bar;
    return &bar;
}

}  // namespace cinder

// The four quick slots on the game screen: equipment slots 5, 7, 8 and 9, their buttons, icons and counts.

#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/item_lookup.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// How often the quick slots count again what the player carries.
constexpr float kFastCountPeriod = 0.25f;

}  // namespace

// The quick slots are not numbered in a row, so a slot number cannot index the button, icon and
// count arrays directly. This gives the position they share, or -1 for a slot that is not a quick
// one, which callers must test before indexing.
int InventoryUI::FastSlotIndex(int slotId) {
    for (int i = 0; i < std::ssize(kFastSlotIds); ++i) {
        if (kFastSlotIds[i] == slotId) return i;
    }
    return -1;
}

void InventoryUI::ShowFastSlotButton(int slotId, bool shown) {
    const int index = FastSlotIndex(slotId);
    if (index < 0 || !button_fast_slot[index]) return;
    button_fast_slot[index]->SetActive(shown);
}

// With `action` the quick slot's button is filled from the equipment slot, which must therefore
// already hold the item and its amount. Without it the equipment slot gets its blank picture back
// and the button is hidden. Items that do not belong in a quick slot change nothing.
void InventoryUI::AmunitionUpdateLocal(bool action, std::string_view itemName, int slotId) {
    const ItemAsset asset = FindItem(itemName);
    if (!asset || asset->itemInfo.clothType != ClothTypeOnline::Slot_fast) return;
    const int index = FastSlotIndex(slotId);
    if (index < 0 || slotId >= std::ssize(slotsAmynitions)) return;
    SlotCanvas& worn = *slotsAmynitions[slotId];
    if (action) {
        ShowFastSlotButton(slotId, true);
        // Shows just the stack in the slot for now; RefreshFastSlotTotals replaces it with
        // everything carried at its next turn.
        SetFastSlotCount(col_fast_slot[index].Get(), worn.item(), worn.slotAmount);
        if (icon_fast_slot[index] && worn.item()) {
            icon_fast_slot[index]->SetSprite(worn.item()->icon.Get());
            icon_fast_slot[index]->SetColor(colors::kWhite);
        }
        return;
    }
    if (Image* icon = worn.IconImage()) {
        icon->SetSprite(sprite_nul_icon_amunition_slot_fast);
        icon->SetColor(colors::kWhite);
    }
    HideFastSlotButton(slotId);
}

// Clears the count and the icon along with hiding the button, so that nothing of the old item is
// left when the button is next shown.
void InventoryUI::HideFastSlotButton(int slotId) {
    const int index = FastSlotIndex(slotId);
    if (index < 0) return;
    ShowFastSlotButton(slotId, false);
    if (col_fast_slot[index]) SetFastSlotCount(col_fast_slot[index].Get(), nullptr, 0);
    // Without a picture the icon would be a plain square, which the HUD layout editor shows as it shows the slot.
    if (icon_fast_slot[index]) {
        icon_fast_slot[index]->SetSprite(nullptr);
        icon_fast_slot[index]->SetColor(colors::kClear);
    }
}

// The text is empty for no item, for a backpack and for a count below one, and the label's parent
// is shown only while there is text, so no empty plate remains.
void InventoryUI::SetFastSlotCount(Label* label, const ItemAsset& item, int count) {
    if (!label) return;
    const bool shows = item && item->itemInfo.itemType != ItemTypeOnline::Backpack && count > 0;
    const std::string text = shows ? std::to_string(count) : std::string();
    // Runs several times a second for every quick slot, so the label and its parent are touched
    // only when something differs.
    if (label->Text() != text) label->SetText(text);
    if (Object* parent = label->Owner().Parent(); parent && parent->IsActiveSelf() != !text.empty()) {
        parent->SetActive(!text.empty());
    }
}

void InventoryUI::RefreshFastSlotTotals() {
    for (int i = 0; i < std::ssize(kFastSlotIds); ++i) {
        RefreshFastSlotTotal(kFastSlotIds[i], button_fast_slot[i].Get(), col_fast_slot[i].Get());
    }
}

void InventoryUI::RefreshFastSlotTotal(int slotId, Object* button, Label* label) {
    // A button that is not active in the scene is passed over, which spares the counting and the
    // parsing of backpacks while the HUD is hidden.
    if (!label || !button || !button->IsActive() || slotId >= std::ssize(slotsAmynitions)) return;
    const SlotCanvas& worn = *slotsAmynitions[slotId];
    if (!worn.item() || worn.slotAmount < 1) return;
    const ItemDef& def = worn.item()->itemInfo;
    // Stays 0 for a backpack, which SetFastSlotCount shows as no number.
    int total = 0;
    if (def.itemType != ItemTypeOnline::Backpack) {
        // With 2 in the slot, 5 loose in the inventory, 3 in a carried backpack and 1 in the worn
        // one, the button shows 11. Other quick slots holding the same item are not added.
        total = worn.slotAmount + GetItemCountInventory(SlotType::Inventory, def.itemName) +
                GetItemCountInBackpacks(SlotType::Inventory, def.itemName) +
                GetItemCountInBackpacks(SlotType::Equipment, def.itemName);
    }
    SetFastSlotCount(label, worn.item(), total);
}

// The reload routine starts for any slot number, before the checks; only the count and the button
// depend on it being a quick slot. The count falls back to the slot's own stack until the next
// periodic total.
void InventoryUI::ButtonSlotFastActivInformation(int slotId) {
    StartRoutine(ReloadCoroutine(slotId));
    const int index = FastSlotIndex(slotId);
    if (index < 0 || slotId >= std::ssize(slotsAmynitions)) return;
    const SlotCanvas& worn = *slotsAmynitions[slotId];
    SetFastSlotCount(col_fast_slot[index].Get(), worn.item(), worn.slotAmount);
    if (worn.slotAmount < 1) HideFastSlotButton(slotId);
}

void InventoryUI::OnFrame() {
    UpdateConsumableCooldown();
    // Unscaled time keeps the counts fresh even when game time is slowed or stopped. The timer
    // restarts from zero, so a long frame leads to one recount and not to several in a row.
    _fastCountTimer += Time::UnscaledDelta();
    if (_fastCountTimer >= kFastCountPeriod) {
        _fastCountTimer = 0;
        RefreshFastSlotTotals();
    }
}

}  // namespace cinder

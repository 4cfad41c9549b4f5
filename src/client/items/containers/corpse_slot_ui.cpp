/*
 * Shows one stack of a container and turns clicks and drags on it into calls to the handlers given
 * to Bind. SetItem and ClearItem store the stack and redraw it through the SlotCanvas. A drag
 * takes one of two paths, fixed when it begins: it is forwarded to the enclosing ScrollView, or it
 * carries a ghost picture until FinishDrag works out the target. No handler changes the stack here
 * by itself; the slot shows the old one until its owner sets or clears it.
 */
#include "client/items/containers/corpse_slot_ui.h"

#include <cmath>

#include "base/text.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/drag_and_drop_item_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/item_lookup.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/equipment_paint.h"

namespace cinder {
namespace {

constexpr float kGhostAlpha = 0.85f;

}  // namespace

void CorpseSlotUI::Describe(TypeBuilder<CorpseSlotUI>& type) {
    type.Field("slotCanvas", &CorpseSlotUI::slotCanvas);
    type.Field("button", &CorpseSlotUI::button);
    type.Field("ScrollParentOnVerticalDrag", &CorpseSlotUI::ScrollParentOnVerticalDrag);
}

void CorpseSlotUI::OnCreate() {
    FindParts();
    DisableInventoryDragHandling();
    _rectTransform = Owner().Get<UiRect>();
    // Needed by SetBlocksHits, which lets the pointer see through this slot during a drag.
    _canvasGroup = Owner().GetOrAdd<CanvasGroup>();
}

// A panel fills the copies of its slot before their first frame, while they are still hidden.
void CorpseSlotUI::FindParts() {
    // Fills only what is missing, so links that are already set are kept and repeated calls are
    // cheap.
    if (!slotCanvas) slotCanvas = Owner().Get<SlotCanvas>();
    if (!button) button = Owner().Get<Button>();
}

void CorpseSlotUI::OnEnable() {
    // Repeated here so that an inventory handle switched on in the meantime does not compete with
    // this slot's own drag.
    DisableInventoryDragHandling();
}

void CorpseSlotUI::OnDisable() {
    // A panel closed under the carried stack hears of no release: the drag ends here, with nothing dropped, and the
    // picture that it carried over the windows goes with it.
    if (!_dragging) return;
    _dragging = false;
    SetBlocksHits(true);
    DestroyDragGhost();
}

void CorpseSlotUI::DisableInventoryDragHandling() {
    if (!slotCanvas) slotCanvas = Owner().Get<SlotCanvas>();
    // The tree, inactive objects included, is searched only while no handle is known; later calls
    // reuse the list. The references are checked before use, since a handle may have gone since
    // then.
    if (_inventoryDragHandlers.empty()) {
        Owner().VisitTree(Include::Inactive, [&](Object& object) {
            for (DragAndDropItem_Online* handle : object.GetAll<DragAndDropItem_Online>()) {
                _inventoryDragHandlers.emplace_back(handle);
            }
            return false;
        });
    }
    if (slotCanvas && slotCanvas->dr_drop) slotCanvas->dr_drop->SetEnabled(false);
    for (const auto& handle : _inventoryDragHandlers) {
        if (handle) handle->SetEnabled(false);
    }
}

void CorpseSlotUI::Bind(SlotHandler tap, SlotHandler doubleTap, DropHandler dropToInventory, MoveHandler moveWithin) {
    _tapHandler = std::move(tap);
    _doubleTapHandler = std::move(doubleTap);
    _dropToInventoryHandler = std::move(dropToInventory);
    _moveWithinHandler = std::move(moveWithin);
}

bool CorpseSlotUI::HasItem() const {
    return !IsBlank(_itemId) && _amount > 0;
}

// Leaves the lock as it is: while _locked is set, clicks and drags are refused whatever is passed
// for interactable.
void CorpseSlotUI::SetItem(std::string_view itemId, int32_t amount, bool interactable, int32_t bagPrice,
                           std::string_view bagContents, int32_t upgradeLevel) {
    _itemId = itemId;
    _amount = amount;
    _bagPrice = bagPrice;
    _bagContents = bagContents;
    _upgradeLevel = upgradeLevel;
    Redraw();
    SetInteractable(interactable);
}

void CorpseSlotUI::ClearItem() {
    _itemId.clear();
    _bagContents.clear();
    _lockHintKey.clear();
    _lockLevel = 0;
    _amount = 0;
    _upgradeLevel = 0;
    _bagPrice = 0;
    _locked = false;
    // Otherwise a tap on the old stack could pair with the first tap on the next one and count as
    // a double tap.
    _lastTapTime = 0;
    Redraw();
    if (slotCanvas) slotCanvas->SetLockOverlay(false, {});
    SetInteractable(false);
    SetSelected(false);
}

void CorpseSlotUI::SetInteractable(bool interactable) {
    // May run before OnCreate, so the button is looked up here too.
    FindParts();
    _interactable = interactable;
    if (button) button->SetInteractable(interactable);
}

void CorpseSlotUI::SetSelected(bool selected) {
    if (slotCanvas) slotCanvas->SetSelected(selected);
}

void CorpseSlotUI::SetLocked(bool locked, int32_t requiredLevel, std::string_view hintKey) {
    _locked = locked;
    _lockHintKey = locked ? hintKey : std::string_view{};
    _lockLevel = locked ? requiredLevel : 0;
    if (slotCanvas) slotCanvas->SetLockLevel(locked, _lockLevel);
    if (locked) SetInteractable(false);
}

// Draws the stack as a plain inventory slot that belongs to no list, so that nothing of the inventory's own
// bookkeeping (reloads, shop, magazines) shows on it.
void CorpseSlotUI::Redraw() {
    FindParts();
    SlotCanvas* slot = slotCanvas.Get();
    if (!slot) return;
    const ItemAsset asset = FindItem(_itemId);
    // An id without an asset is drawn as an empty slot, while HasItem goes by the id and the
    // amount alone.
    const bool filled = asset && _amount >= 1;

    slot->slotId = -1;
    slot->slotAmount = _amount;
    slot->nameBoezopas.clear();
    slot->slotFmmunitionSafety = 0;
    slot->typeBoezopas = 0;
    slot->ammoUnder.clear();
    slot->SlotShop = false;
    slot->slotType = SlotType::Inventory;
    slot->isReloadingThisSlot = false;

    slot->SetItem(asset);
    slot->bagContents = _bagContents;
    slot->isEmpty = !filled;
    slot->SetZamok(false, false);
    slot->SetUpgradeLevel(filled ? _upgradeLevel : 0);

    if (Image* icon = slot->IconImage()) {
        if (filled) {
            WeaponIconPixelGrid::SetSprite(icon, asset->icon.Get());
            EquipmentPaintVisuals::Apply(icon, EquipmentPaint::GetId(_bagContents));
            icon->SetColor(colors::kWhite);
        } else {
            // Slots are reused, so the earlier stack's sprite and paint are both replaced, and
            // zero alpha keeps the image without a sprite from showing.
            icon->SetSprite(nullptr);
            EquipmentPaintVisuals::Apply(icon, 0);
            icon->SetColor(colors::kWhite.WithAlpha(0));
        }
    }
    // Only items that can stack show a number: 12 of an item with a maximum of 30 reads "12", and
    // a single one reads "1", but an item with a maximum of 1 shows nothing.
    if (!filled || asset->itemInfo.maximumAmount < 2) {
        slot->SetAmountText("");
    } else {
        slot->SetAmountText(std::to_string(_amount));
    }
    slot->SetColor();
}

void CorpseSlotUI::OnPointerClick(const PointerEvent& event) {
    // Tested before _interactable, because locking also clears that flag and the hint would then
    // never be said.
    if (_locked) {
        if (!_lockHintKey.empty()) Service<NotificationOutlet>().Say(_lockHintKey, _lockLevel);
        return;
    }
    if (_dragging || !_interactable || !HasItem()) return;
    // Runs for each accepted tap, so a double tap calls this handler both times before the double
    // tap handler follows.
    if (_tapHandler) _tapHandler(*this);

    bool doubleTap = event.clickCount >= 2;
    if (!doubleTap) {
        const double now = event.time;
        const double previous = _lastTapTime;
        _lastTapTime = now;
        // Zero means that there is no earlier tap. Taps at 10.0 and 10.25 seconds are 0.25 apart
        // and make a double tap; taps at 10.0 and 10.5 do not, and the second becomes the new
        // first.
        doubleTap = previous > 0 && now - previous <= DoubleTapThreshold;
    }
    if (!doubleTap) return;
    // Uses up the pair, so that by time alone a third quick tap starts a new one.
    _lastTapTime = 0;
    if (_doubleTapHandler) _doubleTapHandler(*this);
}

bool CorpseSlotUI::CanDrag() const {
    return !_locked && _interactable && HasItem();
}

void CorpseSlotUI::OnBeginDrag(const PointerEvent& event) {
    if (ScrollParentOnVerticalDrag && Owner().Parent()) {
        if (ScrollView* scroll = Owner().Parent()->FindInParents<ScrollView>()) {
            // An upright drag belongs to the list, whether or not it has rows out of sight.
            const Vec2 moved = event.position - event.pressPosition;
            // A move of (10, -25) scrolls, while (25, 10) or an exact diagonal carries the stack.
            // A slot that cannot be dragged scrolls in either direction, so empty and locked slots
            // do not block the list.
            if (!CanDrag() || std::abs(moved.y) > std::abs(moved.x)) {
                // Remembered for the rest of the gesture: OnDrag and OnEndDrag pass their events
                // on while this is set, and _dragging stays false.
                _forwardScroll = scroll;
                scroll->OnBeginDrag(event);
                return;
            }
        }
    }
    if (!CanDrag() || !_rectTransform) return;
    // Opened before the stack is carried, so that the bag is there to be dropped on.
    if (InventoryUI::Instance) InventoryUI::Instance->EnsureInventoryOpen();
    _dragging = true;
    CreateDragGhost(event);
    // From here on the pointer's hit is what lies beneath this slot, which FinishDrag relies on to
    // find the target.
    SetBlocksHits(false);
}

void CorpseSlotUI::CreateDragGhost(const PointerEvent& event) {
    DestroyDragGhost();
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Object* hudCanvas = hud ? hud->canvas.Get() : nullptr;
    Image* icon = slotCanvas ? slotCanvas->IconImage() : nullptr;
    // Over the loot and the inventory that it is carried across.
    Object* front = hudCanvas ? UiPrefabLibrary::FrontOf(*hudCanvas) : nullptr;
    // Without a picture the drag still goes on; _dragGhost stays null, and moving or destroying it
    // does nothing.
    if (!front || !icon || !icon->GetSprite()) return;

    Object& ghost = UiPrefabLibrary::Create("ItemDragGhost", front);
    ghost.SetActive(true);
    ghost.SetAsLastSibling();
    if (Image* picture = ghost.FindInChildren<Image>(Include::Inactive)) {
        picture->SetSprite(icon->GetSprite());
        EquipmentPaintVisuals::Apply(picture, EquipmentPaint::GetId(_bagContents));
        picture->SetColor(colors::kWhite.WithAlpha(kGhostAlpha));
        picture->SetPreserveAspect(true);
        // The ghost lies under the pointer, so neither its picture nor its group may take hits, or
        // it would hide the drop target from FinishDrag.
        picture->SetHitTarget(false);
    }
    CanvasGroup& group = ghost.GetOrAdd<CanvasGroup>();
    group.SetBlocksHits(false);
    group.SetInteractable(false);
    UiRect* rect = ghost.Get<UiRect>();
    if (!rect) return ghost.Destroy();
    const UiRect* iconRect = icon->Owner().Get<UiRect>();
    // Matches the icon's size on screen, or else the slot's; OnBeginDrag has already made sure
    // that _rectTransform is there.
    rect->SetSize(iconRect ? iconRect->Size() : _rectTransform->Size());
    _dragGhost = rect;
    MoveDragGhost(event.position);
}

void CorpseSlotUI::MoveDragGhost(Vec2 pointer) {
    if (_dragGhost) _dragGhost->Owner().SetPosition(Vec3(pointer, 0));
}

void CorpseSlotUI::DestroyDragGhost() {
    if (_dragGhost) _dragGhost->Owner().Destroy();
    _dragGhost = nullptr;
}

void CorpseSlotUI::OnDrag(const PointerEvent& event) {
    if (_forwardScroll) return _forwardScroll->OnDrag(event);
    if (_dragging) MoveDragGhost(event.position);
}

void CorpseSlotUI::OnEndDrag(const PointerEvent& event) {
    if (_forwardScroll) {
        ScrollView* scroll = _forwardScroll.Get();
        // Released before the list is told, so the next drag chooses its path afresh.
        _forwardScroll = nullptr;
        scroll->OnEndDrag(event);
        return;
    }
    if (!_dragging) return;
    // The handlers run while _dragging is still set. Should one of them disable this slot,
    // OnDisable does the cleaning up, and repeating it below does no harm.
    FinishDrag(event);
    _dragging = false;
    SetBlocksHits(true);
    DestroyDragGhost();
}

SlotCanvas* CorpseSlotUI::InventorySlotAt(InventoryUI& inventory, Vec2 screenPoint) {
    // Goes by the rectangles alone and not by the pointer's hit; the first match in list order
    // wins.
    for (SlotCanvas* slot : *inventory.GetSlotListByType(SlotType::Inventory)) {
        const UiRect* rect = slot ? slot->Owner().Get<UiRect>() : nullptr;
        if (rect && rect->ContainsScreenPoint(screenPoint)) return slot;
    }
    return nullptr;
}

bool CorpseSlotUI::OverInventory(InventoryUI& inventory, const PointerEvent& event, bool inLoot,
                                 SlotCanvas*& candidate) {
    Object* inventoryPanel = inventory.InventoryPanel();
    if (!inventoryPanel) return false;
    Object* hit = event.hit.Get();
    const auto contains = [&](const Object* object) {
        const UiRect* rect = object ? object->Get<UiRect>() : nullptr;
        return rect && rect->ContainsScreenPoint(event.position);
    };
    bool over = false;
    // A hit inside the loot window does not count as the bag by its place in the tree, but the
    // rectangle tests below still can. FinishDrag therefore checks inLoot once more.
    if (!inLoot && hit && hit->IsWithin(*inventoryPanel)) {
        over = true;
    } else if (contains(inventory.InventoryItem()) || contains(inventoryPanel)) {
        over = true;
    } else {
        // What the pointer hovers: the hit and everything above it.
        for (Object* hovered = hit; hovered; hovered = hovered->Parent()) {
            if (!candidate) candidate = hovered->FindInParents<SlotCanvas>();
            if (!inLoot && hovered->IsWithin(*inventoryPanel)) {
                over = true;
                break;
            }
        }
    }
    // A slot found through the hit is kept. Only without one are the bag's slots searched by
    // position, and a match there counts as over the bag.
    if (candidate) return over;
    if (SlotCanvas* slot = InventorySlotAt(inventory, event.position)) {
        candidate = slot;
        return true;
    }
    return over;
}

// Works out the slot under the pointer first, then sorts the drop: another container slot, the bag
// or an equipment slot, or nowhere, in which case no handler is called.
void CorpseSlotUI::FinishDrag(const PointerEvent& event) {
    Object* hit = event.hit.Get();
    SlotCanvas* candidate = hit ? hit->FindInParents<SlotCanvas>() : nullptr;

    const LootPanelUI* loot = LootPanelUI::Instance.Get();
    const bool inLoot = hit && loot && loot->ContainsTransform(hit);
    const bool onContainerSlot = candidate && candidate->Owner().FindInParents<CorpseSlotUI>(Include::Inactive);

    InventoryUI* inventory = InventoryUI::Instance.Get();
    const bool overInventory = inventory && OverInventory(*inventory, event, inLoot, candidate);
    // A slot counts as the player's only if the inventory manages it, since container slots are
    // drawn with the same SlotCanvas and also carry the Inventory type.
    const bool managed = candidate && inventory && inventory->IsManagedSlot(candidate);
    const bool toInventorySlot = managed && candidate->slotType == SlotType::Inventory;
    const bool toEquipmentSlot = managed && candidate->slotType == SlotType::Equipment;

    if (onContainerSlot) {
        CorpseSlotUI* target = candidate->Owner().FindInParents<CorpseSlotUI>(Include::Inactive);
        if (_moveWithinHandler && target && target != this && !target->IsLocked()) _moveWithinHandler(*this, *target);
        // Returns even when nothing was moved, so a drop on a locked container slot or on this
        // slot itself never falls through to the inventory.
        return;
    }
    // An equipment slot is accepted even outside the bag's panel. Over the bag but on no managed
    // slot, the handler gets null and the choice of place is left to it.
    if (!inLoot && (overInventory || toInventorySlot || toEquipmentSlot)) {
        if (_dropToInventoryHandler)
            _dropToInventoryHandler(*this, toInventorySlot || toEquipmentSlot ? candidate : nullptr);
        // A tap from before the drop must not pair with the next one.
        _lastTapTime = 0;
    }
}

void CorpseSlotUI::SetBlocksHits(bool blocks) {
    if (_canvasGroup) _canvasGroup->SetBlocksHits(blocks);
}

}  // namespace cinder

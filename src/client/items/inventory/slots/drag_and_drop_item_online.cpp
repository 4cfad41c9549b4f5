/*
 * Turns pointer events on a slot's icon into one of three things: a tap, a scroll of the
 * surrounding list, or an item drag. The press records where and when it began; the first move
 * past the tap threshold chooses between scrolling and carrying, and that choice holds until
 * release. While carried, the icon leaves its slot and is drawn in front of the windows, so it is
 * put back before the drop is handled. A drop is offered to one taker after another, and only what
 * none of them claims or refuses becomes an exchange between two slots.
 */
#include "client/items/inventory/slots/drag_and_drop_item_online.h"

#include "base/enum_names.h"
#include "base/log.h"
#include "client/items/containers/recycle_panel_ui.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/economy_outlet.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr float kDraggedIconAlpha = 0.75f;

bool IsWeapon(const SlotCanvas& slot) {
    return slot.item() && slot.item()->itemInfo.clothType == ClothTypeOnline::Weapon;
}

std::string_view ClothName(ClothTypeOnline cloth) {
    return NameOf(cloth);
}

/// Hands a drop to the trade when it moves an item into the trade, out of it or within it. Whether the trade had a
/// part in it: one that takes in a partner's slot, or gives out of the trade to nowhere, is refused.
bool HandledByTrade(const SlotCanvas& source, const SlotCanvas* target) {
    auto& economy = Service<EconomyOutlet>();
    // Goods from a shop slot do not enter the trade: such a drop falls through to the last line,
    // which claims it without sending anything.
    if (target && !source.isTradeSlot && !source.SlotShop && target->isTradeSlot) {
        economy.OnDropToTrade(source.slotType, source.slotId, target->tradeSlotIndex);
        return true;
    }
    if (source.isTradeSlot && target && !target->isTradeSlot && !target->isPartnerSlot) {
        economy.OnDropFromTrade(source.tradeSlotIndex, target->slotType, target->slotId);
        return true;
    }
    if (source.isTradeSlot && target && target->isTradeSlot) {
        economy.OnReorderTrade(source.tradeSlotIndex, target->tradeSlotIndex);
        return true;
    }
    // Claims whatever else touches the trade, so the caller stops here and a trade slot never
    // reaches the ordinary exchange.
    return source.isTradeSlot || (target && (target->isTradeSlot || target->isPartnerSlot));
}

/// Hands a drop on the storage's or the recycler's window, where one is open under the pointer. Whether one took it.
bool HandledByPanel(SlotCanvas& source, const Object& under) {
    // A shop's goods are not the player's to put into a chest or a recycler.
    if (source.SlotShop) return false;
    // The storage is asked first, so it wins if the object under the pointer belongs to both
    // windows.
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get();
        panel && panel->IsVisible() && panel->ContainsTransform(under)) {
        panel->OnDropFromInventory(&source, panel->IndexOfSlotTransform(under));
        return true;
    }
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get();
        panel && panel->IsVisible() && panel->ContainsTransform(under)) {
        panel->OnDropFromInventory(&source, panel->SectionIndexOfInputTransform(under));
        return true;
    }
    return false;
}

/// Whether a quick slot refuses what would land in it: the carried item, or the one it swaps with in the bag.
bool RefusedByQuickSlot(const SlotCanvas& source, const SlotCanvas& target) {
    // What would travel back to the source slot. It stays null for an equipment target or an empty
    // one, where this check has no returning item to judge.
    const ItemDef* displaced =
        target.slotType != SlotType::Equipment && target.item() && !target.isEmpty ? &target.item()->itemInfo : nullptr;
    // A swap moves two items, so the rule runs twice with the roles reversed: the carried item
    // against the target, then the displaced one against the source.
    return InventoryUI::RefusesForQuickSlot(&target, source.item() ? &source.item()->itemInfo : nullptr) ||
           InventoryUI::RefusesForQuickSlot(&source, displaced);
}

}  // namespace

void DragAndDropItem_Online::Describe(TypeBuilder<DragAndDropItem_Online>& type) {
    type.Field("scrollDragHoldDelay", &DragAndDropItem_Online::scrollDragHoldDelay);
}

void DragAndDropItem_Online::OnStart() {
    Find();
}

// Fills in only what is still missing, so it can run again at each press and pick up a slot or
// list that was not there on start. Inactive parents are searched too, because the window may be
// hidden at the time.
void DragAndDropItem_Online::Find() {
    if (!Slot) Slot = Owner().FindInParents<SlotCanvas>(Include::Inactive);
    if (!parentScrollRect && Slot && Slot->Owner().Parent()) {
        parentScrollRect = Slot->Owner().Parent()->FindInParents<ScrollView>(Include::Inactive);
    }
    if (!dragImage) {
        dragImage = Slot ? Slot->IconImage() : nullptr;
        if (!dragImage) dragImage = Owner().FindInChildren<Image>(Include::Inactive);
    }
}

// An item alone is not enough: a slot flagged as empty counts as empty even while it still refers
// to one.
bool DragAndDropItem_Online::IsFilled() const {
    return Slot && Slot->item() && !Slot->isEmpty;
}

void DragAndDropItem_Online::OnPointerDown(const PointerEvent& event) {
    Find();
    if (!Slot || Slot->isPartnerSlot || Slot->isReloadingThisSlot) return;
    // The player is told about the lock at the press; later moves and the release only reset the
    // state.
    if (InventoryUI::IsLockedWarehouseSlot(Slot)) {
        InventoryUI::NotifyLockedWarehouseSlot(Slot);
        return ResetInteractionState();
    }
    // Shop slots take part whether or not they count as filled, here and in the drag and release
    // handlers.
    if (IsFilled() || Slot->SlotShop) {
        if (InventoryUI::Instance) InventoryUI::Instance->UpdatePointerDown(Slot);
        movedWhilePressed = false;
        isDraggingItem = false;
        drag = true;
    } else {
        movedWhilePressed = isDraggingItem = drag = false;
    }
    isScrollingParent = false;
    // Kept for an empty slot too, since a press there can still scroll the list. The position and
    // time decide between tap, scroll and carry, and the parent is where ReturnHome puts the icon
    // back.
    pressPosition = event.position;
    pointerDownTime = event.time;
    originalParent = Owner().Parent();
    const UiRect* rect = Owner().Get<UiRect>();
    // The icon's own origin on the screen at the press, from which FollowPointer measures. Without
    // a rect the plain position serves.
    _grabbedAt = rect ? rect->LocalToScreen({0, 0}) : Vec2(Owner().Position());
}

void DragAndDropItem_Online::OnDragPossible(const PointerEvent& event) {
    if (parentScrollRect) parentScrollRect->OnDragPossible(event);
}

// The caller picks the begin, move or end step as a member pointer, so the check for a slot
// outside any scroll view is made in one place.
void DragAndDropItem_Online::ForwardToScroll(const PointerEvent& event,
                                             void (DragHandler::*step)(const PointerEvent&)) {
    if (parentScrollRect) (static_cast<DragHandler&>(*parentScrollRect).*step)(event);
}

void DragAndDropItem_Online::OnDrag(const PointerEvent& event) {
    if (!Slot) return;
    if (InventoryUI::IsLockedWarehouseSlot(Slot)) return ResetInteractionState();
    if (Slot->isReloadingThisSlot) return;

    // An empty slot has nothing to carry, so any move scrolls at once, without the tap threshold.
    if (!IsFilled() && !Slot->SlotShop) {
        if (!isScrollingParent) BeginScrollingParent(event);
        return ForwardToScroll(event, &DragHandler::OnDrag);
    }
    const auto& window = InventoryUI::Instance;
    const bool windowShown = window && window->InventoryItem() && window->InventoryItem()->IsActive();
    // If the inventory closes in the middle of a drag and no trade is being edited, the gesture
    // ends as if the pointer had been released here.
    if (!windowShown && !Service<EconomyOutlet>().IsTradeEditing()) return OnPointerUp(event);

    const Vec2 moved = event.position - pressPosition;
    // Compares squares to avoid a root. A move of exactly the threshold is still a tap: with a
    // threshold of 10, a move of (6, 8) gives 100 against 100 and is ignored.
    if (glm::dot(moved, moved) <= TapDragThreshold * TapDragThreshold) return;
    // Stays set for the rest of the press, so coming back to the starting point does not make it a
    // tap again.
    movedWhilePressed = true;

    if (!isDraggingItem && !isScrollingParent) CarryOrScroll(event, moved);
    if (isScrollingParent) return ForwardToScroll(event, &DragHandler::OnDrag);
    if (isDraggingItem) FollowPointer(event.position);
}

// The list gets its begin step before any move, and the flag makes sure that happens once per
// gesture.
void DragAndDropItem_Online::BeginScrollingParent(const PointerEvent& event) {
    isScrollingParent = true;
    ForwardToScroll(event, &DragHandler::OnBeginDrag);
}

// Chooses once per gesture. Sideways moves carry the item at once, and so does an exact diagonal,
// since upright needs the larger vertical part. An upright move scrolls only if the list scrolls
// that way and the press was shorter than the hold delay, so holding first lets the player carry
// an item up or down.
void DragAndDropItem_Online::CarryOrScroll(const PointerEvent& event, Vec2 moved) {
    const bool upright = std::abs(moved.y) > std::abs(moved.x);
    if (!parentScrollRect || !upright) return BeginItemDrag();
    const bool held = event.time - pointerDownTime >= scrollDragHoldDelay;
    if (!parentScrollRect->Scrolls(kAxisY) || held) return BeginItemDrag();
    BeginScrollingParent(event);
}

void DragAndDropItem_Online::FollowPointer(Vec2 pointer) {
    // The point that was pressed stays under the pointer, however far it went before the drag began.
    const Vec2 wanted = _grabbedAt + (pointer - pressPosition);
    const UiRect* rect = Owner().Get<UiRect>();
    if (!rect) return Owner().SetPosition(wanted);
    // The target is a screen point, while the position is set in world space, so it passes through
    // the rect's local space.
    Owner().SetPosition(Owner().LocalToWorld(Vec3(rect->ScreenToLocal(wanted), 0)));
}

void DragAndDropItem_Online::BeginItemDrag() {
    if (isDraggingItem) return;
    isDraggingItem = true;
    if (dragImage) {
        dragImage->SetColor(colors::kWhite.WithAlpha(kDraggedIconAlpha));
        // The carried icon lies right under the pointer; if it still took hits, the release would
        // find the icon instead of the slot beneath it.
        dragImage->SetHitTarget(false);
    }
    // Placement and sibling index must be read before the icon is moved to the front, as they
    // describe its place within the slot.
    if (auto* rect = Owner().Get<UiRect>()) _homePlacement = rect->Placement();
    _homeIndex = Owner().SiblingIndex();
    // Over every window, so that it is seen wherever it is carried.
    UiPrefabLibrary::CarryToFront(Owner());
}

void DragAndDropItem_Online::OnPointerUp(const PointerEvent& event) {
    if (!Slot) return;
    if (InventoryUI::IsLockedWarehouseSlot(Slot)) return ResetInteractionState();
    drag = false;
    if (Slot->isReloadingThisSlot) return ResetInteractionState();
    if (!IsFilled() && !Slot->SlotShop) {
        // A list that was sent a begin step also needs its end step, or it would go on treating
        // the drag as active.
        if (isScrollingParent) ForwardToScroll(event, &DragHandler::OnEndDrag);
        return ResetInteractionState();
    }
    if (isScrollingParent) {
        ForwardToScroll(event, &DragHandler::OnEndDrag);
        return ResetInteractionState();
    }
    // The icon goes home before the drop is handled, so an exchange that redraws the slots finds
    // it in its own slot.
    if (isDraggingItem) ReturnHome();
    if (!movedWhilePressed) {
        // The state is cleared before the tap is passed on, so the reset cannot overwrite what the
        // handler does to the slot's icon.
        ResetInteractionState();
        if (InventoryUI::Instance) InventoryUI::Instance->HandleSlotPointerUp(Slot, event);
        return;
    }
    FinishItemDrag(event);
    ResetInteractionState();
}

// The order decides who gets the drop: shop cart, trade, storage or recycler, upgrade panel, and
// last the plain exchange. Each step returns once it has claimed or refused the drop, and a
// release over nothing leaves the item where it was.
void DragAndDropItem_Online::FinishItemDrag(const PointerEvent& event) {
    Object* under = event.hit.Get();
    if (!under) return;
    if (Service<EconomyOutlet>().TryDropToShopCart(Slot->slotType, Slot->slotId, *under)) return;
    if (under->Tag() == "SlotShop") return;

    SlotCanvas* target = under->FindInParents<SlotCanvas>();
    SlotCanvas& source = *Slot;
    if (HandledByTrade(source, target) || HandledByPanel(source, *under)) return;
    if (!target || target->isReloadingThisSlot) return;
    if (InventoryUI::Instance && InventoryUI::Instance->TryDropOnUpgradePanelSlot(target, &source)) return;
    // Shop goods stop here: the cart and the upgrade panel have had their chance, and an exchange
    // would move goods the player has not bought.
    if (source.SlotShop || RefusedByQuickSlot(source, *target)) return;
    if (!EquipmentRuleAllows(*target)) return;
    if (InventoryUI::Instance) InventoryUI::Instance->ExchangeSlotData(target, &source);
}

// Decides whether an exchange fits the equipment slots, which hold one cloth type each. Between
// two slots that are not equipment, everything is allowed.
bool DragAndDropItem_Online::EquipmentRuleAllows(const SlotCanvas& target) const {
    const SlotCanvas& source = *Slot;
    const ClothTypeOnline sourceCloth = source.item() ? source.item()->itemInfo.clothType : ClothTypeOnline::None;
    if (target.slotType == SlotType::Equipment) {
        Log::Debug("Отпустили слот над слотом амуниции");
        // A source without an item counts as None, so it passes only where the slot's own type is
        // None as well.
        if (target.clothType != sourceCloth) {
            Log::Debug("Амуниция разная по типу {} != {}", ClothName(target.clothType), ClothName(sourceCloth));
            return false;
        }
        Log::Debug("Слоты одинаковы по типу");
        if (IsWeapon(target)) {
            Log::Debug("В слоте лежит оружие");
            // The reload belongs to the weapon in use, so swapping it has to wait until the reload
            // ends.
            if (InventoryUI::IsLocalPlayerReloading()) {
                Log::Debug("Идет перезарядка сменить нельзя");
                return false;
            }
            Log::Debug("Меняем местами оружие");
            return true;
        }
        Log::Debug("Меняем местами Амуницию ");
        return true;
    }
    if (!target.item() || target.isEmpty) {
        Log::Debug("Слот пустой можно сменить");
        return true;
    }
    Log::Debug("В слоте что то лежит");
    // Only a swap out of an equipment slot needs more checks, because the target's item would then
    // land in that slot.
    if (source.slotType != SlotType::Equipment) return true;
    if (sourceCloth == ClothTypeOnline::Weapon) {
        Log::Debug("В слоте лежит оружие");
        if (InventoryUI::IsLocalPlayerReloading()) Log::Debug("Идет перезарядка сменить нельзя");
        return false;
    }
    // The item coming back must match the slot it goes to: a helmet dropped on a jacket in the bag
    // is refused, on another helmet it swaps.
    const ClothTypeOnline targetCloth = target.item()->itemInfo.clothType;
    if (targetCloth != sourceCloth) {
        Log::Debug("Слоты разные по типу {} != {}", ClothName(targetCloth), ClothName(sourceCloth));
        return false;
    }
    Log::Debug("Слоты одинаковые по типу ");
    return true;
}

// Ends every gesture, finished or broken off, and can run at any point of one: it restores the
// icon's look, place and hit testing, then clears the flags.
void DragAndDropItem_Online::ResetInteractionState() {
    if (dragImage) {
        if (IsFilled()) {
            dragImage->SetColor(colors::kWhite);
        } else {
            // An emptied slot gets its placeholder from the inventory window. Only an image that
            // is not the slot's own icon is made transparent, since hiding the icon would hide the
            // placeholder too.
            if (Slot && Slot->IconImage() && InventoryUI::Instance) InventoryUI::Instance->SetEmptySlotIcon(Slot);
            if (!Slot || dragImage != Slot->IconImage()) dragImage->SetColor(colors::kWhite.WithAlpha(0));
        }
        dragImage->SetHitTarget(true);
    }
    ReturnHome();
    drag = movedWhilePressed = isDraggingItem = isScrollingParent = false;
}

void DragAndDropItem_Online::ReturnHome() {
    // Does nothing if the icon never left its slot, so the second call, made by the reset after a
    // drop, is harmless.
    if (!originalParent || Owner().Parent() == originalParent.Get()) return;
    // The parent comes first, because the sibling index counts among the children of the current
    // parent. The saved placement then undoes the movement of the drag.
    Owner().SetParent(originalParent.Get(), Keep::LocalPlacement);
    // Back at its place among the slot's parts, under the amount and the badges drawn over it.
    Owner().SetSiblingIndex(_homeIndex);
    if (auto* rect = Owner().Get<UiRect>()) rect->SetPlacement(_homePlacement);
}

}  // namespace cinder

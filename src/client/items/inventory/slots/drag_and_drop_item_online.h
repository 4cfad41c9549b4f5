#pragma once

#include <string>

#include "base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Image;
class ScrollView;
class SlotCanvas;
struct ItemScriptblObjectsOnline;

/// The handle inside an item slot: turns a touch into a tap, a drag of the item or a scroll of the list around it, and
/// on release hands the drop to whatever takes it.
class DragAndDropItem_Online final : public Component, public PressHandler, public DragHandler {
public:
    /// The tap radius, in screen pixels.
    static constexpr float TapDragThreshold = 12;

    static void Describe(TypeBuilder<DragAndDropItem_Online>& type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDragPossible(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    bool IsDraggingItem() const { return isDraggingItem; }
    /// Back home, idle, with the icon shown as the slot wants it.
    void ResetInteractionState();

    SlotCanvas* Slot = nullptr;
    bool drag = false;
    float scrollDragHoldDelay = 0.14f;  ///< Seconds of holding before an upright move drags instead of scrolling.

private:
    void OnStart() override;

    void BeginItemDrag();
    /// Hands the press on to the list that holds the slot, from here on.
    void BeginScrollingParent(const PointerEvent& event);
    /// Lets a press that moved far enough carry the item, or scroll the list: an upright one in a list that scrolls
    /// that way scrolls it, unless it was held first.
    void CarryOrScroll(const PointerEvent& event, Vec2 moved);
    void FollowPointer(Vec2 pointer);
    void ReturnHome();
    void FinishItemDrag(const PointerEvent& event);
    void Find();
    bool IsFilled() const;
    void ForwardToScroll(const PointerEvent& event, void (DragHandler::*step)(const PointerEvent&));
    /// Whether an item dropped on `target` may change places with the dragged one.
    bool EquipmentRuleAllows(const SlotCanvas& target) const;

    bool movedWhilePressed = false;
    bool isDraggingItem = false;
    bool isScrollingParent = false;
    Vec2 pressPosition{};
    Vec2 _grabbedAt{};  ///< Where the handle's origin was on the screen at the press.
    double pointerDownTime = 0;
    ScrollView* parentScrollRect = nullptr;
    Image* dragImage = nullptr;
    Ref<Object> originalParent;
    RectPlacement _homePlacement;
    int _homeIndex = 0;  ///< Its place among its home parent's children.
};

}  // namespace cinder

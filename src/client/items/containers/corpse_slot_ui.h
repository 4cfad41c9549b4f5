#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_event.h"

namespace cinder {

class Button;
class CanvasGroup;
class DragAndDropItem_Online;
class InventoryUI;
class ScrollView;
class SlotCanvas;
class UiRect;

/// A slot of a container that is not the player's own inventory: a corpse's loot, a storage or backpack, a
/// recycler's inputs and outputs, a dungeon chest. It draws through the ordinary slot's `SlotCanvas` but replaces the
/// inventory's drag handle with its own rules: a tap selects, a double tap or a drop onto the inventory takes the
/// stack out, a drop onto another container slot moves it. It only reports; the owning panel sends the requests.
class CorpseSlotUI final : public Component, public ClickHandler, public DragHandler {
public:
    using SlotHandler = std::function<void(CorpseSlotUI&)>;
    /// The inventory or equipment slot dropped on, or null for the window's empty space.
    using DropHandler = std::function<void(CorpseSlotUI&, SlotCanvas*)>;
    using MoveHandler = std::function<void(CorpseSlotUI& dragged, CorpseSlotUI& target)>;

    /// Seconds of unscaled time within which a second tap counts as a double tap.
    static constexpr float DoubleTapThreshold = 0.3f;

    static void Describe(TypeBuilder<CorpseSlotUI>& type);

    /// Any handler may be empty.
    void Bind(SlotHandler tap, SlotHandler doubleTap, DropHandler dropToInventory, MoveHandler moveWithin);
    void SetItem(std::string_view itemId, int32_t amount, bool interactable, int32_t bagPrice,
                 std::string_view bagContents, int32_t upgradeLevel);
    void ClearItem();
    void SetInteractable(bool interactable);
    void SetSelected(bool selected);
    /// Unlocking leaves the slot as little interactable as locking made it. A locked slot shows the level it opens at,
    /// and a tap on it says the text of `hintKey` with that level, both in the language of the moment.
    void SetLocked(bool locked, int32_t requiredLevel = 0, std::string_view hintKey = {});

    const std::string& ItemId() const { return _itemId; }
    int32_t Amount() const { return _amount; }
    int32_t UpgradeLevel() const { return _upgradeLevel; }
    int32_t BagPrice() const { return _bagPrice; }
    const std::string& BagContents() const { return _bagContents; }
    bool IsLocked() const { return _locked; }
    bool IsInteractable() const { return _interactable; }
    bool HasItem() const;
    SlotCanvas* Slot() const { return slotCanvas.Get(); }

    /// Whether a mostly upright drag scrolls the enclosing list instead of carrying the stack.
    bool ScrollParentOnVerticalDrag = false;

    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void DisableInventoryDragHandling();
    void FindParts();
    void Redraw();
    bool CanDrag() const;
    void CreateDragGhost(const PointerEvent& event);
    void MoveDragGhost(Vec2 pointer);
    void DestroyDragGhost();
    void FinishDrag(const PointerEvent& event);
    /// Whether the drop lands on the bag: over its panel, its button or one of its slots. Where the pointer is over no
    /// slot yet, `candidate` becomes the slot of the bag's under it, if any.
    static bool OverInventory(InventoryUI& inventory, const PointerEvent& event, bool inLoot, SlotCanvas*& candidate);
    /// The slot of the bag's list under the point of the screen, or null.
    static SlotCanvas* InventorySlotAt(InventoryUI& inventory, Vec2 screenPoint);
    void SetBlocksHits(bool blocks);

    Ref<SlotCanvas> slotCanvas;
    Ref<Button> button;
    std::string _itemId;
    int32_t _amount = 0;
    int32_t _upgradeLevel = 0;
    int32_t _bagPrice = 0;
    std::string _bagContents;
    bool _interactable = true;
    bool _locked = false;
    std::string _lockHintKey;
    int32_t _lockLevel = 0;
    double _lastTapTime = 0;
    SlotHandler _tapHandler;
    SlotHandler _doubleTapHandler;
    DropHandler _dropToInventoryHandler;
    MoveHandler _moveWithinHandler;
    Ref<UiRect> _rectTransform;
    Ref<CanvasGroup> _canvasGroup;
    std::vector<Ref<DragAndDropItem_Online>> _inventoryDragHandlers;
    Ref<UiRect> _dragGhost;
    bool _dragging = false;
    Ref<ScrollView> _forwardScroll;
};

}  // namespace cinder

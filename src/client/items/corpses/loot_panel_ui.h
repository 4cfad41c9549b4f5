#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/items/corpse.h"

namespace cinder {

class Button;
class CorpseSlotUI;
class Label;
class SlotCanvas;

/// The loot of one corpse beside the inventory window: one stack or everything is taken by a request, and the panel
/// redraws only from the corpse states that follow. The player's input opens and closes it.
class LootPanelUI final : public Component {
public:
    static constexpr int32_t MinSlotCount = 8;
    static inline Ref<LootPanelUI> Instance;

    static void Describe(TypeBuilder<LootPanelUI>& type);

    int32_t OpenedCorpseId() const { return _openedCorpseId; }
    bool IsVisible() const;
    bool WasTakeAllRequestedFor(int32_t corpseId) const {
        return _takeAllRequested && corpseId == _takeAllRequestedCorpseId;
    }
    void ClearTakeAllRequested();

    void Open(int32_t corpseId);
    void Close();
    /// Its own close button, or Escape: it stays shut, and the inventory open, until the player leaves the corpse, as
    /// a chest's close leaves the inventory open.
    void CloseByPlayer();
    /// The panel's root or something inside it; drops there do not count as drops onto the inventory.
    bool ContainsTransform(const Object* target) const;

    void HandleCorpseUpdated(int32_t corpseId, const CorpseState& state);
    void HandleCorpseRemoved(int32_t corpseId);
    void HandleTakeLootResponse(const CorpseTakeLootResponseMsg& msg);
    void HandleTakeAllClicked();
    void HandleSlotTapped(CorpseSlotUI& slot);
    void HandleSlotDoubleTapped(CorpseSlotUI& slot);
    void HandleSlotDroppedToInventory(CorpseSlotUI& slot, SlotCanvas* target);

    /// The object shown and hidden; the panel's own when empty.
    Ref<Object> panelRoot;
    /// The parent of the slots; the panel's own object when empty.
    Ref<Object> slotsContainer;
    /// Copied when the loot has more stacks than there are slots.
    Ref<Object> slotPrefab;
    Ref<Button> takeAllButton;
    /// The dead creature's name.
    Ref<Label> ownerNameText;
    /// How to take a stack; touch has its own wording.
    Ref<Label> hintText;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    Object& Root() const;
    void EnsureSlotPool(size_t required);
    void BindSlot(CorpseSlotUI& slot);
    void RenderCorpse(const CorpseState& state);
    void ClearSlots();
    void SelectSlot(CorpseSlotUI* slot);
    void RefreshInteractableState();
    void RequestTakeItem(const std::string& itemId);
    void CloseNextFrame();

    int32_t _openedCorpseId = -1;
    bool _takeRequestPending = false;
    bool _takeAllRequested = false;
    int32_t _takeAllRequestedCorpseId = -1;
    Ref<CorpseSlotUI> _selectedSlot;
    std::vector<Ref<CorpseSlotUI>> _slotPool;
    RoutineHandle delayedCloseCoroutine;
};

}  // namespace cinder

#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class NoticeText;

class Button;
class CorpseSlotUI;
class InputField;
class Label;
class SlotCanvas;
class Template;
struct BackpackActionResponseMsg;
struct BackpackContentsMsg;
struct StorageActionResponseMsg;
struct StorageContentsMsg;
struct StorageSlot;
struct StorageUpgradeResponseMsg;

/// The container window beside the inventory: the contents of one placed storage (of which its level opens 4 to 24
/// slots) or of one backpack that lies in a slot of the player's. It holds nothing of its own: every action is one
/// request, and the server's next contents redraw it.
class StoragePanelUI final : public Component {
public:
    static inline Ref<StoragePanelUI> Instance;

    static constexpr int VisibleSlotCount = 24;
    static constexpr int StorageMaxLevel = 5;
    static constexpr int BaseSlots = 4;
    static constexpr int SlotsPerLevel = 4;
    /// The gold for the upgrade that reaches each level.
    static constexpr std::array<int32_t, 6> UpgradeGoldCost = {0, 100000, 200000, 300000, 400000, 500000};
    /// In UTF-16 units, as the server counts.
    static constexpr int LabelMaxLength = 24;

    static int SlotCountForLevel(int level);
    static int RequiredLevelForSlot(int slotIndex);
    /// -1 at the highest level, and for a negative one.
    static int GetUpgradeCost(int currentLevel);

    static void Describe(TypeBuilder<StoragePanelUI>& type);

    bool IsVisible() const;
    int32_t OpenedStorageId() const { return _openedStorageId; }
    int Level() const { return _level; }

    void Open(int32_t storageId);
    void OpenBackpack(SlotType slotType, int32_t slotId, int32_t slotCount);
    void Close();
    /// Before the inventory sorts that group, whose backpack may move.
    void CloseBackpackIfIn(SlotType slotType);
    /// An item of the player's, dropped on a slot of the panel or sent over by a quick transfer (-1).
    void OnDropFromInventory(SlotCanvas* invSlot, int toSlotIndex);
    bool ContainsTransform(const Object& target) const;
    int IndexOfSlotTransform(const Object& target) const;
    bool TryToggleSelectedPin();
    bool IsSelectedPinned() const;
    SlotCanvas* GetSlotCanvas(int index) const;
    void CollectBackpackSlotCanvases(std::vector<SlotCanvas*>& into) const;
    void ClearSelectionHighlight() { SelectSlot(nullptr); }
    void OnStorageStateUpdated(int level, bool accessPublic);
    void RefreshRenameButton();

    void HandleTakeAllClicked();
    void HandlePutAllClicked();
    void UpgradeStorage();
    void SortStorage();
    void OpenRenameDialog();
    void SubmitRename();
    void CloseRenameDialog();

    void HandleContents(const StorageContentsMsg& msg);
    void HandleActionResponse(const StorageActionResponseMsg& msg);
    void HandleUpgradeResponse(const StorageUpgradeResponseMsg& msg);
    void HandleBackpackContents(const BackpackContentsMsg& msg);
    void HandleBackpackActionResponse(const BackpackActionResponseMsg& msg);

    // What the slots report.
    void HandleSlotTapped(CorpseSlotUI& slot);
    void HandleSlotDoubleTapped(CorpseSlotUI& slot) { RequestWithdraw(&slot, nullptr); }
    void HandleSlotDroppedToInventory(CorpseSlotUI& slot, SlotCanvas* target) { RequestWithdraw(&slot, target); }
    void HandleSlotMovedWithin(CorpseSlotUI& from, CorpseSlotUI& to);

    const std::vector<CorpseSlotUI*>& Slots() const { return _slotPool; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    Object& PanelRoot() const;
    void EnsureSlotPool();
    void BindSlot(CorpseSlotUI& slot);
    int IndexOf(const CorpseSlotUI* slot) const;
    void SelectSlot(CorpseSlotUI* slot);
    void ClearAllSlots();
    void RefreshTakeAll();
    void ShowEntry(CorpseSlotUI& slot, const StorageSlot& entry);
    void RenderStorage(const std::vector<StorageSlot>& slots);
    void RenderBackpack(const std::vector<StorageSlot>* slots);
    void ApplyPinBadges();
    void RefreshUpgradeUI();
    void EnsurePutAllButton();
    void EnsureRenameButton();
    bool BuildRenameDialog();
    void BindButtons();
    void UnbindButtons();

    void ShowStorageSelection(CorpseSlotUI& slot);
    void ShowBackpackSelection(CorpseSlotUI* slot);
    void RequestWithdraw(CorpseSlotUI* slot, SlotCanvas* target);
    void RequestBackpackEquip(const CorpseSlotUI& slot, int contentIndex, const SlotCanvas& target);
    static void Notify(const NoticeText& text);

    Ref<Object> panelRoot;
    Ref<Object> slotsContainer;
    Asset<Template> slotPrefab;
    Ref<Button> takeAllButton;
    Ref<Button> putAllButton;
    Ref<Button> sortButton;
    Ref<Button> closeButton;
    Ref<Button> upgradeButton;
    Ref<Label> levelText;
    Ref<Label> upgradeInfoText;
    Ref<Button> renameButton;

    int32_t _openedStorageId = -1;
    /// The contents of the storage shown have come since it was opened.
    bool _contentsCame = false;
    /// The inventory window was closed when the storage shown opened, and opened with it.
    bool _bagOpenedWithIt = false;
    int _level = 0;
    CorpseSlotUI* _selectedSlot = nullptr;
    std::vector<CorpseSlotUI*> _slotPool;
    bool _backpackMode = false;
    SlotType _bpSlotType = SlotType::Inventory;
    int32_t _bpSlotId = -1;
    int _bpSlotCount = 1;
    Ref<Object> _renameDialog;
    Ref<InputField> _renameInput;
    Ref<Label> _renameButtonText;
    std::set<int> _pinned;
    bool _reselectAfterPin = false;
};

}  // namespace cinder

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class CorpseSlotUI;
class Image;
class Label;
class SlotCanvas;
class Template;
struct RecyclerActionResponseMsg;
struct RecyclerContentsMsg;
struct RecyclerUpgradeResponseMsg;
struct StorageSlot;

/// The owner's window of a recycler, beside the inventory: four input sections (of which the level opens one to four),
/// five output cells for each, and the fuel slot with its gauge. The server recycles; the progress bar only shows
/// that it is at work.
class RecyclePanelUI final : public Component {
public:
    static inline Ref<RecyclePanelUI> Instance;

    static constexpr int MaxSections = 4;
    static constexpr int OutSlotsPerSection = 5;
    static constexpr int OutputTotal = 20;
    static constexpr int RecyclerMaxLevel = 5;
    /// Seconds that the progress bar takes to fill.
    static constexpr float ProcessSeconds = 5;
    /// The item that goes into the fuel slot wherever it is dropped.
    static constexpr int32_t FuelItemId = 145;
    static constexpr float FuelMax = 100;
    /// Units of the gauge a second.
    static constexpr float FuelFillPerSecond = 10;
    static constexpr std::array<int32_t, 6> UpgradeGoldCost = {0, 100000, 200000, 300000, 400000, 500000};
    static constexpr std::array<int, 6> ReturnPercentByLevel = {50, 60, 70, 80, 85, 90};

    /// -1 at the highest level, and for a negative one.
    static int GetUpgradeCost(int currentLevel);
    static int ReturnPercent(int level);
    static bool IsSectionUnlocked(int level, int section);
    static int RequiredLevelForSection(int section);
    static int UnlockedSectionCount(int level);

    static void Describe(TypeBuilder<RecyclePanelUI>& type);

    bool IsVisible() const;
    int32_t OpenedRecyclerId() const { return _openedId; }
    int Level() const { return _level; }
    CorpseSlotUI* FuelSlotUi() const { return _fuelSlotUi; }
    const std::vector<CorpseSlotUI*>& Inputs() const { return _inputPool; }
    float FuelShown() const { return _fuelDisplay; }
    float Progress() const { return _progress; }

    void Open(int32_t recyclerId);
    void Close();
    void OnRecyclerRemoved(int32_t recyclerId);
    void OnRecyclerStateUpdated(int32_t recyclerId, int level);
    /// An item of the player's, dropped on an input section or sent over by a quick transfer (-1).
    void OnDropFromInventory(SlotCanvas* invSlot, int sectionIndex);
    int SectionIndexOfInputTransform(const Object& target) const;
    bool ContainsTransform(const Object& target) const;
    void ClearSelectionHighlight();
    void UpgradeRecycler();
    /// The player's gold changed: the upgrade button shows whether he can pay.
    void OnGoldChanged();

    void HandleContents(const RecyclerContentsMsg& msg);
    void HandleActionResponse(const RecyclerActionResponseMsg& msg);
    void HandleUpgradeResponse(const RecyclerUpgradeResponseMsg& msg);

    // What the slots report.
    void HandleTap(CorpseSlotUI& slot);
    void HandleWithdraw(CorpseSlotUI& slot);
    void HandleSlotMovedWithin(CorpseSlotUI& from, CorpseSlotUI& to);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Object& PanelRoot() const;
    void EnsureSlotPools();
    void FillPool(std::vector<CorpseSlotUI*>& pool, Object* container, int size);
    void BindSlot(CorpseSlotUI& slot);
    void ClearAllSlots();
    void ShowEntry(CorpseSlotUI& slot, const StorageSlot* entry);
    void Render(const std::vector<StorageSlot>& inputs, const std::vector<StorageSlot>& outputs);
    /// Shows the input and the outputs of one section, or locks them while the recycler's level keeps it shut.
    void ShowSection(int section, const std::vector<StorageSlot>& inputs, const std::vector<StorageSlot>& outputs);
    void SetFuel(float fuel, const StorageSlot& fuelSlot);
    void RedrawFuelGauge();
    void RefreshUpgradeUI();
    int PickInputSection(std::string_view itemKey, int amount, int stackLimit) const;
    static int IndexIn(const std::vector<CorpseSlotUI*>& pool, const CorpseSlotUI* slot);

    Ref<Object> panelRoot;
    Ref<Object> inputsContainer;
    Ref<Object> outputsContainer;
    Asset<Template> slotPrefab;
    Ref<Button> closeButton;
    Ref<Button> upgradeButton;
    Ref<Label> levelText;
    Ref<Label> upgradeInfoText;
    Ref<Image> progressBar;
    Ref<Object> fuelSlotObject;
    Ref<Image> fuelBar;
    Ref<Label> fuelText;

    int32_t _openedId = -1;
    int _level = 0;
    std::vector<CorpseSlotUI*> _inputPool;
    std::vector<CorpseSlotUI*> _outputPool;
    CorpseSlotUI* _fuelSlotUi = nullptr;
    float _progress = 0;
    int _totalInputAmount = 0;
    bool _active = false;
    float _fuel = 0;
    float _fuelDisplay = 0;
    bool _fuelInitialized = false;
    CorpseSlotUI* _selectedUi = nullptr;
};

}  // namespace cinder

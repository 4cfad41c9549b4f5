#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ref.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Barter_slot;
class Button;
class Image;
class Item_resurs_craft;
class Label;
class Template;
struct BarterResponse;
struct StorageCraftTotalsMsg;
struct WorkbenchUpgradeResponseMsg;

/// The crafting window: the recipes of a station, what the chosen one needs and how much of it the player has, the
/// amount to make, and for a placed station its level and the gold that raises it. The server crafts.
class CraftUI final : public Component {
public:
    static void Describe(TypeBuilder<CraftUI>& type);
    static inline Ref<CraftUI> Instance;

    static constexpr int32_t WorkbenchMaxLevel = 5;

    // The window's parts, as its template names them.
    Ref<Object> panel_craft;
    /// The chosen recipe's panel ("vibor" is choice).
    Ref<Object> panel_vibr_item_craft;
    /// What stands in the chosen recipe's place while none is chosen.
    Ref<Object> panelNoRecipe;
    Ref<Label> text_name_item;
    Ref<Image> image_item;
    Ref<Item_resurs_craft> itemViborCraft;
    Ref<Label> test_Mony_craft;
    Ref<Button> button_craft;
    /// One ingredient row, with the children "Icon" and "Quantity" and an `Item_resurs_craft`.
    Asset<Template> requirementPrefab;
    Ref<Object> requirementsParent;
    Ref<Object> panel_information_item;
    Ref<Label> name_item_craft;
    Ref<Image> image_item_craft;
    Ref<Label> description_item_craft;
    Ref<Object> craftAmountPanel;
    Ref<Label> craftAmountText;
    Ref<Button> maxAmountButton;
    int32_t craftAmount = 1;
    int32_t craftMaxAmount = 1;
    /// Holds the recipe slots.
    Ref<Object> panelKraft;
    /// The station's level and its upgrade, shown only for a placed station.
    Ref<Object> panel_station;
    Ref<Object> button_upgrade;
    Ref<Label> text_workbench_level;
    Ref<Label> text_upgrade_info;

    void Open();
    void OpenForWorkbench(int32_t workbenchId, int32_t level, bool isOwner, const std::string& stationName);
    void Close();
    bool IsPanelActive() const;

    /// Chooses a recipe ("vibor" is choice), from the press of its slot.
    void vibor_item(Barter_slot& slot);
    void CraftAmountPlus();
    void CraftAmountMinus();
    void CraftAmountMax();
    void Craft(const ItemAsset& item);
    void UpgradeWorkbench();
    void item_information(const ItemAsset& item);
    void item_information_ex();

    void OnCraftResponseNet(const BarterResponse& response);
    void MarkCountsDirty() { _countsDirty = true; }
    void OnWorkbenchLevelChanged(int32_t workbenchId, int32_t level);
    void OnWorkbenchRemoved(int32_t workbenchId);
    int32_t GetUpgradeCost(int32_t level) const;

    int32_t WorkbenchLevel() const { return _workbenchLevel; }
    const std::string& StationName() const { return _stationName; }
    const ItemAsset& SelectedItem() const { return _selectedItem; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    void OpenWith(int32_t workbenchId, int32_t level, bool isOwner, const std::string& stationName, bool fromWorkbench);
    void SubscribeUpgradeIfNeeded();
    void OnWorkbenchUpgradeResponseNet(const WorkbenchUpgradeResponseMsg& msg);
    void OnStorageTotals(const StorageCraftTotalsMsg& msg);
    void ApplyStationGate();
    void RefreshUpgradeUI();
    void ClearSelection();
    void SelectRecipe(Barter_slot& slot, const ItemAsset& item);
    void EnsureMaxButton();
    void RefreshRecipePanel();
    void RefreshIfShowingRecipe();
    void ClearRequirementRows();
    /// What the player has of an ingredient: in the bag, the warehouse, the backpacks and the storages.
    int32_t OwnedAmount(const ItemAsset& ingredient) const;

    std::vector<Ref<Object>> currentRequirementIcons;
    Ref<Barter_slot> _selectedSlot;
    ItemAsset _selectedItem;
    int32_t _workbenchId = 0;
    int32_t _workbenchLevel = 0;
    bool _workbenchIsOwner = false;
    bool _openedFromWorkbench = false;
    bool _subscribedUpgrade = false;
    std::string _stationName = "Верстак";
    bool _countsDirty = false;
    bool _prevPanelActive = false;
};

}  // namespace cinder

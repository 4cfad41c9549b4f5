#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "engine/scene/component.h"

namespace cinder {

class Barter_slot;
class BarterArmorTree;
class BarterWeaponTree;
class Button;
class Image;
class Item_resurs_barter;
class Label;
class ScrollView;
class Template;
struct BarterResponse;
struct StorageCraftTotalsMsg;

/// The barter window of a trader: four pages of offers (weapons and armour as recipe trees, companions and
/// transport authored), the selected offer with its price and one row per required item with the owned and the
/// required count, the barter button and the button that tracks the collection of what is missing. The server makes
/// the exchange; the window only checks before it asks.
class BarterUI final : public Component {
public:
    static inline Ref<BarterUI> Instance;

    static void Describe(TypeBuilder<BarterUI>& type);

    /// Opens the window on the weapons page, over the trader's dialogue.
    void panel_barter_en();
    void panel_barter_ex();
    bool IsOpen() const;

    void ButtonWeapon();
    void ButtonArmor();
    void ButtonCompanions();
    void ButtonTransport();
    /// Hides the selected offer and the four pages and clears the tabs' marks.
    void ExCategories();

    /// Selects an offer: its name, icon, stats, price and requirements.
    void vibor_item(Barter_slot* slot);
    void SetSelectedSlot(Barter_slot* slot);
    Barter_slot* SelectedSlot() const { return _selectedSlot.Get(); }
    void DisplayTradeRequirements(const ItemAsset& selectedItem);
    void ClearRequirementIcons();
    /// One entry an item, in the order of its first appearance, with the quantities summed.
    static std::vector<RequirementDef> GetTradeRequirements(const ItemDef& def);

    /// Checks the money and the items, then asks for the exchange.
    void Barter(const ItemAsset& item);
    /// One of the item, at no workbench; only while connected.
    void SendBarterRequest(const std::string& itemName);
    void OnBarterResponseNet(const BarterResponse& response);
    void OnStorageCraftTotalsNet(const StorageCraftTotalsMsg& msg);

    void SetupTrackCollectButton(const ItemAsset& item);
    Button* EnsureTrackCollectButton();
    void RefreshTrackCollectLabel(const ItemAsset& item);

    void item_information(const ItemAsset& item);
    void item_information_ex();

    /// Exchanges the server confirmed since the window was made.
    int32_t SuccessfulTrades() const { return _successfulTrades; }

    Ref<Object> panel_barter;
    Ref<Object> panel_vibr_item_barter;
    Ref<Label> text_name_item;
    Ref<Label> text_description_item_healch;
    Ref<Label> text_description_item_damage;
    Ref<ScrollView> selectedItemStatsScroll;
    Ref<Object> barterWindow;
    Ref<Image> image_item;
    Ref<Item_resurs_barter> itemViborBarter;
    Ref<Object> requirementTemplate;  ///< A row: an image "Icon", a text "Quantity" and an `Item_resurs_barter`.
    Ref<Object> requirementsParent;
    std::vector<Ref<Object>> currentRequirementIcons;
    Ref<Label> test_Mony_barter;
    Ref<Object> button_barter;
    Ref<Object> panel_information_item;
    Ref<Label> name_item_barter;
    Ref<Image> image_item_barter;
    Ref<Label> description_item_barter;
    Ref<Button> button_track_collect;
    Ref<Object> buttonWeapon;
    Ref<Object> buttonArmor;
    Ref<Object> buttonCompanions;
    Ref<Object> buttonTransport;
    Ref<Object> panelWeapon;
    Ref<Object> panelArmor;
    Ref<Object> panelCompanions;
    Ref<Object> panelTransport;
    Color originalColor{1, 1, 1, 1};
    Color selectedTabColor;

    Ref<BarterWeaponTree> weaponTree;
    Ref<BarterArmorTree> armorTree;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void ShowPage(const Ref<Object>& page, const Ref<Object>& button);

    Ref<Barter_slot> _selectedSlot;
    int32_t _successfulTrades = 0;
    bool _prevPanelActive = false;
    bool _subscribedTotals = false;
};

}  // namespace cinder

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "client/economy/auction/auction_pricing.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/economy/auction.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class Image;
class InputField;
class SlotCanvas;
class Sprite;

/// The auction, one panel of the journal: the market of lots that players list from their inventory for gold, and
/// beside it the market of buy orders. The server keeps both and carries out every action; the window lists, shows
/// the fees before they are charged, and asks. It helps with the price: the server's average prices and the prices
/// that the player pinned for an item.
///
/// It sits on a holder of the location's interface that stays active, so that the server's replies reach it while
/// the journal is closed, and the create-lot panel stands beside the inventory once the journal has closed.
class AuctionUI final : public Component {
public:
    static inline Ref<AuctionUI> Instance;

    /// `Sell` is the lot market, whose tab is captioned "auction.tab_buy"; `Buy` the buy orders.
    enum class MarketMode : int32_t { Sell = 0, Buy = 1 };
    /// Sent as an int.
    enum class SortMode : int32_t {
        None = 0,
        PriceAsc,
        PriceDesc,
        RarityAsc,
        RarityDesc,
        TimeAsc,
        TimeDesc,
        AmountAsc,
        AmountDesc,
        NameAsc,
        NameDesc,
    };

    static constexpr int32_t LotsPerPage = AuctionPricing::kLotsPerPage;
    static constexpr float PriceStatsTtl = 60.0f;
    static constexpr std::string_view PinnedSellPricePrefix = "auction.pinnedSellPrice.";
    static constexpr std::string_view PinnedBuyPricePrefix = "auction.pinnedBuyPrice.";

    static void Describe(TypeBuilder<AuctionUI>& type);

    // What the journal and the inventory call.
    void Show();
    void Hide();
    void CloseCreatePanelPublic();
    void OnInventorySlotClicked(SlotCanvas* slot);

    // The server's replies, whether the panel is shown or not.
    void OnListReceived(const AuctionListResponseMsg& reply);
    void OnCreateReceived(const AuctionCreateResponseMsg& reply);
    void OnBuyReceived(const AuctionBuyResponseMsg& reply);
    void OnCancelReceived(const AuctionCancelResponseMsg& reply);
    void OnCollectReceived(const AuctionCollectResponseMsg& reply);
    void OnBuyOrderListReceived(const BuyOrderListResponseMsg& reply);
    void OnBuyOrderCreateReceived(const BuyOrderCreateResponseMsg& reply);
    void OnFulfillReceived(const BuyOrderFulfillResponseMsg& reply);
    void OnBuyOrderCancelReceived(const BuyOrderCancelResponseMsg& reply);
    void OnBuyOrderCollectReceived(const BuyOrderCollectResponseMsg& reply);
    void OnPriceStatsReceived(const AuctionPriceStatsResponseMsg& reply);

    // The controls.
    void RequestFirstPage();
    void ToggleMyFilter();
    void ShowAllLots();
    void ShowMyLots();
    void RequestMyLots();
    void SetCategory(std::optional<ItemTypeOnline> category);
    void CyclePriceSort();
    void CycleRaritySort();
    void CycleTimeSort();
    void CycleAmountSort();
    void CycleNameSort();
    void SetMode(MarketMode mode);
    void TogglePriceMode();
    void OpenCreateWithInventory();
    /// The create-lot panel's own close button: the bag that the panel opened closes with it.
    void CloseCreateSheet();
    void SubmitCreate();
    void GoToPage(int32_t page);
    void PreviousPage();
    void NextPage();
    void OnBuyClicked(int32_t lotId);
    void OnCancelClicked(int32_t lotId);
    void OnCollectClicked(int32_t lotId);

    // Buy orders.
    void OpenBuyCreatePanel();
    void CloseBuyCreatePanel();
    void BuildCatalogOnce();
    void SelectCatalogItem(const std::string& itemName, Asset<Sprite> sprite, int32_t suggestedPrice,
                           int32_t maxAmount);
    void ClampBuyAmount();
    void UpdateBuyFeeText();
    void SubmitBuyCreate();
    void OnFulfillClicked(int32_t orderId);
    void OnBuyOrderCancelClicked(int32_t orderId);
    void OnBuyOrderCollectClicked(int32_t orderId);
    bool TryFindSlot(const std::string& itemName, int32_t amount, SlotType& slotType, int32_t& slotId) const;
    /// The first single stack of the item that holds at least `amount`, an empty slot's amount counted as 1.
    static bool FindInList(const std::vector<SlotCanvas*>& slots, const std::string& itemName, int32_t amount,
                           int32_t& slotId);

    // Average prices and pins.
    void RequestPriceStats(const std::vector<std::string>& itemNames);
    bool TryGetPriceStat(const std::string& itemName, AuctionPriceStat& stat) const;
    std::string AvgPriceFull(const std::string& item, int32_t amount) const;
    std::string AvgPriceShort(const std::string& item) const;
    void UpdateCreateAvgPrice();
    void UpdateBuyAvgPrice();
    static int32_t LoadPinnedPrice(std::string_view prefix, std::string_view itemName);
    static void SavePinnedPrice(std::string_view prefix, std::string_view itemName, int32_t price);
    static void DeletePinnedPrice(std::string_view prefix, std::string_view itemName);
    static void TogglePinnedPrice(std::string_view prefix, const std::string& itemName, int32_t price);
    void BindPinButtons();
    void OnSellPinClicked();
    void OnBuyPinClicked();
    void RefreshSellPinIcon();
    void RefreshBuyPinIcon();

    // Shared by the window's parts.
    void RequestPage(int32_t page);
    static bool IsConnected();
    void SetStatus(std::string_view text);
    /// Writes the first text under the button, its localized label's key when it has one.
    template <class... Args>
    static void SetButtonLabel(Button* button, std::string_view key, Args&&... arguments) {
        Label* label = button ? button->Owner().FindInChildren<Label>(Include::Inactive) : nullptr;
        if (!label) return;
        if (LocalizedText* localized = label->Owner().Get<LocalizedText>()) {
            localized->SetKey(key);
            if constexpr (sizeof...(Args) > 0) localized->SetArgs(std::forward<Args>(arguments)...);
            return;
        }
        label->SetText(L::T(key, arguments...));
    }
    static void SetButtonColor(Button* button, bool active);
    /// A text of ours in a label, said again when the player changes the language.
    template <class... Args>
    static void SayIn(const Ref<Label>& label, std::string_view key, Args&&... arguments) {
        if (!label) return;
        LocalizedText& text = LocalizedText::Bind(*label, key);
        if constexpr (sizeof...(Args) > 0) text.SetArgs(std::forward<Args>(arguments)...);
    }
    /// What the server answered, in the player's language where a "srv." key knows it, said again at each change.
    static void SayServerTextIn(const Ref<Label>& label, const std::string& text) {
        if (label) LocalizedText::ShowFromServer(*label, text);
    }
    /// The item's name in the player's language, or its key for an item that the client does not know.
    static std::string ItemDisplayName(const std::string& itemName);
    static Color ThemeActiveButtonColor();
    static Color ThemeInactiveButtonColor();
    /// The listing price behind what the field holds; none when it leaves 32 bits.
    std::optional<int32_t> GetListingPrice(int32_t typed) const;
    int32_t ListingToInputValue(int32_t listing) const;

    // What the window shows, for whoever reads it.
    MarketMode Mode() const { return _mode; }
    SortMode Sort() const { return _sortMode; }
    bool ShowsMyLotsOnly() const { return _showMyLotsOnly; }
    int32_t CurrentPage() const { return _currentPage; }
    int32_t TotalPages() const { return _totalPages; }
    int32_t MyLotCount() const { return _myLotCount; }
    int32_t MaxLotsPerPlayer() const { return _maxLotsPerPlayer; }
    const std::vector<AuctionLot>& Lots() const { return _lots; }
    const std::vector<AuctionBuyOrder>& Orders() const { return _orders; }
    SlotCanvas* SelectedSlot() const { return _selectedSlot.Get(); }
    bool IsBuyPriceAutoFilled() const { return _buyPriceAutoFilled; }
    bool IsPriceStatPending(const std::string& itemName) const { return _priceStatsPending.contains(itemName); }

    int32_t depositPercent = 2;
    int32_t commissionPercent = 2;

    // The frame and the lot market.
    Ref<Object> panel;
    Ref<Object> lotListContent;
    Ref<Object> lotRowTemplate;
    Ref<Button> refreshButton;
    Ref<Button> myLotsButton;
    Ref<Button> allLotsButton;
    Ref<Button> prevPageButton;
    Ref<Button> nextPageButton;
    Ref<Object> pageButtonsContainer;
    Ref<Object> pageButtonTemplate;
    Ref<Button> categoryAllButton;
    Ref<Button> categoryFoodButton;
    Ref<Button> categoryMedsButton;
    Ref<Button> categoryAmmoButton;
    Ref<Button> categoryBuildButton;
    Ref<Button> sortPriceButton;
    Ref<Button> sortRarityButton;
    Ref<Button> sortTimeButton;
    Ref<Button> sortAmountButton;
    Ref<Button> sortNameButton;
    Ref<Label> sortPriceLabel;
    Ref<Label> sortRarityLabel;
    Ref<Label> sortTimeLabel;
    Ref<Label> sortAmountLabel;
    Ref<Label> sortNameLabel;
    Ref<Object> createPanel;
    Ref<Image> selectedItemIcon;
    Ref<InputField> priceInput;
    Ref<Button> submitCreateButton;
    Ref<Label> createErrorText;
    Ref<Button> priceModeButton;
    Ref<Label> priceModeLabel;
    Ref<Label> feeInfoText;
    Ref<Label> statusText;
    Ref<Button> sellModeButton;
    Ref<Button> buyModeButton;
    Ref<Button> openCreateButton;
    Ref<Button> openBuyCreateButton;
    Ref<Label> createAvgPriceText;

    // The create-order panel.
    Ref<Object> buyOrderRowTemplate;
    Ref<Object> createBuyPanel;
    Ref<Object> catalogListContent;
    Ref<Object> catalogEntryTemplate;
    Ref<Image> buySelectedIcon;
    Ref<Label> buySelectedLabel;
    Ref<InputField> buyAmountInput;
    Ref<InputField> buyPriceInput;
    Ref<Button> buySubmitButton;
    Ref<Label> buyErrorText;
    Ref<Label> buyFeeText;
    Ref<Label> buyAvgPriceText;

    // The pins.
    Ref<Button> _sellPinButton;
    Ref<Image> _sellPinIcon;
    Ref<Button> _buyPinButton;
    Ref<Image> _buyPinIcon;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    void BindControls();
    void BindBuyInputs();
    void RefreshLotRows();
    void RebuildPageBar();
    /// Takes a page of lots or orders that has arrived: the page, the number of pages, the player's count and its
    /// limit (10 when the server names none), then redraws the rows, the my-lots caption and the page bar.
    void ShowPage(int32_t page, int32_t totalCount, int32_t myCount, int32_t maxPerPlayer);
    void UpdateButtonHighlights();
    void UpdateTabLabels();
    void UpdateMyLotsButtonText();
    void UpdateSortLabels();
    void UpdatePriceModeLabel();
    void UpdateFeeText();
    void UpdateFeeInfoText();
    void ResetCreatePanel();
    void CycleSort(SortMode ascending);
    void Filtered();
    void OnLanguageChanged();
    void ApplyPriceStatsToRows();
    void SortCatalog();
    /// The typed price, when the field holds an integer above 0.
    std::optional<int32_t> TypedPrice() const;
    /// Whether the picked stack is still the one that was picked.
    bool PickedStackUnchanged() const;

    MarketMode _mode = MarketMode::Sell;
    std::vector<AuctionLot> _lots;
    std::vector<AuctionBuyOrder> _orders;
    Ref<SlotCanvas> _selectedSlot;
    /// What the picked slot held when it was picked: a sort or move must not list another stack at this price.
    struct PickedStack {
        std::string itemName;
        int32_t upgradeLevel = 0;
        int32_t amount = 0;
    };
    PickedStack _picked;
    /// The create-lot panel opened the bag, which was closed before.
    bool _openedInventory = false;
    /// The chosen lot's name and amount, made again at a change of language.
    std::function<std::string()> _createStatusBase;
    bool _showMyLotsOnly = false;
    std::optional<ItemTypeOnline> _categoryFilter;
    bool _priceIsNetMode = false;
    SortMode _sortMode = SortMode::PriceAsc;
    int32_t _currentPage = 0;
    int32_t _totalPages = 1;
    int32_t _myLotCount = 0;
    int32_t _maxLotsPerPlayer = 10;
    bool _wired = false;

    std::optional<std::string> _buySelectedItem;
    std::string _buySelectedLabelBase;
    int32_t _buySelectedMax = 1;
    bool _catalogBuilt = false;
    /// The catalogue's entries with their items, kept to be put in the order of another language's names.
    std::vector<std::pair<Ref<Object>, ItemAsset>> _catalogEntries;
    bool _buyPriceAutoFilled = false;

    std::map<std::string, AuctionPriceStat, std::less<>> _priceStats;
    std::map<std::string, double, std::less<>> _priceStatsAt;
    std::set<std::string, std::less<>> _priceStatsPending;
};

}  // namespace cinder

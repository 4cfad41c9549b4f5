/*
 * Runs the auction window: the list of lots or buy orders, its page bar, filters and sorting, and
 * the sheet on which the player lists a lot. A control changes the mode, category, sorting or
 * own-only flag and then asks the server for a page; the rows and the page bar are rebuilt when
 * the reply reaches ShowPage. Buying, cancelling and collecting change no row here: they send a
 * message, and their replies lead to a new list request. For a new lot the window remembers both
 * the inventory slot and what lay in it, and compares the two again before sending. Fees and
 * listing prices shown on the sheet are worked out locally through AuctionPricing.
 */
#include "client/economy/auction/auction_ui.h"

#include <algorithm>
#include <utility>

#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_pricing.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/catalogs/items/item_rules.h"

namespace cinder {
namespace {

// Goes out with each list request as the player's own name. Without a registry the name is empty
// and the request is still sent.
std::string OwnNick() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->NickName() : std::string();
}

// Lets a layout leave a button out: a reference that is not set is passed over.
void Subscribe(Component& owner, const Ref<Button>& button, std::function<void()> action) {
    if (button) button->OnClick.Subscribe(owner, std::move(action));
}

bool IsShown(const Ref<Object>& object) {
    return object && object->IsActiveSelf();
}

}  // namespace

void AuctionUI::Describe(TypeBuilder<AuctionUI>& type) {
    type.Field("panel", &AuctionUI::panel);
    type.Field("lotListContent", &AuctionUI::lotListContent);
    type.Field("lotRowTemplate", &AuctionUI::lotRowTemplate);
    type.Field("refreshButton", &AuctionUI::refreshButton);
    type.Field("myLotsButton", &AuctionUI::myLotsButton);
    type.Field("allLotsButton", &AuctionUI::allLotsButton);
    type.Field("prevPageButton", &AuctionUI::prevPageButton);
    type.Field("nextPageButton", &AuctionUI::nextPageButton);
    type.Field("pageButtonsContainer", &AuctionUI::pageButtonsContainer);
    type.Field("pageButtonTemplate", &AuctionUI::pageButtonTemplate);
    type.Field("categoryAllButton", &AuctionUI::categoryAllButton);
    type.Field("categoryFoodButton", &AuctionUI::categoryFoodButton);
    type.Field("categoryMedsButton", &AuctionUI::categoryMedsButton);
    type.Field("categoryAmmoButton", &AuctionUI::categoryAmmoButton);
    type.Field("categoryBuildButton", &AuctionUI::categoryBuildButton);
    type.Field("sortPriceButton", &AuctionUI::sortPriceButton);
    type.Field("sortRarityButton", &AuctionUI::sortRarityButton);
    type.Field("sortTimeButton", &AuctionUI::sortTimeButton);
    type.Field("sortAmountButton", &AuctionUI::sortAmountButton);
    type.Field("sortNameButton", &AuctionUI::sortNameButton);
    type.Field("sortPriceLabel", &AuctionUI::sortPriceLabel);
    type.Field("sortRarityLabel", &AuctionUI::sortRarityLabel);
    type.Field("sortTimeLabel", &AuctionUI::sortTimeLabel);
    type.Field("sortAmountLabel", &AuctionUI::sortAmountLabel);
    type.Field("sortNameLabel", &AuctionUI::sortNameLabel);
    type.Field("createPanel", &AuctionUI::createPanel);
    type.Field("selectedItemIcon", &AuctionUI::selectedItemIcon);
    type.Field("priceInput", &AuctionUI::priceInput);
    type.Field("submitCreateButton", &AuctionUI::submitCreateButton);
    type.Field("createErrorText", &AuctionUI::createErrorText);
    type.Field("priceModeButton", &AuctionUI::priceModeButton);
    type.Field("priceModeLabel", &AuctionUI::priceModeLabel);
    type.Field("feeInfoText", &AuctionUI::feeInfoText);
    type.Field("statusText", &AuctionUI::statusText);
    type.Field("sellModeButton", &AuctionUI::sellModeButton);
    type.Field("buyModeButton", &AuctionUI::buyModeButton);
    type.Field("openCreateButton", &AuctionUI::openCreateButton);
    type.Field("openBuyCreateButton", &AuctionUI::openBuyCreateButton);
    type.Field("createAvgPriceText", &AuctionUI::createAvgPriceText);
    type.Field("buyOrderRowTemplate", &AuctionUI::buyOrderRowTemplate);
    type.Field("createBuyPanel", &AuctionUI::createBuyPanel);
    type.Field("catalogListContent", &AuctionUI::catalogListContent);
    type.Field("catalogEntryTemplate", &AuctionUI::catalogEntryTemplate);
    type.Field("buySelectedIcon", &AuctionUI::buySelectedIcon);
    type.Field("buySelectedLabel", &AuctionUI::buySelectedLabel);
    type.Field("buyAmountInput", &AuctionUI::buyAmountInput);
    type.Field("buyPriceInput", &AuctionUI::buyPriceInput);
    type.Field("buySubmitButton", &AuctionUI::buySubmitButton);
    type.Field("buyErrorText", &AuctionUI::buyErrorText);
    type.Field("buyFeeText", &AuctionUI::buyFeeText);
    type.Field("buyAvgPriceText", &AuctionUI::buyAvgPriceText);
    // The pin fields are registered without the leading underscore of their members, so the
    // registered name and the member name differ here.
    type.Field("sellPinButton", &AuctionUI::_sellPinButton);
    type.Field("sellPinIcon", &AuctionUI::_sellPinIcon);
    type.Field("buyPinButton", &AuctionUI::_buyPinButton);
    type.Field("buyPinIcon", &AuctionUI::_buyPinIcon);
    // These methods can be reached by name. PreviousPage, NextPage and SetMode are not among them
    // and are called from the handlers that BindControls sets up.
    type.Method("Show", &AuctionUI::Show);
    type.Method("Hide", &AuctionUI::Hide);
    type.Method("CloseCreatePanelPublic", &AuctionUI::CloseCreatePanelPublic);
    type.Method("CloseCreateSheet", &AuctionUI::CloseCreateSheet);
    type.Method("RequestFirstPage", &AuctionUI::RequestFirstPage);
    type.Method("ToggleMyFilter", &AuctionUI::ToggleMyFilter);
    type.Method("ShowAllLots", &AuctionUI::ShowAllLots);
    type.Method("ShowMyLots", &AuctionUI::ShowMyLots);
    type.Method("RequestMyLots", &AuctionUI::RequestMyLots);
    type.Method("CyclePriceSort", &AuctionUI::CyclePriceSort);
    type.Method("CycleRaritySort", &AuctionUI::CycleRaritySort);
    type.Method("CycleTimeSort", &AuctionUI::CycleTimeSort);
    type.Method("CycleAmountSort", &AuctionUI::CycleAmountSort);
    type.Method("CycleNameSort", &AuctionUI::CycleNameSort);
    type.Method("TogglePriceMode", &AuctionUI::TogglePriceMode);
    type.Method("OpenCreateWithInventory", &AuctionUI::OpenCreateWithInventory);
    type.Method("SubmitCreate", &AuctionUI::SubmitCreate);
    type.Method("OpenBuyCreatePanel", &AuctionUI::OpenBuyCreatePanel);
    type.Method("CloseBuyCreatePanel", &AuctionUI::CloseBuyCreatePanel);
    type.Method("SubmitBuyCreate", &AuctionUI::SubmitBuyCreate);
    type.Method("OnSellPinClicked", &AuctionUI::OnSellPinClicked);
    type.Method("OnBuyPinClicked", &AuctionUI::OnBuyPinClicked);
}

// Life -------------------------------------------------------------------------------------------------------------

void AuctionUI::OnCreate() {
    // Paired with ReleaseInstance in OnDestroy.
    ClaimInstance(Instance, *this);
    // Both are whole percentages, and whatever they held before is overwritten here. At 2 and 2
    // the net divisor is (1 - 0.02) + 0.02 = 1, so a typed 100 is listed at 100 in either price
    // mode; the modes part as soon as the two rates differ.
    depositPercent = 2;
    commissionPercent = 2;
}

void AuctionUI::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { OnLanguageChanged(); });
}

void AuctionUI::OnStart() {
    // Guards against a second run, which would subscribe the handlers again and make one press act
    // twice.
    if (_wired) return;
    _wired = true;
    BindControls();
    BindBuyInputs();
    BindPinButtons();
    SetShown(createBuyPanel, false);
    // The sheet and the window are used without a null check here and elsewhere, so the layout
    // must supply them, while the buy panel goes through SetShown.
    createPanel->SetActive(false);
    panel->SetActive(false);
    // Captions, highlights and page bar are filled once from the starting state, so the window has
    // its texts before the first reply arrives.
    UpdateSortLabels();
    UpdatePriceModeLabel();
    UpdateFeeInfoText();
    UpdateButtonHighlights();
    RebuildPageBar();
}

void AuctionUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void AuctionUI::BindControls() {
    // The refresh button, the submit button and the price field are subscribed directly and must
    // be present. The buttons that go through the Subscribe helper may be missing.
    refreshButton->OnClick.Subscribe(*this, [this] { RequestFirstPage(); });
    submitCreateButton->OnClick.Subscribe(*this, [this] { SubmitCreate(); });
    Subscribe(*this, myLotsButton, [this] { ToggleMyFilter(); });
    Subscribe(*this, allLotsButton, [this] { ShowAllLots(); });
    Subscribe(*this, prevPageButton, [this] { PreviousPage(); });
    Subscribe(*this, nextPageButton, [this] { NextPage(); });
    // An empty category means that the list is not filtered by item type.
    Subscribe(*this, categoryAllButton, [this] { SetCategory(std::nullopt); });
    Subscribe(*this, categoryFoodButton, [this] { SetCategory(ItemTypeOnline::Food); });
    Subscribe(*this, categoryMedsButton, [this] { SetCategory(ItemTypeOnline::Medicine); });
    Subscribe(*this, categoryAmmoButton, [this] { SetCategory(ItemTypeOnline::Boezopas); });
    Subscribe(*this, categoryBuildButton, [this] { SetCategory(ItemTypeOnline::Resources); });
    Subscribe(*this, sortPriceButton, [this] { CyclePriceSort(); });
    Subscribe(*this, sortRarityButton, [this] { CycleRaritySort(); });
    Subscribe(*this, sortTimeButton, [this] { CycleTimeSort(); });
    Subscribe(*this, sortAmountButton, [this] { CycleAmountSort(); });
    Subscribe(*this, sortNameButton, [this] { CycleNameSort(); });
    Subscribe(*this, sellModeButton, [this] { SetMode(MarketMode::Sell); });
    Subscribe(*this, buyModeButton, [this] { SetMode(MarketMode::Buy); });
    Subscribe(*this, priceModeButton, [this] { TogglePriceMode(); });
    Subscribe(*this, openCreateButton, [this] { OpenCreateWithInventory(); });
    Subscribe(*this, openBuyCreateButton, [this] { OpenBuyCreatePanel(); });
    // A change to the price alters both the fee summary and whether the typed price matches the
    // pinned one, so both are refreshed together.
    priceInput->OnValueChanged.Subscribe(*this, [this](const std::string&) {
        UpdateFeeText();
        RefreshSellPinIcon();
    });
}

void AuctionUI::OnLanguageChanged() {
    // Writes again the texts that were set as finished strings, such as the sort captions with
    // their arrows; those would otherwise stay in the old language.
    UpdateTabLabels();
    UpdateMyLotsButtonText();
    UpdateSortLabels();
    UpdatePriceModeLabel();
    UpdateCreateAvgPrice();
    if (_buySelectedItem && buySelectedLabel) {
        // The item's display name is part of the text, so the whole line is built anew and not
        // just its pattern.
        _buySelectedLabelBase = L::T("auction.selected_max", ItemDisplayName(*_buySelectedItem), _buySelectedMax);
        buySelectedLabel->SetText(_buySelectedLabelBase);
    }
    UpdateBuyAvgPrice();
    SortCatalog();  // The entries stay; their order follows the names.
}

// Showing ----------------------------------------------------------------------------------------------------------

void AuctionUI::Show() {
    // The window appears at once, with the rows of the last reply until a new one comes. Mode,
    // category and sorting are used as they stand; the page goes back to the first.
    panel->SetActive(true);
    RequestFirstPage();
}

void AuctionUI::Hide() {
    panel->SetActive(false);
    CloseCreatePanelPublic();
    CloseBuyCreatePanel();
}

void AuctionUI::CloseCreatePanelPublic() {
    // Forgetting the flag means that an inventory opened for the sheet stays open.
    // CloseCreateSheet is the way to close both.
    _openedInventory = false;
    createPanel->SetActive(false);
    ResetCreatePanel();
}

void AuctionUI::CloseCreateSheet() {
    // The flag is taken before CloseCreatePanelPublic clears it; read afterwards it would be false
    // and the inventory would stay open.
    const bool openedInventory = std::exchange(_openedInventory, false);
    CloseCreatePanelPublic();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // An inventory that was already open before the sheet is left alone.
    if (openedInventory && inventory && inventory->IsOpen()) inventory->CloseInventory();
}

bool AuctionUI::IsConnected() {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    return client && client->IsConnected();
}

void AuctionUI::SetStatus(std::string_view text) {
    if (statusText) statusText->SetText(text);
}

// Falls back to the raw item name when there is no client or the client knows no such item, so a
// row or notice still has something to show.
std::string AuctionUI::ItemDisplayName(const std::string& itemName) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const ItemAsset asset = client ? client->GetItem(itemName) : ItemAsset{};
    return asset ? ItemNaming::GetDisplayName(asset) : itemName;
}

Color AuctionUI::ThemeActiveButtonColor() {
    return JournalPalette::Selected();
}

Color AuctionUI::ThemeInactiveButtonColor() {
    return JournalPalette::Button();
}

// Colours the Image on the button's own object. A missing button or image is passed over, so
// callers can hand in optional references unchecked.
void AuctionUI::SetButtonColor(Button* button, bool active) {
    if (!button) return;
    if (Image* image = button->Owner().Get<Image>())
        UiTheme::SetSelected(*image, active, ThemeActiveButtonColor(), ThemeInactiveButtonColor());
}

// Pages ------------------------------------------------------------------------------------------------------------

void AuctionUI::RequestPage(int32_t page) {
    TcpGameClient* client = TcpGameClient::Connected();
    // Without a connection the request is dropped without a message, and the list keeps what it
    // shows.
    if (!IsConnected() || !client) return;
    const std::string name = OwnNick();
    // No category is sent as 0.
    const int32_t category = _categoryFilter ? static_cast<int32_t>(*_categoryFilter) : 0;
    // Buy orders have their own message, but page, name, sorting, category and the own-only flag
    // mean the same in both.
    if (_mode == MarketMode::Buy) {
        client->SendBuyOrderList(page, name, static_cast<int32_t>(_sortMode), category, _showMyLotsOnly);
        return;
    }
    client->Send(AuctionListRequestMsg{.page = page,
                                       .sellerName = name,
                                       .sortMode = static_cast<int32_t>(_sortMode),
                                       .category = category,
                                       .onlyMy = _showMyLotsOnly});
}

void AuctionUI::RequestFirstPage() {
    // Set before the reply arrives, so page buttons pressed in the meantime are judged from page
    // 0. RequestPage itself leaves the current page as it is, and ShowPage takes over the page
    // that the server names.
    _currentPage = 0;
    RequestPage(0);
}

void AuctionUI::GoToPage(int32_t page) {
    // Indices start at 0, so with 10 pages the last one accepted is 9. Asking for the page already
    // shown sends nothing.
    if (page >= 0 && page < _totalPages && page != _currentPage) RequestPage(page);
}

// The page beside one that the server named is taken in 64 bits: it may have named either end of 32.

void AuctionUI::PreviousPage() {
    const int64_t page = int64_t{_currentPage} - 1;
    if (page >= 0 && page < _totalPages) RequestPage(static_cast<int32_t>(page));
}

void AuctionUI::NextPage() {
    const int64_t page = int64_t{_currentPage} + 1;
    if (page >= 0 && page < _totalPages) RequestPage(static_cast<int32_t>(page));
}

void AuctionUI::OnListReceived(const AuctionListResponseMsg& reply) {
    // Stored before ShowPage, which builds the rows from this member and not from the reply.
    _lots = reply.lots;
    ShowPage(reply.page, reply.totalCount, reply.myLotCount, reply.maxLotsPerPlayer);
    std::vector<std::string> active;
    for (const AuctionLot& lot : _lots) {
        // Status 0 marks an active lot, the kind whose state text the average price replaces, so
        // the other lots need no request. A name is repeated when two active lots hold the same
        // item.
        if (lot.status == 0) active.push_back(lot.itemName);
    }
    RequestPriceStats(active);
}

void AuctionUI::RefreshLotRows() {
    if (!lotListContent) return;
    // The rows are built from nothing each time, so the old ones must go first or the new ones
    // would be added below them.
    JournalWindowControls::ClearRows(*lotListContent);
    if (_mode == MarketMode::Buy) {
        // The lot template stands in where the layout has none for orders; with neither, the
        // cleared list stays empty.
        Object* rowTemplate = buyOrderRowTemplate ? buyOrderRowTemplate.Get() : lotRowTemplate.Get();
        if (!rowTemplate) return;
        for (const AuctionBuyOrder& order : _orders) {
            Object& row = rowTemplate->Clone(lotListContent.Get());
            row.SetName("OrderRow");
            row.SetActive(true);
            if (BuyOrderRow* view = row.Get<BuyOrderRow>()) {
                // The callbacks receive the order's id and not a row position, so they stay right
                // however the list is sorted or rebuilt.
                view->Setup(
                    order, [this](int32_t id) { OnFulfillClicked(id); },
                    [this](int32_t id) { OnBuyOrderCancelClicked(id); },
                    [this](int32_t id) { OnBuyOrderCollectClicked(id); });
            }
        }
        return;
    }
    if (!lotRowTemplate) return;
    for (const AuctionLot& lot : _lots) {
        Object& row = lotRowTemplate->Clone(lotListContent.Get());
        row.SetName("LotRow");
        row.SetActive(true);
        AuctionLotRow* view = row.Get<AuctionLotRow>();
        // A clone without the row component stays in the list, but gets no data and no callbacks.
        if (!view) continue;
        view->Setup(
            lot, [this](int32_t id) { OnBuyClicked(id); }, [this](int32_t id) { OnCancelClicked(id); },
            [this](int32_t id) { OnCollectClicked(id); });
        AuctionPriceStat stat;
        // Comes after Setup because the average takes the place of the state that an active lot
        // shows. An item whose average is not known yet keeps that state.
        if (TryGetPriceStat(lot.itemName, stat)) view->ApplyPriceStat(stat);
    }
}

void AuctionUI::ShowPage(int32_t page, int32_t totalCount, int32_t myCount, int32_t maxPerPlayer) {
    // The page and count members are set first, since the three calls at the end read them and
    // take no arguments.
    _currentPage = page;
    _totalPages = AuctionPricing::TotalPages(totalCount);
    _myLotCount = myCount;
    // A limit below 1 from the server is replaced by 10, so the caption does not show a limit of
    // zero or less.
    _maxLotsPerPlayer = maxPerPlayer >= 1 ? maxPerPlayer : 10;
    RefreshLotRows();
    UpdateMyLotsButtonText();
    RebuildPageBar();
}

void AuctionUI::RebuildPageBar() {
    // With the current page at 0 and one page in total, both arrows are switched off.
    if (prevPageButton) prevPageButton->SetInteractable(_currentPage > 0);
    if (nextPageButton) nextPageButton->SetInteractable(_currentPage < _totalPages - 1);
    if (!pageButtonsContainer || !pageButtonTemplate) return;
    JournalWindowControls::ClearRows(*pageButtonsContainer);
    // The bar holds zero-based indices and the captions add one: index 0 is shown as "1" and its
    // object is named "Page1".
    for (const int32_t page : AuctionPricing::PageBar(_currentPage, _totalPages)) {
        Object& entry = pageButtonTemplate->Clone(pageButtonsContainer.Get());
        entry.SetActive(true);
        Label* caption = entry.FindInChildren<Label>(Include::Inactive);
        Button* button = entry.Get<Button>();
        Image* image = entry.Get<Image>();
        // A gap is drawn from the same template as a page but gets no click handler, so it must be
        // switched off to look and act as plain text.
        if (page == AuctionPricing::kEllipsis) {
            entry.SetName("PageGap");
            if (caption) caption->SetText("...");
            if (button) button->SetInteractable(false);
            if (image) UiTheme::ClearSelection(*image, JournalPalette::Button());
            continue;
        }
        entry.SetName("Page" + std::to_string(page + 1));
        if (caption) caption->SetText(std::to_string(page + 1));
        const bool current = page == _currentPage;
        if (button) {
            // The current page is highlighted and cannot be pressed.
            button->SetInteractable(!current);
            // The page index is captured by value, so each button keeps its own. The entry is
            // named as the subscriber and not the window, since the entries are replaced at the
            // next rebuild while the window stays.
            button->OnClick.Subscribe(entry, [this, page] { GoToPage(page); });
        }
        if (image) UiTheme::SetSelected(*image, current, JournalPalette::Selected(), JournalPalette::Button());
    }
}

// Modes, filters and sorting -----------------------------------------------------------------------------------------

void AuctionUI::SetMode(MarketMode mode) {
    // Pressing the tab that is already open keeps the own-only filter and any open sheet, and
    // sends no request.
    if (mode == _mode) return;
    _mode = mode;
    // The own-only filter does not carry over to the other tab, whereas category and sorting do.
    _showMyLotsOnly = false;
    CloseCreatePanelPublic();
    CloseBuyCreatePanel();
    UpdateButtonHighlights();
    RequestFirstPage();
}

void AuctionUI::UpdateButtonHighlights() {
    // Everything here is derived from the mode, the own-only flag and the category, so it can be
    // called after any change to them, in whatever order they were made.
    SetButtonColor(sellModeButton.Get(), _mode == MarketMode::Sell);
    SetButtonColor(buyModeButton.Get(), _mode == MarketMode::Buy);
    // The two create buttons exclude each other: a lot can be started in Sell mode and an order in
    // Buy mode.
    if (openCreateButton) openCreateButton->Owner().SetActive(_mode == MarketMode::Sell);
    if (openBuyCreateButton) openBuyCreateButton->Owner().SetActive(_mode == MarketMode::Buy);
    SetButtonColor(myLotsButton.Get(), _showMyLotsOnly);
    SetButtonColor(allLotsButton.Get(), !_showMyLotsOnly);
    UpdateTabLabels();
    UpdateMyLotsButtonText();
    SetButtonColor(categoryAllButton.Get(), !_categoryFilter);
    // An empty filter compares unequal to every category, so these four stay unlit while the
    // button for all categories is lit.
    SetButtonColor(categoryFoodButton.Get(), _categoryFilter == ItemTypeOnline::Food);
    SetButtonColor(categoryMedsButton.Get(), _categoryFilter == ItemTypeOnline::Medicine);
    SetButtonColor(categoryAmmoButton.Get(), _categoryFilter == ItemTypeOnline::Boezopas);
    SetButtonColor(categoryBuildButton.Get(), _categoryFilter == ItemTypeOnline::Resources);
}

void AuctionUI::UpdateTabLabels() {
    // The keys speak from the side of the player who browses: Sell mode lists lots, which he can
    // buy, and so its tab carries the buy caption.
    SetButtonLabel(sellModeButton.Get(), "auction.tab_buy");
    SetButtonLabel(buyModeButton.Get(), "auction.tab_order");
    SetButtonLabel(openCreateButton.Get(), "auction.create_lot");
    SetButtonLabel(openBuyCreateButton.Get(), "auction.create_order");
}

void AuctionUI::UpdateMyLotsButtonText() {
    // Both modes show the same count and limit members, so the caption is right once these hold
    // the numbers of the current mode.
    SetButtonLabel(myLotsButton.Get(), _mode == MarketMode::Buy ? "auction.my_orders" : "auction.my_lots", _myLotCount,
                   _maxLotsPerPlayer);
}

void AuctionUI::UpdateSortLabels() {
    const auto caption = [this](const Ref<Label>& label, std::string_view key, SortMode ascending) {
        if (!label) return;
        // Relies on the order of SortMode: every descending value must directly follow its
        // ascending one.
        const auto descending = static_cast<SortMode>(static_cast<int32_t>(ascending) + 1);
        // A key that does not sort the list shows that it sorts both ways, where a lone dash read as a minus.
        const char* arrow = _sortMode == ascending ? "↑" : _sortMode == descending ? "↓" : "↕";
        label->SetText(L::T(key) + " " + arrow);
    };
    caption(sortPriceLabel, "auction.sort_price", SortMode::PriceAsc);
    caption(sortRarityLabel, "auction.sort_rarity", SortMode::RarityAsc);
    caption(sortTimeLabel, "auction.sort_time", SortMode::TimeAsc);
    caption(sortAmountLabel, "auction.sort_amount", SortMode::AmountAsc);
    caption(sortNameLabel, "auction.sort_name", SortMode::NameAsc);
}

void AuctionUI::CycleSort(SortMode ascending) {
    const auto descending = static_cast<SortMode>(static_cast<int32_t>(ascending) + 1);
    // The first press on a key sorts ascending, the second descending, the third ascending again.
    // Coming from another key starts at ascending, whichever direction that one had.
    _sortMode = _sortMode == ascending ? descending : ascending;
    UpdateSortLabels();
    RequestFirstPage();
}

void AuctionUI::CyclePriceSort() {
    CycleSort(SortMode::PriceAsc);
}

void AuctionUI::CycleRaritySort() {
    CycleSort(SortMode::RarityAsc);
}

void AuctionUI::CycleTimeSort() {
    CycleSort(SortMode::TimeAsc);
}

void AuctionUI::CycleAmountSort() {
    CycleSort(SortMode::AmountAsc);
}

void AuctionUI::CycleNameSort() {
    CycleSort(SortMode::NameAsc);
}

void AuctionUI::Filtered() {
    // The highlights change at once, the rows when the reply comes.
    UpdateButtonHighlights();
    RequestFirstPage();
}

void AuctionUI::ToggleMyFilter() {
    _showMyLotsOnly = !_showMyLotsOnly;
    Filtered();
}

void AuctionUI::ShowAllLots() {
    _showMyLotsOnly = false;
    Filtered();
}

void AuctionUI::ShowMyLots() {
    _showMyLotsOnly = true;
    Filtered();
}

void AuctionUI::RequestMyLots() {
    // Unlike ShowMyLots, this leaves the button highlights as they are.
    _showMyLotsOnly = true;
    RequestFirstPage();
}

void AuctionUI::SetCategory(std::optional<ItemTypeOnline> category) {
    _categoryFilter = category;
    Filtered();
}

// Listing a lot ----------------------------------------------------------------------------------------------------

std::optional<int32_t> AuctionUI::GetListingPrice(int32_t typed) const {
    return AuctionPricing::ListingPrice(typed, _priceIsNetMode, depositPercent, commissionPercent);
}

// Used for pinned sell prices, which are kept as listing prices and must be turned into what the
// field means in the current mode.
int32_t AuctionUI::ListingToInputValue(int32_t listing) const {
    return AuctionPricing::ListingToInputValue(listing, _priceIsNetMode, depositPercent, commissionPercent);
}

std::optional<int32_t> AuctionUI::TypedPrice() const {
    const std::optional<int32_t> typed = AuctionPricing::ParseField(TextOf(priceInput));
    // A price must be at least 1: " 250 " gives 250, while "0", "-5" and "abc" give nothing.
    if (!typed || *typed < 1) return std::nullopt;
    return typed;
}

void AuctionUI::OpenCreateWithInventory() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ButtonJournalEx();
    InventoryUI* inventory = InventoryUI::Instance.Get();
    // Asked before EnsureInventoryOpen; afterwards the inventory would count as open in any case
    // and the sheet could not tell whether it had opened it.
    const bool openedInventory = inventory && !inventory->IsOpen();
    if (inventory) inventory->EnsureInventoryOpen();
    // Drops an earlier choice before the sheet is shown, also when it was already open.
    ResetCreatePanel();
    createPanel->SetActive(true);
    // A second press while the panel is open keeps what the first one opened.
    _openedInventory = _openedInventory || openedInventory;
}

void AuctionUI::ResetCreatePanel() {
    // Slot, remembered stack and status text belong together and are cleared together; a slot left
    // behind could still be submitted.
    _selectedSlot = {};
    _picked = {};
    _createStatusBase = {};
    if (createAvgPriceText) createAvgPriceText->SetText("");
    LocalizedText::Clear(*createErrorText);
    priceInput->SetText("100");
    if (selectedItemIcon) {
        selectedItemIcon->SetSprite({});
        selectedItemIcon->Owner().SetActive(false);
    }
    SayIn(statusText, "auction.item_not_selected");
    // Runs after the price is set, so the general fee line is what remains, whatever the field's
    // change handler wrote.
    UpdateFeeInfoText();
    // Needs the cleared choice, and therefore comes last.
    RefreshSellPinIcon();
}

void AuctionUI::OnInventorySlotClicked(SlotCanvas* slot) {
    // Inventory clicks count as a choice while both the window and the sheet are shown, and a slot
    // without an item is ignored.
    if (!IsShown(panel) || !IsShown(createPanel) || !slot || !slot->item()) return;
    const ItemAsset& item = slot->item();
    // The icon is set before the item is judged, so the player also sees an item that is then
    // refused.
    if (selectedItemIcon) {
        const Asset<Sprite> sprite = item->icon.Get();
        selectedItemIcon->Owner().SetActive(true);
        WeaponIconPixelGrid::SetSprite(selectedItemIcon.Get(), sprite);
        EquipmentPaintVisuals::Apply(selectedItemIcon.Get(), EquipmentPaint::GetId(slot->bagContents));
        selectedItemIcon->SetColor({1, 1, 1, 1});
        // Without a sprite the image is switched off and draws nothing.
        selectedItemIcon->SetEnabled(static_cast<bool>(sprite));
    }
    if (!BuyOrderRules::CanSellLot(item->itemInfo)) {
        SayIn(statusText, "auction.item_not_eligible");
        // The earlier choice is dropped too, so that submitting now reports no selected item and
        // does not list the previous one under the icon of the refused one.
        _selectedSlot = {};
        _picked = {};
        LocalizedText::Clear(*createErrorText);
        return;
    }
    _selectedSlot = *slot;
    // The slot reference follows the place and not the stack. These three values record what lay
    // there when the player chose it, for PickedStackUnchanged to compare.
    _picked = {.itemName = item->ItemKey(), .upgradeLevel = slot->upgradeLevel, .amount = slot->slotAmount};
    // Kept as a function and not as a string, so the item's name can be produced again in another
    // language. It copies the item and the amount, and so does not depend on the slot later; an
    // amount below 1 is shown as 1.
    _createStatusBase = [item, amount = std::max(1, slot->slotAmount)] {
        return Format("{0}  x{1}", ItemNaming::GetDisplayName(item), amount);
    };
    if (statusText) LocalizedText::Show(*statusText, _createStatusBase);
    const int32_t pinned = LoadPinnedPrice(PinnedSellPricePrefix, item->ItemKey());
    // A pinned price below 1 counts as none, and the field then starts at 100.
    priceInput->SetText(pinned >= 1 ? FormatInvariant("{0}", ListingToInputValue(pinned)) : "100");
    RefreshSellPinIcon();
    LocalizedText::Clear(*createErrorText);
    UpdateFeeText();
    // Shows the average already known, if there is one, before the request for it goes out.
    UpdateCreateAvgPrice();
    RequestPriceStats({item->ItemKey()});
}

bool AuctionUI::PickedStackUnchanged() const {
    const SlotCanvas* slot = _selectedSlot.Get();
    // A slot that is gone or empty counts as changed. Item, upgrade level and amount are compared
    // and nothing else, so an equal stack moved into the slot passes: 30 of an item replaced by 30
    // of the same at the same level is still accepted.
    return slot && slot->item() && slot->item()->ItemKey() == _picked.itemName &&
           slot->upgradeLevel == _picked.upgradeLevel && slot->slotAmount == _picked.amount;
}

void AuctionUI::UpdateFeeInfoText() {
    if (feeInfoText)
        LocalizedText::Bind(*feeInfoText, "auction.deposit_info").SetArgs(depositPercent, commissionPercent);
}

void AuctionUI::UpdateFeeText() {
    if (!feeInfoText) return;
    const std::optional<int32_t> typed = TypedPrice();
    const std::optional<int32_t> listing = typed ? GetListingPrice(*typed) : std::nullopt;
    // While the field holds no usable price, the general line with the two rates stands in for the
    // summary.
    if (!listing) return UpdateFeeInfoText();
    const int32_t d = depositPercent;
    const int32_t c = commissionPercent;
    const int64_t price = *listing;
    // Both fees are taken from the listing price, also in net mode. At 2 percent each, a listing
    // of 1,049 has a deposit of 20 and a commission of 20, each rounded down from 20.98.
    const int64_t deposit = AuctionPricing::Fee(d, price);
    const int64_t commission = AuctionPricing::Fee(c, price);
    // In this mode the player typed the listing price himself, so the summary leaves it out; the
    // net summary starts with it. Both end with what the seller receives, the deposit counted as
    // returned.
    if (!_priceIsNetMode) {
        LocalizedText::Bind(*feeInfoText, "auction.summary_buyer")
            .SetArgs(GoldFormat::Grouped(deposit), GoldFormat::Grouped(commission), c,
                     GoldFormat::Grouped(price - commission + deposit));
        return;
    }
    LocalizedText::Bind(*feeInfoText, "auction.summary_net")
        .SetArgs(GoldFormat::Grouped(price), GoldFormat::Grouped(deposit), GoldFormat::Grouped(commission), c,
                 GoldFormat::Grouped(price - commission + deposit));
}

void AuctionUI::UpdatePriceModeLabel() {
    SayIn(priceModeLabel, _priceIsNetMode ? "auction.mode_net" : "auction.mode_buyer");
}

void AuctionUI::TogglePriceMode() {
    // The typed number stays and is read in the new sense, without being converted. That can
    // change the listing price behind it, hence the new fee text and pin icon.
    _priceIsNetMode = !_priceIsNetMode;
    UpdatePriceModeLabel();
    UpdateFeeText();
    RefreshSellPinIcon();
}

void AuctionUI::SubmitCreate() {
    SlotCanvas* slot = _selectedSlot.Get();
    if (!slot) return SayIn(statusText, "auction.item_not_selected");
    // The slot may hold another stack by now, after a sort or a move: that one is not listed at this price.
    if (!PickedStackUnchanged()) {
        // The reset also puts the status back to no item selected, so the player has to choose
        // again.
        ResetCreatePanel();
        return;
    }
    const std::optional<int32_t> typed = TypedPrice();
    const std::optional<int32_t> listing = typed ? GetListingPrice(*typed) : std::nullopt;
    // Covers an unreadable price, one below 1, and a net price whose listing price does not fit 32
    // bits.
    if (!listing) return SayIn(createErrorText, "auction.invalid_price");
    TcpGameClient* client = TcpGameClient::Connected();
    if (!IsConnected() || !client) return;
    // Sends the listing price and not the typed number, for the whole stack. Slot type and id tell
    // the server where the stack lies.
    client->Send(AuctionCreateRequestMsg{.itemName = slot->item()->ItemKey(),
                                         .amount = std::max(1, slot->slotAmount),
                                         .price = *listing,
                                         .slotType = slot->slotType,
                                         .slotId = slot->slotId});
    // Clears an earlier error but keeps choice and price: the sheet is reset when OnCreateReceived
    // reports success, so a refused lot can be corrected and sent again.
    LocalizedText::Clear(*createErrorText);
}

// Lot actions and replies ---------------------------------------------------------------------------------------------

void AuctionUI::OnBuyClicked(int32_t lotId) {
    // The row stays as it is until OnBuyReceived asks for the list again.
    if (TcpGameClient* client = TcpGameClient::Connected(); client && IsConnected())
        client->Send(AuctionBuyRequestMsg{.lotId = lotId});
}

void AuctionUI::OnCancelClicked(int32_t lotId) {
    if (TcpGameClient* client = TcpGameClient::Connected(); client && IsConnected())
        client->Send(AuctionCancelRequestMsg{.lotId = lotId});
}

void AuctionUI::OnCollectClicked(int32_t lotId) {
    if (TcpGameClient* client = TcpGameClient::Connected(); client && IsConnected()) client->SendAuctionCollect(lotId);
}

void AuctionUI::OnCreateReceived(const AuctionCreateResponseMsg& reply) {
    // The error appears on the sheet, and the chosen stack and price are kept for another try.
    if (!reply.ok) return SayServerTextIn(createErrorText, reply.error);
    // Taken from the reply, so the caption is right before the new list arrives.
    _myLotCount = reply.myLotCount;
    UpdateMyLotsButtonText();
    ResetCreatePanel();
    // The panel stays open for the next lot, and says that this one went up, where it only went back to choosing.
    SayIn(statusText, "auction.lot_listed");
    RequestFirstPage();
}

void AuctionUI::OnBuyReceived(const AuctionBuyResponseMsg& reply) {
    auto& notices = Service<NotificationOutlet>();
    // The item's name is handed over as a function that owns a copy of it, so it does not depend
    // on the reply after this call.
    if (reply.ok)
        notices.Say("auction.bought_mail", [name = reply.itemName] { return ItemDisplayName(name); }, reply.amount);
    else
        notices.ShowNotification(NoticeText::FromServer(reply.error));
    // Asked for after a failure as well, since a refused purchase can mean that the list shown is
    // out of date.
    RequestFirstPage();
}

void AuctionUI::OnCancelReceived(const AuctionCancelResponseMsg& reply) {
    if (reply.ok) {
        _myLotCount = reply.myLotCount;
        UpdateMyLotsButtonText();
    } else {
        Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(reply.error));
        _showMyLotsOnly = true;  // The highlights wait for their next refresh.
    }
    // Goes past RequestFirstPage, so the current page keeps its old value until the reply sets it.
    RequestPage(0);
}

void AuctionUI::OnCollectReceived(const AuctionCollectResponseMsg& reply) {
    // A failed collection is reported on the sheet's error line and leaves the list as it is,
    // unlike a failed purchase or cancellation, which also asks for the list.
    if (!reply.ok) {
        return SayIn(createErrorText, "auction.collect_error",
                     [error = reply.error] { return L::SrvWithNames(error); });
    }
    Service<NotificationOutlet>().Say("auction.collected_gold", GoldFormat::Grouped(reply.goldReceived));
    // The list is asked for anew, so the collected lot's row follows what the server now reports.
    RequestPage(0);
}

}  // namespace cinder

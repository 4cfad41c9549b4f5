// The auction window's help with the price: the server's average prices, asked at most once a minute for an item, and
// the prices that the player pinned for an item, one for selling and one for ordering.

#include <set>

#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_pricing.h"
#include "client/economy/auction/auction_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

// An answer without samples, or with an average of zero or less, counts as no price at all. The
// two text builders below then show their "none" line instead of a number.
bool IsUsable(const AuctionPriceStat& stat) {
    return stat.sampleCount >= 1 && stat.avgUnitPrice > 0;
}

// Load, save and delete must all build their key here, or a pin could not be found again. The
// prefix keeps the selling pin and the ordering pin of one item apart.
std::string PinKey(std::string_view prefix, std::string_view itemName) {
    return std::string(prefix) + std::string(itemName);
}

void PaintPin(const Ref<Image>& icon, bool pinned) {
    if (!icon) return;
    if (pinned)
        UIThemeCatalog::SetColor(*icon, UIThemeColor::Title, 1.0f);
    else
        UIThemeCatalog::SetColor(*icon, UIThemeColor::Muted, 0.35f);
}

}  // namespace

// Average prices ---------------------------------------------------------------------------------------------------

void AuctionUI::RequestPriceStats(const std::vector<std::string>& itemNames) {
    // Nothing is marked on this path, so the same names can be asked for again once there is a
    // connection.
    if (itemNames.empty() || !IsConnected()) return;
    const double now = Time::UnscaledNow();
    std::vector<std::string> kept;
    std::set<std::string, std::less<>> seen;
    for (const std::string& name : itemNames) {
        // Drops blank names, names already taken into this batch, and names whose answer is still
        // awaited.
        if (name.empty() || seen.contains(name) || _priceStatsPending.contains(name)) continue;
        // An answer younger than PriceStatsTtl is still fresh. A name that was never answered has
        // no entry here and goes on to be asked.
        if (const auto at = _priceStatsAt.find(name); at != _priceStatsAt.end() && now - at->second < PriceStatsTtl)
            continue;
        seen.insert(name);
        kept.push_back(name);
    }
    if (kept.empty()) return;
    // The names are copied into the pending set first, because the send below moves the vector
    // away.
    _priceStatsPending.insert(kept.begin(), kept.end());
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendAuctionPriceStats(std::move(kept));
}

void AuctionUI::OnPriceStatsReceived(const AuctionPriceStatsResponseMsg& reply) {
    // One time is taken for the whole reply, and freshness counts from the arrival of the answer,
    // not from the request.
    const double now = Time::UnscaledNow();
    for (const AuctionPriceStat& stat : reply.stats) {
        if (stat.itemName.empty()) continue;
        _priceStats[stat.itemName] = stat;
        _priceStatsAt[stat.itemName] = now;
        _priceStatsPending.erase(stat.itemName);
    }
    // Lot rows are touched only in sell mode, while the two average lines are refreshed in any
    // mode. This must follow the loop, since all three read the cache that it fills.
    if (_mode == MarketMode::Sell) ApplyPriceStatsToRows();
    UpdateCreateAvgPrice();
    UpdateBuyAvgPrice();
}

// Hands cached averages to the rows, hidden ones included. A row whose item has no cached answer
// keeps what it shows.
void AuctionUI::ApplyPriceStatsToRows() {
    if (!lotListContent) return;
    for (AuctionLotRow* row : lotListContent->FindAllInChildren<AuctionLotRow>(Include::Inactive)) {
        AuctionPriceStat stat;
        if (TryGetPriceStat(row->ItemName(), stat)) row->ApplyPriceStat(stat);
    }
}

// True means only that an answer is cached, not that it holds a usable price, so the text builders
// also check IsUsable. On false, stat is left untouched.
bool AuctionUI::TryGetPriceStat(const std::string& itemName, AuctionPriceStat& stat) const {
    if (itemName.empty()) return false;
    const auto found = _priceStats.find(itemName);
    if (found == _priceStats.end()) return false;
    stat = found->second;
    return true;
}

// Has three outcomes: an empty string while no answer is cached, the "none" text for an unusable
// one, and otherwise two lines, the unit average with its sample count and the total for the
// amount.
std::string AuctionUI::AvgPriceFull(const std::string& item, int32_t amount) const {
    AuctionPriceStat stat;
    if (!TryGetPriceStat(item, stat)) return {};
    if (!IsUsable(stat)) return L::T("auction.avg_price_none");
    const int64_t total = AuctionPricing::AverageTotal(stat.avgUnitPrice, amount);
    return L::T("auction.avg_price_line", GoldFormat::Unit(stat.avgUnitPrice), stat.sampleCount) + "\n" +
           L::T("auction.avg_price_total", amount, GoldFormat::Grouped(total));
}

std::string AuctionUI::AvgPriceShort(const std::string& item) const {
    AuctionPriceStat stat;
    if (!TryGetPriceStat(item, stat)) return {};
    if (!IsUsable(stat)) return L::T("auction.avg_price_none_short");
    return L::T("auction.avg_price_row", GoldFormat::Unit(stat.avgUnitPrice));
}

// With its own label the average is shown in full. Without one, the short form goes under the
// status text, and only while a slot is selected.
void AuctionUI::UpdateCreateAvgPrice() {
    const SlotCanvas* slot = _selectedSlot.Get();
    const std::string item = slot && slot->item() ? slot->item()->ItemKey() : std::string();
    // An amount of 0 is counted as 1, so the total line never multiplies by zero.
    const int32_t amount = slot ? std::max(1, slot->slotAmount) : 1;
    if (createAvgPriceText) {
        createAvgPriceText->SetText(item.empty() ? std::string() : AvgPriceFull(item, amount));
        return;
    }
    if (!slot || !statusText) return;
    // The base text and the item are captured by value, so a later change of selection does not
    // alter this line. The average itself is looked up when the function runs.
    LocalizedText::Show(*statusText, [this, base = _createStatusBase, item] {
        const std::string name = base ? base() : std::string();
        const std::string line = AvgPriceShort(item);
        return line.empty() ? name : name + "\n" + line;
    });
}

void AuctionUI::UpdateBuyAvgPrice() {
    const std::string item = _buySelectedItem.value_or(std::string());
    const std::optional<int32_t> typed = AuctionPricing::ParseField(TextOf(buyAmountInput));
    // A field that yields no number, or one of zero or less, is priced as a single piece.
    const int32_t amount = typed && *typed > 0 ? *typed : 1;
    if (buyAvgPriceText) {
        buyAvgPriceText->SetText(item.empty() ? std::string() : AvgPriceFull(item, amount));
        return;
    }
    if (!buySelectedLabel || item.empty()) return;
    const std::string line = AvgPriceShort(item);
    // Built from the stored base and not from the label's present text, so repeated refreshes do
    // not stack one average line upon another.
    buySelectedLabel->SetText(line.empty() ? _buySelectedLabelBase : _buySelectedLabelBase + "\n" + line);
}

// Pins -------------------------------------------------------------------------------------------------------------

int32_t AuctionUI::LoadPinnedPrice(std::string_view prefix, std::string_view itemName) {
    if (itemName.empty()) return 0;
    // 0 stands for "no pin". SavePinnedPrice keeps that unambiguous by refusing prices of zero or
    // less.
    return Service<Preferences>().GetInt(PinKey(prefix, itemName), 0);
}

void AuctionUI::SavePinnedPrice(std::string_view prefix, std::string_view itemName, int32_t price) {
    if (price <= 0 || itemName.empty()) return;
    Service<Preferences>().SetInt(PinKey(prefix, itemName), price);
}

void AuctionUI::DeletePinnedPrice(std::string_view prefix, std::string_view itemName) {
    if (itemName.empty()) return;
    Service<Preferences>().Remove(PinKey(prefix, itemName));
}

// Pinning the same price again removes the pin, and another price replaces it: with 500 pinned,
// 500 clears it and 600 overwrites it. The price should be positive, since 0 equals what
// LoadPinnedPrice returns for no pin and would take the removal branch.
void AuctionUI::TogglePinnedPrice(std::string_view prefix, const std::string& itemName, int32_t price) {
    auto& notices = Service<NotificationOutlet>();
    if (price == LoadPinnedPrice(prefix, itemName)) {
        DeletePinnedPrice(prefix, itemName);
        notices.Say("auction.price_pin_removed", [itemName] { return ItemDisplayName(itemName); });
        return;
    }
    SavePinnedPrice(prefix, itemName, price);
    notices.Say("auction.price_pin_saved", GoldFormat::Grouped(price),
                [itemName] { return ItemDisplayName(itemName); });
}

void AuctionUI::BindPinButtons() {
    if (_sellPinButton) _sellPinButton->OnClick.Subscribe(*this, [this] { OnSellPinClicked(); });
    if (_buyPinButton) _buyPinButton->OnClick.Subscribe(*this, [this] { OnBuyPinClicked(); });
    // The icons are painted once here, so they show the right state before the first click.
    RefreshSellPinIcon();
    RefreshBuyPinIcon();
}

void AuctionUI::OnSellPinClicked() {
    const SlotCanvas* slot = _selectedSlot.Get();
    if (!slot || !slot->item()) return SayIn(statusText, "auction.item_not_selected");
    const std::optional<int32_t> typed = TypedPrice();
    // The pin holds the listing price that GetListingPrice derives from the typed one.
    // RefreshSellPinIcon does the same conversion, so both compare like with like.
    const std::optional<int32_t> listing = typed ? GetListingPrice(*typed) : std::nullopt;
    if (!listing) return SayIn(createErrorText, "auction.invalid_price");
    TogglePinnedPrice(PinnedSellPricePrefix, slot->item()->ItemKey(), *listing);
    RefreshSellPinIcon();
}

void AuctionUI::OnBuyPinClicked() {
    if (!_buySelectedItem) {
        return SayIn(buyErrorText, "auction.select_item");
    }
    const std::optional<int32_t> price = AuctionPricing::ParseField(TextOf(buyPriceInput));
    // Zero is turned away before the toggle, where it would match a missing pin.
    if (!price || *price < 1) {
        return SayIn(buyErrorText, "auction.bad_price");
    }
    TogglePinnedPrice(PinnedBuyPricePrefix, *_buySelectedItem, *price);
    RefreshBuyPinIcon();
}

// The icon is lit only while the price now in the field equals the pin, so it needs a refresh
// after a change of the price or the selection as well as after a click.
void AuctionUI::RefreshSellPinIcon() {
    if (!_sellPinIcon) return;
    const SlotCanvas* slot = _selectedSlot.Get();
    const std::optional<int32_t> typed = TypedPrice();
    const std::optional<int32_t> listing = typed ? GetListingPrice(*typed) : std::nullopt;
    PaintPin(_sellPinIcon, slot && slot->item() && listing &&
                               LoadPinnedPrice(PinnedSellPricePrefix, slot->item()->ItemKey()) == *listing);
}

void AuctionUI::RefreshBuyPinIcon() {
    if (!_buyPinIcon) return;
    const std::optional<int32_t> price = AuctionPricing::ParseField(TextOf(buyPriceInput));
    // Without the test for a positive price, a typed 0 would equal the 0 of a missing pin and
    // light the icon.
    PaintPin(_buyPinIcon, _buySelectedItem && price && *price > 0 &&
                              LoadPinnedPrice(PinnedBuyPricePrefix, *_buySelectedItem) == *price);
}

}  // namespace cinder

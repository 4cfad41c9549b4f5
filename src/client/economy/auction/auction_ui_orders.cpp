// The buy-order market of the auction window: the create-order panel with its catalogue and escrow preview, the order
// rows' actions and the server's replies.

#include <algorithm>
#include <set>

#include "base/text.h"
#include "client/economy/auction/auction_pricing.h"
#include "client/economy/auction/auction_ui.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/items/item_rules.h"

namespace cinder {
namespace {

// Errors are written through LocalizedText, which says them again at a change of language, so they
// are also cleared through it rather than by emptying the label.
void ClearError(const Ref<Label>& label) {
    if (label) LocalizedText::Clear(*label);
}

}  // namespace

void AuctionUI::BindBuyInputs() {
    if (buySubmitButton) buySubmitButton->OnClick.Subscribe(*this, [this] { SubmitBuyCreate(); });
    if (buyPriceInput) {
        // Runs for every change of the field, including a write from code. A changed price
        // therefore counts as the player's own until SelectCatalogItem sets the flag again.
        buyPriceInput->OnValueChanged.Subscribe(*this, [this](const std::string&) {
            _buyPriceAutoFilled = false;
            UpdateBuyFeeText();
            RefreshBuyPinIcon();
        });
    }
    if (buyAmountInput) {
        buyAmountInput->OnValueChanged.Subscribe(*this, [this](const std::string&) {
            // Clamping comes first because it may rewrite the field, and the texts below must be
            // worked out from the amount that remains.
            ClampBuyAmount();
            UpdateBuyFeeText();
            UpdateBuyAvgPrice();
        });
    }
}

void AuctionUI::OpenBuyCreatePanel() {
    // The panel belongs to the buy-order market, so the window switches there first when it is
    // opened from the lots.
    if (_mode != MarketMode::Buy) SetMode(MarketMode::Buy);
    BuildCatalogOnce();
    // Each opening starts without an item. SubmitBuyCreate refuses until a catalogue entry is
    // picked, and the limit of 1 holds until then.
    _buySelectedItem.reset();
    _buySelectedMax = 1;
    if (buySelectedIcon) {
        buySelectedIcon->SetSprite({});
        buySelectedIcon->Owner().SetActive(false);
    }
    SayIn(buySelectedLabel, "auction.select_item");
    if (buyAvgPriceText) buyAvgPriceText->SetText("");
    ClearError(buyErrorText);
    if (buyAmountInput) buyAmountInput->SetText("1");
    // SelectCatalogItem compares the field with this same "100" to recognise a price nobody has
    // touched; the two literals must change together.
    if (buyPriceInput) buyPriceInput->SetText("100");
    UpdateBuyFeeText();
    RefreshBuyPinIcon();
    SetShown(createBuyPanel, true);
}

// Dropping the selection means a later submit cannot send the item of a closed panel. The fields
// keep their text until OpenBuyCreatePanel resets them.
void AuctionUI::CloseBuyCreatePanel() {
    SetShown(createBuyPanel, false);
    _buySelectedItem.reset();
}

void AuctionUI::BuildCatalogOnce() {
    // Leaves the flag unset when the list or the template is absent, so a later opening tries
    // again.
    if (_catalogBuilt || !catalogListContent || !catalogEntryTemplate) return;
    JournalWindowControls::ClearRows(*catalogListContent);
    struct Entry {
        ItemAsset asset;
    };
    std::vector<Entry> entries;
    std::set<std::string, std::less<>> seen;
    for (const auto& [id, asset] : ClientItemsBootstrap::ById()) {
        if (!asset || !BuyOrderRules::CanOrder(asset->itemInfo)) continue;
        const std::string& key = asset->ItemKey();
        // Orders name an item by its key, not its id. Where several ids share a key, the first one
        // met gets the entry; an empty key gets none.
        if (key.empty() || !seen.insert(key).second) continue;
        entries.push_back({asset});
    }
    for (const Entry& entry : entries) {
        Object& row = catalogEntryTemplate->Clone(catalogListContent.Get());
        row.SetName("CatalogEntry");
        _catalogEntries.emplace_back(row, entry.asset);
        row.SetActive(true);
        const Asset<Sprite> sprite = entry.asset->icon.Get();
        if (Object* iconObject = row.FindDeep("Icon")) {
            if (Image* icon = iconObject->Get<Image>()) {
                WeaponIconPixelGrid::SetSprite(icon, sprite);
                icon->SetEnabled(static_cast<bool>(sprite));
                // An entry without a sprite has its image both disabled and made transparent, so
                // no blank square shows.
                icon->SetColor(sprite ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
            }
        }
        if (Label* caption = row.FindInChildren<Label>(Include::Inactive))
            LocalizedText::Show(*caption, [asset = entry.asset] { return ItemNaming::GetDisplayName(asset); });
        const ItemDef& def = entry.asset->itemInfo;
        // The first price of at least 1 wins: purchase, then selling, then 100. With a purchase
        // price of 0 and a selling price of 40 the suggestion is 40.
        const int32_t suggested = def.purchase_price >= 1  ? def.purchase_price
                                  : def.selling_price >= 1 ? def.selling_price
                                                           : 100;
        const int32_t most = BuyOrderRules::MaxOrderAmount(def);
        if (Button* button = row.Get<Button>()) {
            // Everything the click needs is captured by value, because `entries` and the loop's
            // locals are gone by the time the player clicks.
            button->OnClick.Subscribe(row, [this, key = entry.asset->ItemKey(), sprite, suggested, most] {
                SelectCatalogItem(key, sprite, suggested, most);
            });
        }
    }
    _catalogBuilt = true;
    SortCatalog();
}

// Orders the entries by the number of their item type, then by displayed name ignoring case. The
// names depend on the language, so the order must be made again when it changes; the rows
// themselves are kept.
void AuctionUI::SortCatalog() {
    struct Keyed {
        Object* entry;
        int32_t type;
        std::string name;
    };
    std::vector<Keyed> keyed;
    for (const auto& [entry, asset] : _catalogEntries) {
        // An entry whose object no longer exists is left out of the order.
        if (entry)
            keyed.push_back(
                {entry.Get(), static_cast<int32_t>(asset->itemInfo.itemType), ItemNaming::GetDisplayName(asset)});
    }
    std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
        if (a.type != b.type) return a.type < b.type;
        return CollateIgnoreCase(a.name, b.name) < 0;
    });
    // Indices are given in ascending order, so placing a later entry does not shift those already
    // placed.
    for (size_t i = 0; i < keyed.size(); ++i) keyed[i].entry->SetSiblingIndex(static_cast<int>(i));
}

void AuctionUI::SelectCatalogItem(const std::string& itemName, Asset<Sprite> sprite, int32_t suggestedPrice,
                                  int32_t maxAmount) {
    _buySelectedItem = itemName;
    // A limit below 1 is raised to 1, so that an amount of 1 can always pass the check in
    // SubmitBuyCreate.
    _buySelectedMax = std::max(1, maxAmount);
    if (buySelectedIcon) {
        buySelectedIcon->Owner().SetActive(static_cast<bool>(sprite));
        WeaponIconPixelGrid::SetSprite(buySelectedIcon.Get(), sprite);
        buySelectedIcon->SetColor({1, 1, 1, 1});
    }
    if (buySelectedLabel) {
        _buySelectedLabelBase = L::T("auction.selected_max", ItemDisplayName(itemName), _buySelectedMax);
        buySelectedLabel->SetText(_buySelectedLabelBase);
    }
    if (buyPriceInput) {
        const int32_t pinned = LoadPinnedPrice(PinnedBuyPricePrefix, itemName);
        // A pinned price replaces whatever is in the field. Otherwise the suggestion goes in only
        // if the field is empty, was auto-filled or holds "100". With a suggestion of 40, "100"
        // becomes 40 and the next item may replace it again, while a typed 55 stays.
        const std::string typed = TextOf(buyPriceInput);
        // Writing the field clears the auto-fill flag through its change handler, so the flag is set afterwards.
        if (pinned > 0) {
            buyPriceInput->SetText(FormatInvariant("{0}", pinned));
            _buyPriceAutoFilled = true;
        } else if (_buyPriceAutoFilled || typed.empty() || typed == "100") {
            buyPriceInput->SetText(FormatInvariant("{0}", suggestedPrice));
            _buyPriceAutoFilled = true;
        }
    }
    RefreshBuyPinIcon();
    ClearError(buyErrorText);
    // Must follow the clearing of the error, since clamping to the new item's limit may write a
    // message there. It also relies on the limit set above.
    ClampBuyAmount();
    UpdateBuyFeeText();
    UpdateBuyAvgPrice();
    // The average shown so far comes from what is already known; this asks for the item's current
    // figures.
    RequestPriceStats({itemName});
}

void AuctionUI::ClampBuyAmount() {
    if (!buyAmountInput) return;
    const std::optional<int32_t> amount = AuctionPricing::ParseField(TextOf(buyAmountInput));
    // Only lowers the amount: with a limit of 50, 80 becomes 50. Empty, unreadable or too small
    // input is left alone so the player can go on typing, and SubmitBuyCreate rejects it. An
    // amount equal to the limit passes, which ends the repeat call that the write below sets off.
    if (!amount || *amount <= _buySelectedMax) return;
    buyAmountInput->SetText(FormatInvariant("{0}", _buySelectedMax));
    SayIn(buyErrorText, "auction.max_per_order", _buySelectedMax);
}

void AuctionUI::UpdateBuyFeeText() {
    if (!buyFeeText) return;
    const int32_t c = commissionPercent;
    const std::optional<int32_t> price = AuctionPricing::ParseField(TextOf(buyPriceInput));
    if (!price || *price < 1) return LocalizedText::Bind(*buyFeeText, "auction.fee_hint").SetArgs(c);
    // The fee is taken from the price alone; the amount does not enter it. It is 64-bit so that
    // the sum below cannot overflow: a price of 2147483647 plus any fee would not fit in 32 bits.
    const int64_t fee = AuctionPricing::Fee(c, *price);
    LocalizedText::Bind(*buyFeeText, "auction.escrow_hint")
        .SetArgs(GoldFormat::Grouped(*price + fee), GoldFormat::Grouped(*price), GoldFormat::Grouped(fee), c);
}

// Checks item, amount and price in that order and reports the first that fails. Without a
// connection it returns silently with the input kept. After sending, the panel stays open until
// OnBuyOrderCreateReceived closes it.
void AuctionUI::SubmitBuyCreate() {
    if (!_buySelectedItem) return SayIn(buyErrorText, "auction.select_item");
    const std::optional<int32_t> amount = AuctionPricing::ParseField(TextOf(buyAmountInput));
    if (!amount || *amount < 1) return SayIn(buyErrorText, "auction.bad_amount");
    if (*amount > _buySelectedMax) return SayIn(buyErrorText, "auction.max_per_order", _buySelectedMax);
    const std::optional<int32_t> price = AuctionPricing::ParseField(TextOf(buyPriceInput));
    if (!price || *price < 1) return SayIn(buyErrorText, "auction.bad_price");
    TcpGameClient* client = TcpGameClient::Connected();
    if (!IsConnected() || !client) return;
    client->SendBuyOrderCreate(*_buySelectedItem, *amount, *price);
    ClearError(buyErrorText);
}

bool AuctionUI::FindInList(const std::vector<SlotCanvas*>& slots, const std::string& itemName, int32_t amount,
                           int32_t& slotId) {
    for (const SlotCanvas* slot : slots) {
        if (!slot || !slot->item() || slot->item()->ItemKey() != itemName) continue;
        // Stacks are not added together: for an order of 5, stacks of 3 and 4 do not match, but
        // one of 6 does. When nothing matches, `slotId` is left as it was.
        if (std::max(1, slot->slotAmount) < amount) continue;
        slotId = slot->slotId;
        return true;
    }
    return false;
}

bool AuctionUI::TryFindSlot(const std::string& itemName, int32_t amount, SlotType& slotType, int32_t& slotId) const {
    InventoryUI* inventory = InventoryUI::Instance.Get();
    if (!inventory) return false;
    // The inventory is searched before Sklad, so a stack there is preferred. The slot id means
    // something only together with its type, hence both are returned.
    for (const SlotType type : {SlotType::Inventory, SlotType::Sklad}) {
        const std::vector<SlotCanvas*>* slots = inventory->GetSlotListByType(type);
        if (slots && FindInList(*slots, itemName, amount, slotId)) {
            slotType = type;
            return true;
        }
    }
    return false;
}

void AuctionUI::OnFulfillClicked(int32_t orderId) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!IsConnected() || !client) return;
    // The order is looked up in the page last received. If a newer page no longer holds it, the
    // click does nothing.
    const auto order = std::ranges::find(_orders, orderId, &AuctionBuyOrder::orderId);
    if (order == _orders.end()) return;
    SlotType slotType = SlotType::Inventory;
    int32_t slotId = 0;
    if (TryFindSlot(order->itemName, order->amount, slotType, slotId)) {
        client->SendBuyOrderFulfill(orderId, slotType, slotId);
        return;
    }
    Service<NotificationOutlet>().Say("auction.need_item", order->itemName, order->amount);
}

void AuctionUI::OnBuyOrderCancelClicked(int32_t orderId) {
    if (TcpGameClient* client = TcpGameClient::Connected(); client && IsConnected())
        client->SendBuyOrderCancel(orderId);
}

void AuctionUI::OnBuyOrderCollectClicked(int32_t orderId) {
    if (TcpGameClient* client = TcpGameClient::Connected(); client && IsConnected())
        client->SendBuyOrderCollect(orderId);
}

void AuctionUI::OnBuyOrderListReceived(const BuyOrderListResponseMsg& reply) {
    // Stored before ShowPage, which redraws the rows from it; OnFulfillClicked also reads it.
    _orders = reply.orders;
    ShowPage(reply.page, reply.totalCount, reply.myOrderCount, reply.maxOrdersPerPlayer);
}

void AuctionUI::OnBuyOrderCreateReceived(const BuyOrderCreateResponseMsg& reply) {
    // A refusal is shown inside the panel, which stays open with its item, amount and price so
    // that the player can correct them.
    if (!reply.ok) {
        SayServerTextIn(buyErrorText, reply.error);
        return;
    }
    _myLotCount = reply.myOrderCount;
    UpdateMyLotsButtonText();
    CloseBuyCreatePanel();
    RequestFirstPage();
}

void AuctionUI::OnFulfillReceived(const BuyOrderFulfillResponseMsg& reply) {
    auto& notices = Service<NotificationOutlet>();
    if (reply.ok)
        notices.Say("auction.order_done", GoldFormat::Grouped(reply.goldReceived));
    else
        notices.ShowNotification(NoticeText::FromServer(reply.error));
    // The list is requested after a refusal too, as the rows on screen may no longer match the
    // server's orders.
    RequestFirstPage();
}

void AuctionUI::OnBuyOrderCancelReceived(const BuyOrderCancelResponseMsg& reply) {
    auto& notices = Service<NotificationOutlet>();
    if (reply.ok) {
        _myLotCount = reply.myOrderCount;
        UpdateMyLotsButtonText();
        // A cancellation that returns no gold succeeds without a notice.
        if (reply.refund > 0) notices.Say("auction.order_cancelled", GoldFormat::Grouped(reply.refund));
    } else {
        notices.ShowNotification(NoticeText::FromServer(reply.error));
    }
    RequestPage(0);
}

void AuctionUI::OnBuyOrderCollectReceived(const BuyOrderCollectResponseMsg& reply) {
    auto& notices = Service<NotificationOutlet>();
    // On failure nothing is requested and the rows stay as they are, unlike after a failed fulfil
    // or cancel.
    if (!reply.ok) return notices.ShowNotification(NoticeText::FromServer(reply.error));
    // The name is copied into the function, so the text can be made after the reply is gone.
    notices.Say("auction.received", [name = reply.itemName] { return ItemDisplayName(name); }, reply.amount);
    RequestPage(0);
}

}  // namespace cinder

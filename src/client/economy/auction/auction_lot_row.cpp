/*
 * Fills one row of the auction's lists, either a lot for sale or a buy order, from the data the
 * server sent. Setup looks the item up by name, writes the texts and the icon, and then picks the
 * button to show from the status and from whether the row belongs to the player. The buttons pass
 * the row's id to the callbacks given to Setup. A lot row can afterwards take a price statistic,
 * which replaces its status text, so Setup has to run before ApplyPriceStat.
 */
#include "client/economy/auction/auction_lot_row.h"

#include <chrono>

#include "base/format.h"
#include "client/economy/auction/auction_pricing.h"
#include "client/economy/auction/auction_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/journal/item_info_popup.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Empty while there is no registry, so a row with a named owner then counts as someone else's.
std::string OwnNick() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->NickName() : std::string();
}

// Whole seconds, the unit in which both Setup methods subtract it from expiresAt.
int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(Time::UtcNow().time_since_epoch()).count();
}

// Gives an empty asset without a client. The row still works with one: the item's key stands in
// for its name, the icon is hidden and the background is not painted.
ItemAsset FindItem(const std::string& itemName) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    return client ? client->GetItem(itemName) : ItemAsset{};
}

void SetText(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

/// A text of ours, said again when the player changes the language.
template <class... Args>
void Say(const Ref<Label>& label, std::string_view key, Args&&... arguments) {
    if (label) LocalizedText::Bind(*label, key).SetArgs(std::forward<Args>(arguments)...);
}

void ShowItemName(const Ref<Label>& label, const ItemAsset& asset, const std::string& key, int32_t upgradeLevel) {
    if (!label) return;
    // The function holds its own copies, so it can make the name again after Setup has returned
    // and the lot is gone. Level 3 adds " +3" to the name; level 0 adds nothing.
    LocalizedText::Show(*label, [asset, key, upgradeLevel] {
        std::string name = asset ? ItemNaming::GetDisplayName(asset) : key;
        if (upgradeLevel > 0) name += " +" + std::to_string(upgradeLevel);
        return name;
    });
}

void Show(const Ref<Label>& label, bool shown) {
    // Switches the label's whole object, not just its text.
    if (label) label->Owner().SetActive(shown);
}

/// The row's icon: the item's picture, clickable for its card, or nothing.
void ShowIcon(Image* icon, const ItemAsset& asset, int32_t upgradeLevel, int32_t paint) {
    if (!icon) return;
    bool enabled = false;
    if (asset) {
        const Asset<Sprite> sprite = asset->icon.Get();
        WeaponIconPixelGrid::SetSprite(icon, sprite);
        EquipmentPaintVisuals::Apply(icon, paint);
        enabled = static_cast<bool>(sprite);
        // An item without a picture gets a fully transparent icon, the same look as an unknown
        // item below.
        icon->SetColor(enabled ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0});
    } else {
        icon->SetSprite({});
        icon->SetColor({1, 1, 1, 0});
    }
    icon->SetEnabled(enabled);
    Button* button = icon->Owner().Get<Button>();
    if (!button) return;
    button->SetTransition(Transition::None);
    button->SetNavigable(false);
    // Setup may run again on the same row. Without the reset, the old handler would stay and a
    // click would also open the card of the earlier item.
    button->OnClick.Reset();
    const bool clickable = asset && enabled;
    button->SetInteractable(clickable);
    icon->SetHitTarget(clickable);
    if (clickable) {
        button->OnClick.Subscribe(*button,
                                  [asset, upgradeLevel, paint] { ItemInfoPopup::Open(asset, upgradeLevel, paint); });
    }
}

// Replaces the handler rather than adding one, so a row that is set up again sends only its new
// id. An empty action is not subscribed, since calling an empty std::function throws; the button
// is still shown or hidden as asked.
void Rebind(const Ref<Button>& button, const std::function<void(int32_t)>& action, int32_t id, bool shown) {
    if (!button) return;
    button->OnClick.Reset();
    if (action) button->OnClick.Subscribe(*button, [action, id] { action(id); });
    button->Owner().SetActive(shown);
}

void PaintRowBackground(Image* background, const ItemAsset& asset) {
    // Without the item or the inventory window the background keeps the colour it had.
    if (background && asset && InventoryUI::Instance)
        background->SetColor(InventoryUI::GetRarityColor(asset->itemInfo.itemRarity));
}

}  // namespace

void AuctionLotRow::Describe(TypeBuilder<AuctionLotRow>& type) {
    type.Field("itemText", &AuctionLotRow::itemText);
    type.Field("amountText", &AuctionLotRow::amountText);
    type.Field("priceText", &AuctionLotRow::priceText);
    type.Field("expiresText", &AuctionLotRow::expiresText);
    type.Field("statusText", &AuctionLotRow::statusText);
    type.Field("buyButton", &AuctionLotRow::buyButton);
    type.Field("cancelButton", &AuctionLotRow::cancelButton);
    type.Field("collectButton", &AuctionLotRow::collectButton);
    type.Field("rowBackground", &AuctionLotRow::rowBackground);
    type.Field("itemIcon", &AuctionLotRow::itemIcon);
}

void AuctionLotRow::Setup(const AuctionLot& lot, std::function<void(int32_t)> onBuy,
                          std::function<void(int32_t)> onCancel, std::function<void(int32_t)> onCollect) {
    _lotId = lot.lotId;
    // Kept for ApplyPriceStat, which comes later and needs the lot's status, price and amount.
    _lot = lot;
    _onBuy = std::move(onBuy);
    _onCancel = std::move(onCancel);
    _onCollect = std::move(onCollect);

    const ItemAsset asset = FindItem(lot.itemName);
    ShowItemName(itemText, asset, lot.itemName, lot.upgradeLevel);
    SetText(amountText, "x" + std::to_string(lot.amount));
    Say(priceText, "auction.price_gold", GoldFormat::Grouped(lot.price));

    if (statusText) {
        // 0 is active, 1 sold, 2 cancelled and 3 collected. Any other value clears the text, so
        // nothing remains from an earlier lot in this row.
        switch (lot.status) {
            case 0: Say(statusText, "auction.status_active"); break;
            case 1: Say(statusText, "auction.status_sold", GoldFormat::Grouped(lot.pendingGold)); break;
            case 2: Say(statusText, "auction.status_cancelled"); break;
            case 3: Say(statusText, "auction.status_collected"); break;
            default: LocalizedText::Clear(*statusText); break;
        }
        // Set on each Setup, because ApplyPriceStat may have left the label in the colour of its
        // verdict.
        UIThemeCatalog::SetColor(*statusText, lot.status == 1 ? UIThemeColor::SuccessText : UIThemeColor::Text);
    }
    // A sold lot hides its name, amount and price, and the status with the gold to claim stands in
    // the row instead.
    const bool sold = lot.status == 1;
    Show(itemText, !sold);
    Show(amountText, !sold);
    Show(priceText, !sold);

    const bool active = lot.status == 0;
    if (expiresText) {
        expiresText->Owner().SetActive(active);
        // With expiresAt 1000 and the time at 400, 600 seconds are left; exactly 0 already counts
        // as expired. The number is taken once and captured, so the text does not count down by
        // itself: a new Setup is needed to bring it up to date.
        const int64_t left = lot.expiresAt - UnixNow();
        if (active && left <= 0) Say(expiresText, "auction.expired");
        if (active && left > 0) LocalizedText::Show(*expiresText, [left] { return FormatTimeLeft(left); });
    }

    ShowIcon(itemIcon.Get(), asset, lot.upgradeLevel, lot.paintColor);
    PaintRowBackground(rowBackground.Get(), asset);

    // Ownership is decided by nickname. At most one of the three buttons is shown: buy on another
    // player's active lot, cancel on one's own active lot, collect on one's own sold lot. A
    // cancelled or collected lot shows none.
    const bool mine = lot.sellerName == OwnNick();
    Rebind(buyButton, _onBuy, _lotId, active && !mine);
    Rebind(cancelButton, _onCancel, _lotId, active && mine);
    Rebind(collectButton, _onCollect, _lotId, sold && mine);
    // With no gold pending the label is a plain claim text; from 1 gold up it names the sum. It is
    // written even when the button is hidden.
    if (lot.pendingGold < 1)
        AuctionUI::SetButtonLabel(collectButton.Get(), "auction.claim_profit");
    else
        AuctionUI::SetButtonLabel(collectButton.Get(), "auction.claim_amount", GoldFormat::Grouped(lot.pendingGold));
}

void AuctionLotRow::ApplyPriceStat(const AuctionPriceStat& stat) {
    // A statistic may arrive for a lot that is no longer active, and its sold or cancelled text
    // must stay. No samples, or an average of zero or less, gives nothing to compare with, so the
    // status text stays too.
    if (!statusText || _lot.status != 0 || stat.sampleCount < 1 || stat.avgUnitPrice <= 0) return;
    Say(statusText, "auction.avg_price_row", GoldFormat::Unit(stat.avgUnitPrice));
    UIThemeColor role = UIThemeColor::Text;
    // The price goes in together with the amount, because the average is for a single unit.
    switch (AuctionPricing::CompareWithAverage(_lot.price, _lot.amount, stat.avgUnitPrice)) {
        case AuctionPricing::PriceVerdict::Cheap: role = UIThemeColor::SuccessText; break;
        case AuctionPricing::PriceVerdict::Fair: role = UIThemeColor::Text; break;
        case AuctionPricing::PriceVerdict::Dear: role = UIThemeColor::DangerText; break;
    }
    UIThemeCatalog::SetColor(*statusText, role);
}

// Shows two neighbouring units, the larger in major and the smaller in minor: days with hours,
// hours with minutes, or minutes with seconds. The text is built in the language current at the
// call, which is why Setup passes a function and not a finished string.
std::string AuctionLotRow::FormatTimeLeft(int64_t seconds) {
    const AuctionPricing::TimeLeft left = AuctionPricing::SplitTimeLeft(seconds);
    switch (left.unit) {
        case AuctionPricing::TimeLeft::Unit::Days: return L::T("auction.time_days_hours", left.major, left.minor);
        case AuctionPricing::TimeLeft::Unit::Hours: return L::T("auction.time_hours_minutes", left.major, left.minor);
        case AuctionPricing::TimeLeft::Unit::Minutes:
            return L::T("auction.time_minutes_seconds", left.major, left.minor);
    }
    return {};
}

void BuyOrderRow::Describe(TypeBuilder<BuyOrderRow>& type) {
    type.Field("itemText", &BuyOrderRow::itemText);
    type.Field("amountText", &BuyOrderRow::amountText);
    type.Field("priceText", &BuyOrderRow::priceText);
    type.Field("expiresText", &BuyOrderRow::expiresText);
    type.Field("statusText", &BuyOrderRow::statusText);
    type.Field("fulfillButton", &BuyOrderRow::fulfillButton);
    type.Field("cancelButton", &BuyOrderRow::cancelButton);
    type.Field("collectButton", &BuyOrderRow::collectButton);
    type.Field("rowBackground", &BuyOrderRow::rowBackground);
    type.Field("itemIcon", &BuyOrderRow::itemIcon);
}

// Works like the lot row's Setup, but keeps only the order's id, since no later step reads the
// order again.
void BuyOrderRow::Setup(const AuctionBuyOrder& order, std::function<void(int32_t)> onFulfill,
                        std::function<void(int32_t)> onCancel, std::function<void(int32_t)> onCollect) {
    _orderId = order.orderId;
    _onFulfill = std::move(onFulfill);
    _onCancel = std::move(onCancel);
    _onCollect = std::move(onCollect);

    const ItemAsset asset = FindItem(order.itemName);
    // Level 0 keeps the "+" suffix off the name.
    ShowItemName(itemText, asset, order.itemName, 0);
    SetText(amountText, "x" + std::to_string(order.amount));
    SetText(priceText, GoldFormat::Grouped(order.price));

    // Only a fulfilled order shows its status, in place of the name, amount and price; in any
    // other state the label is hidden and those three are shown.
    const bool fulfilled = order.status == 1;
    if (statusText) {
        statusText->Owner().SetActive(fulfilled);
        if (fulfilled) Say(statusText, "auction.status_fulfilled");
        UIThemeCatalog::SetColor(*statusText, fulfilled ? UIThemeColor::SuccessText : UIThemeColor::Text);
    }
    Show(itemText, !fulfilled);
    Show(amountText, !fulfilled);
    Show(priceText, !fulfilled);

    const bool active = order.status == 0;
    if (expiresText) {
        expiresText->Owner().SetActive(active);
        const int64_t left = order.expiresAt - UnixNow();
        if (active && left <= 0) Say(expiresText, "auction.row_expired");
        if (active && left > 0) LocalizedText::Show(*expiresText, [left] { return FormatTimeLeft(left); });
    }

    // The zeros are the upgrade level and the paint, so the item card also opens with level 0 and
    // paint 0.
    ShowIcon(itemIcon.Get(), asset, 0, 0);
    PaintRowBackground(rowBackground.Get(), asset);

    // The owner here is the buyer, so the roles are turned round: other players may fulfil an
    // active order, while the buyer may cancel it or, once it is fulfilled, collect the item.
    const bool mine = order.buyerName == OwnNick();
    Rebind(fulfillButton, _onFulfill, _orderId, active && !mine);
    Rebind(cancelButton, _onCancel, _orderId, active && mine);
    Rebind(collectButton, _onCollect, _orderId, fulfilled && mine);
    AuctionUI::SetButtonLabel(fulfillButton.Get(), "auction.sell_button");
    AuctionUI::SetButtonLabel(cancelButton.Get(), "auction.cancel_order");
    AuctionUI::SetButtonLabel(collectButton.Get(), "auction.claim_item");
}

// Splits the time just as the lot row does, but takes its texts from the order's own keys, so the
// wording of the two lists can differ.
std::string BuyOrderRow::FormatTimeLeft(int64_t seconds) {
    const AuctionPricing::TimeLeft left = AuctionPricing::SplitTimeLeft(seconds);
    switch (left.unit) {
        case AuctionPricing::TimeLeft::Unit::Days: return L::T("auction.order_time_days_hours", left.major, left.minor);
        case AuctionPricing::TimeLeft::Unit::Hours:
            return L::T("auction.order_time_hours_minutes", left.major, left.minor);
        case AuctionPricing::TimeLeft::Unit::Minutes:
            return L::T("auction.order_time_minutes_seconds", left.major, left.minor);
    }
    return {};
}

}  // namespace cinder

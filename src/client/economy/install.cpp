/*
 * Connects the economy windows to the rest of the client in both directions. Calls from the core
 * game go through the EconomyOutlet service, whose methods look up the window's current Instance
 * at the time of the call; without a window, commands do nothing and questions answer false.
 * Server replies come the other way, through MessageRoutes, to the same instances. InstallEconomy
 * registers the component types, provides the service and sets up the routes. The service keeps no
 * state of its own, so what is open or selected is known only to the windows.
 */
#include "client/economy/install.h"

#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_ui.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_trees.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/barter/drag_and_drop_barter.h"
#include "client/economy/barter/item_resurs_barter.h"
#include "client/economy/barter/ui_barter_tree_view.h"
#include "client/economy/cases/case_cell.h"
#include "client/economy/cases/case_ui.h"
#include "client/economy/donations/donations_ui.h"
#include "client/economy/donations/journal_shop_view.h"
#include "client/economy/donations/shop_label.h"
#include "client/economy/parcel/offer/install.h"
#include "client/economy/shop/shop_trade_view.h"
#include "client/economy/shop/shop_ui.h"
#include "client/economy/shop/trade_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/economy_outlet.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

/// What the core game asks of the trader's shop, trade between players and barter.
struct Economy final : EconomyOutlet {
    // Turns the type and id by which the core game names a slot into the slot object that the
    // windows work with. The list is searched by slotId, not indexed, so ids need not match
    // positions, and empty entries are skipped. The result is null without an inventory, without a
    // list for the type or without a matching id, and callers here pass that null on to the
    // window.
    static SlotCanvas* FindSlot(SlotType type, int32_t slotId) {
        InventoryUI* inventory = InventoryUI::Instance.Get();
        const auto* slots = inventory ? inventory->GetSlotListByType(type) : nullptr;
        if (!slots) return nullptr;
        for (SlotCanvas* slot : *slots) {
            if (slot && slot->slotId == slotId) return slot;
        }
        return nullptr;
    }

    // Trade between players.
    bool IsTradeEditing() const override {
        const TradeUI* trade = TradeUI::Instance.Get();
        return trade && trade->IsEditing();
    }
    void OnInventoryClosed() override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->OnInventoryClosed();
    }
    void OnInventorySlotClicked(SlotType type, int32_t slotId) override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->OnInventorySlotClicked(FindSlot(type, slotId));
    }
    void OnDropToTrade(SlotType type, int32_t slotId, int32_t tradeIndex) override {
        TradeUI* trade = TradeUI::Instance.Get();
        if (!trade) return;
        // An index outside mySlots, such as -1, becomes a null target instead of an access past
        // the list, and the drop is still handed on. With 8 slots, 0 to 7 name a slot and 8 gives
        // null.
        const SlotCanvas* target =
            tradeIndex >= 0 && tradeIndex < std::ssize(trade->mySlots) ? trade->mySlots[tradeIndex].Get() : nullptr;
        trade->OnDropToTrade(FindSlot(type, slotId), target);
    }
    // Unlike the drop into the trade, the destination is passed on as type and id without a lookup
    // here, since the type may be absent.
    void OnDropFromTrade(int32_t tradeIndex, std::optional<SlotType> type, int32_t slotId) override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->OnDropFromTrade(tradeIndex, type, slotId);
    }
    void OnReorderTrade(int32_t fromIndex, int32_t toIndex) override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->OnReorderTrade(fromIndex, toIndex);
    }
    void RemoveAmountFromTrade(int32_t tradeIndex, int32_t amount) override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->RemoveAmountFromTrade(tradeIndex, amount);
    }
    void SplitInTrade(int32_t tradeIndex, int32_t amount) override {
        if (TradeUI* trade = TradeUI::Instance.Get()) trade->SplitInTrade(tradeIndex, amount);
    }

    // The trader's shop.
    void OpenTraderShop() override {
        if (ShopUI* shop = ShopUI::Instance.Get()) shop->activ_shop();
    }
    // Asks about the catalog, not about the panel that HideTraderShop hides.
    bool IsShopOpen() const override {
        const ShopUI* shop = ShopUI::Instance.Get();
        return shop && shop->IsCatalogOpen();
    }
    void HideTraderShop() override {
        if (ShopUI* shop = ShopUI::Instance.Get()) SetShown(shop->panel_shop, false);
    }
    void UpdateShopValueText() override {
        if (ShopUI* shop = ShopUI::Instance.Get()) shop->UpdateValueText();
    }
    // Sets the count slider's limits for the item about to be bought or sold. It acts only while
    // the count panel is switched on, so the panel has to be shown before this is called.
    void PrepareShopCount(const ShopCountItem& item) override {
        ShopUI* shop = ShopUI::Instance.Get();
        if (!shop || !shop->panelKypColl || !shop->panelKypColl->IsActiveSelf() || !shop->slider) return;
        const TcpGameClient* client = TcpGameClient::Instatnce.Get();
        // Buying is limited by what PurchaseMaximum allows for the item's asset, or for a blank
        // asset while there is no client. Selling is limited by the amount held, but never below
        // 1, so an amount of 0 still gives the range 1 to 1.
        const int32_t most = item.buying
                                 ? ShopUI::PurchaseMaximum(client ? client->GetItem(item.itemName) : ItemAsset{})
                                 : std::max(1, item.amount);
        shop->slider->SetRange(1, static_cast<float>(most));
        // The range is set first and the value then brought into it: a slider left at 8 for an
        // item with 5 pieces ends at 5. std::clamp requires its upper bound to be no less than the
        // lower one, so the maximum must be at least 1 on the buying path too.
        shop->slider->SetValue(std::clamp(shop->slider->Value(), 1.0f, static_cast<float>(most)));
        // Called last, so that the text is worked out from the new range and value.
        shop->UpdateValueText();
    }
    void HideShopCount() override {
        if (ShopUI* shop = ShopUI::Instance.Get()) SetShown(shop->panelKypColl, false);
    }
    // The result tells the caller whether the shop took the drop; without a shop it is false. The
    // slot may be null here, while the object under the pointer is always given.
    bool TryDropToShopCart(SlotType type, int32_t slotId, const Object& under) override {
        ShopUI* shop = ShopUI::Instance.Get();
        return shop && shop->TryDropToShopCart(FindSlot(type, slotId), &under);
    }

    // Barter.
    void OpenBarter() override {
        if (BarterUI* barter = BarterUI::Instance.Get()) barter->panel_barter_en();
    }

    // The donation shop and the loot cases.
    void OnShopPanelOpened() override {
        if (DonationsUi* shop = DonationsUi::Instance.Get()) {
            // ButtonVip comes before the opening call, so OnShopPanelOpened starts from the state
            // that ButtonVip leaves, whatever was selected when the page was last closed.
            shop->ButtonVip();
            shop->OnShopPanelOpened();
        }
    }
    void OnShopPanelClosed() override {
        if (DonationsUi* shop = DonationsUi::Instance.Get()) shop->OnShopPanelClosed();
    }
    void RefreshBalanceAndVip() override {
        if (DonationsUi* shop = DonationsUi::Instance.Get()) shop->RefreshBalanceAndVip();
    }
    void RefreshVipTimerFromSnapshot(std::string_view vipEnd, std::string_view serverNow) override {
        if (DonationsUi* shop = DonationsUi::Instance.Get()) shop->RefreshVipTimerFromSnapshot(vipEnd, serverNow);
    }
    // True means that the case window was there and was given the request, not that the case has
    // been opened. The server's answer arrives separately, through the CaseUI routes below.
    bool OpenCaseFromItem(int32_t caseId, SlotType type, int32_t slotId) override {
        CaseUI* cases = CaseUI::Instance.Get();
        if (!cases) return false;
        cases->OpenFromItem(caseId, type, slotId);
        return true;
    }

    // The auction.
    void ShowAuction() override {
        if (AuctionUI* auction = AuctionUI::Instance.Get()) auction->Show();
    }
    void HideAuction() override {
        if (AuctionUI* auction = AuctionUI::Instance.Get()) auction->Hide();
    }
    void OnAuctionInventorySlotClicked(SlotType type, int32_t slotId) override {
        if (AuctionUI* auction = AuctionUI::Instance.Get()) auction->OnInventorySlotClicked(FindSlot(type, slotId));
    }
    void CloseCreatePanelPublic() override {
        if (AuctionUI* auction = AuctionUI::Instance.Get()) auction->CloseCreatePanelPublic();
    }
};

/// The auction's replies reach its window whether it is shown or not.
void RouteAuction(MessageRoutes& routes) {
    // A reference to the static Instance itself, not to the window it holds at this moment,
    // because routes are set up at install time.
    const Ref<AuctionUI>& auction = AuctionUI::Instance;
    // No message type is named in these calls, so it follows from the handler's parameter.
    // Changing a handler's signature therefore changes which message it is routed for.
    routes.To(auction, &AuctionUI::OnListReceived);
    routes.To(auction, &AuctionUI::OnCreateReceived);
    routes.To(auction, &AuctionUI::OnBuyReceived);
    routes.To(auction, &AuctionUI::OnCancelReceived);
    routes.To(auction, &AuctionUI::OnCollectReceived);
    routes.To(auction, &AuctionUI::OnBuyOrderListReceived);
    routes.To(auction, &AuctionUI::OnBuyOrderCreateReceived);
    routes.To(auction, &AuctionUI::OnFulfillReceived);
    routes.To(auction, &AuctionUI::OnBuyOrderCancelReceived);
    routes.To(auction, &AuctionUI::OnBuyOrderCollectReceived);
    routes.To(auction, &AuctionUI::OnPriceStatsReceived);
}

}  // namespace

void InstallEconomy(Application& app) {
    app.RegisterComponents<BarterUI, Barter_slot, DragAndDropBarter, Item_resurs_barter, ShopUI, ShopTradeView,
                           ShopTradeTile, TradeUI, BarterWeaponTree, BarterArmorTree, UiBarterTreeView>();
    app.RegisterComponents<DonationsUi, JournalShopView, ShopLabel, CaseUI, CaseCell>();
    app.RegisterComponents<AuctionUI, AuctionLotRow, BuyOrderRow>();
    ProvideService<EconomyOutlet, Economy>();
    // A reply goes to the crafting window instead while that is open.
    Service<MessageRoutes>().To<BarterResponse>(BarterUI::Instance,
                                                [](BarterUI& barter, const BarterResponse& response) {
                                                    // Checked as each reply arrives, not when the route
                                                    // is made, so what counts is whether the crafting
                                                    // window is open at that moment. If it is, barter
                                                    // ignores the reply entirely.
                                                    if (!Service<BuildingOutlet>().IsCraftPanelActive())
                                                        barter.OnBarterResponseNet(response);
                                                });
    // Replies reach the donation shop and the cases whether their page is open or not.
    auto& routes = Service<MessageRoutes>();
    // The page's handlers take the balance or the inner response instead of the whole message, so
    // these two routes name the message type and unwrap it in a lambda. The case handlers below
    // are passed directly.
    routes.To<DonationBalanceResponse>(
        DonationsUi::Instance,
        [](DonationsUi& shop, const DonationBalanceResponse& reply) { shop.OnDonationBalanceReceived(reply.balance); });
    routes.To<DonationPurchaseResponse>(DonationsUi::Instance,
                                        [](DonationsUi& shop, const DonationPurchaseResponse& reply) {
                                            shop.OnDonationPurchaseReceived(reply.response);
                                        });
    routes.To(CaseUI::Instance, &CaseUI::OnCaseListReceived);
    routes.To(CaseUI::Instance, &CaseUI::OnCaseOpened);
    RouteAuction(routes);
    InstallParcelOffer(app);
}

}  // namespace cinder

/*
 * Drives the trader's shop from dragging goods into the carts to the requests the server receives
 * for them. The fixture takes a player to a camp and opens the shop, and the tests then fill a
 * sell cart and a buy cart and commit both. A commit works through the carts line by line, sales
 * before purchases, and waits for each answer, so the tests check the order of requests as well as
 * what stays in the carts. The touch fixture runs the same setup as a phone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/shop/shop_trade_view.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "tests/support/play/play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

TEST(ShopMoney, ThousandsAreGroupedBySpaces) {
    // Digits are grouped in threes from the right. 999 and 1000 stand on either side of the first
    // separator, and 0 must still print a digit.
    EXPECT_EQ(ShopTradeView::Money(1234567), "1 234 567");
    EXPECT_EQ(ShopTradeView::Money(999), "999");
    EXPECT_EQ(ShopTradeView::Money(1000), "1 000");
    EXPECT_EQ(ShopTradeView::Money(0), "0");
}

constexpr int kCamp = 10;

/// A player at the birch forest camp's trader, with the starting kit: bandages in bag slot 7 and stew in slot 9.
class Shop : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        // A fatal assertion inside GoTo returns from GoTo alone. The wrapper stops the setup too,
        // so the shop is not opened in the wrong place.
        ASSERT_NO_FATAL_FAILURE(GoTo(kCamp, 0s));
        Service<EconomyOutlet>().OpenTraderShop();
        RunFrames(2);
        ASSERT_TRUE(ShopUI::Instance);
        ASSERT_TRUE(ShopUI::Instance->IsTrading());
        // The tests rely on the camp's lowest tier index, so a different standing fails here and
        // not later as a puzzling difference in the goods.
        ASSERT_EQ(ReputationClient::CampTierIndexHere(), 0);
        server.ForgetReceived();
    }

    ShopUI& shop() { return *ShopUI::Instance; }
    // The trade requests in order of arrival, repeats kept and other messages left out, so a test
    // can compare the whole sequence with one list.
    std::vector<MessageId> Asked() {
        std::vector<MessageId> ids;
        for (const auto& arrival : server.AllReceived()) {
            if (arrival.id == MessageId::BuyItemRequest || arrival.id == MessageId::SellItemRequest) {
                ids.push_back(arrival.id);
            }
        }
        return ids;
    }
    // The server's record of a bag slot, by reference. Changing it leaves the client's view as it
    // was, and at() throws if the slot is not there.
    standin::StoredSlot& Stored(int32_t slot) {
        return standin::BelongingsOf(*server.accounts.FindCharacter("Путник")).inventory.at(slot);
    }
};

TEST_F(Shop, TwoSalesAndAPurchaseGoOneAtATimeSalesFirst) {
    player.Drag("SourceList/SourceTile7", "SellCart");
    player.Drag("SourceList/SourceTile9", "SellCart");
    player.DoubleClick("GoodsList/SourceTile0");
    ASSERT_EQ(shop().SellCart().size(), 2u);
    ASSERT_EQ(shop().BuyCart().size(), 1u);
    // Dragging a stack puts the whole of it into the cart, here the 8 bandages of slot 7, while a
    // double click on the trader's good puts in one.
    EXPECT_EQ(shop().SellCart().begin()->second.amount, 8);
    EXPECT_EQ(shop().BuyCart().begin()->second.amount, 1);
    const int32_t money = PlayerClientRegistry::Instance->Mony();

    player.Click("Commit");
    // The commit spans several answers, so the test waits for the shop to stop being busy before
    // it looks at the requests and the carts.
    ASSERT_TRUE(RunUntil([&] { return !shop().IsTradeBusy(); }));
    EXPECT_EQ(Asked(), (std::vector<MessageId>{MessageId::SellItemRequest, MessageId::SellItemRequest,
                                               MessageId::BuyItemRequest}));
    const auto sales = server.Received<SellItemRequest>();
    EXPECT_EQ(sales[0].slotId, 7);
    EXPECT_EQ(sales[0].amount, 8);
    EXPECT_EQ(sales[1].slotId, 9);
    EXPECT_EQ(server.Received<BuyItemRequest>()[0].itemName, "Бинт");
    EXPECT_TRUE(shop().SellCart().empty());
    EXPECT_TRUE(shop().BuyCart().empty());
    EXPECT_EQ(shop().TradeStatus(), L::T("shop.trade.done"));
    // Only a change is checked, not its size, as the sum depends on the prices of both sales and
    // the purchase.
    EXPECT_NE(PlayerClientRegistry::Instance->Mony(), money);
}

TEST_F(Shop, AStackWhollyInTheCartLeavesNothingToSellOfIt) {
    player.Click("SourceList/SourceTile9");
    const int32_t stew = Stored(9).amount;
    // With fewer than two, offering one would leave nothing over, and the case of a part still
    // left to sell could not be seen.
    ASSERT_GE(stew, 2);
    EXPECT_EQ(player.Read("SelectedAvailable"), L::T("shop.trade.available", stew));
    player.Click("Offer");
    // Part of the stack lies in the cart: the rest can still be offered.
    EXPECT_EQ(player.Read("SelectedAvailable"), L::T("shop.trade.available", stew - 1));
    EXPECT_EQ(player.Read("Offer/Label"), L::T("shop.trade.offerSell"));

    // The double click moves what is left of the stew into the cart beside the one already
    // offered, and the drag does the same for the bandages. Both stacks then lie wholly in the
    // cart, so 0 is right whichever of them is selected.
    player.DoubleClick("SourceList/SourceTile9");
    player.Drag("SourceList/SourceTile7", "SellCart");
    ASSERT_EQ(shop().SellCart().size(), 2u);
    // The whole stack is in the cart: none of it is left to sell, and there is nothing more to offer.
    EXPECT_EQ(player.Read("SelectedAvailable"), L::T("shop.trade.available", 0)) << player.Tree();
    EXPECT_EQ(player.Read("Offer/Label"), L::T("shop.trade.unavailable"));

    // In English the chosen amount's sum and the deal's no longer read alike: "To receive: 5" stood beside
    // "To receive: 10" for the same stack.
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_TRUE(player.Read("AmountTotal").starts_with("For this amount: ")) << player.Read("AmountTotal");
    EXPECT_TRUE(player.Read("Result").starts_with("To receive: ")) << player.Read("Result");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
}

TEST_F(Shop, ARefusedLineStopsTheCommitAndKeepsItAndTheRest) {
    player.Drag("SourceList/SourceTile7", "SellCart");
    player.Drag("SourceList/SourceTile9", "SellCart");
    player.DoubleClick("GoodsList/SourceTile0");
    Stored(9).amount = 1;  // The server has less stew than the client shows.

    player.Click("Commit");
    ASSERT_TRUE(RunUntil([&] { return !shop().IsTradeBusy(); }));
    // The bandages are sold, the stew is refused, and the purchase behind it is not sent. The sold
    // line has left the sell cart, so one sale and one purchase remain for the player to change or
    // try again.
    EXPECT_EQ(Asked(), (std::vector<MessageId>{MessageId::SellItemRequest, MessageId::SellItemRequest}));
    EXPECT_EQ(shop().SellCart().size(), 1u);
    EXPECT_EQ(shop().BuyCart().size(), 1u);
    EXPECT_EQ(shop().TradeStatus(), "Неверное количество.");
}

TEST_F(Shop, ClosingEmptiesTheCartsAndShowsTheInventoryAgain) {
    player.DoubleClick("GoodsList/SourceTile0");
    // A second double click on the same good raises the amount of its line to 2.
    player.DoubleClick("GoodsList/SourceTile0");
    EXPECT_EQ(shop().BuyCart().begin()->second.amount, 2);
    shop().CloseShop();
    RunFrames(2);
    EXPECT_FALSE(shop().IsTrading());
    EXPECT_TRUE(shop().BuyCart().empty());
}

TEST_F(Shop, ACommitWithoutAConnectionSaysSoAndSendsNothing) {
    player.DoubleClick("GoodsList/SourceTile0");
    server.MainServer().Stop();
    // The client notices the loss some frames after the server stops. Committing before that would
    // test a send on a connection that still looks alive.
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Connected(); }));
    shop().CommitTrade();
    EXPECT_EQ(shop().TradeStatus(), L::T("shop.trade.disconnected"));
    EXPECT_FALSE(shop().IsTradeBusy());
    // The cart is kept, so the player can commit again once the connection is back.
    EXPECT_EQ(shop().BuyCart().size(), 1u);
    server.MainServer().Resume();
}

/// The same, on a phone.
class ShopByTouch : public Shop {
protected:
    void SetUp() override {
        // Set before the common setup, because that is where the world is entered and the shop
        // opened, and both have to happen as on a phone.
        Service<Platform>().isMobile = true;
        Shop::SetUp();
    }
};

TEST_F(ShopByTouch, TheHintSpeaksOfTheDoubleTapThatPutsAGoodIntoTheCart) {
    EXPECT_EQ(player.Read("SelectionHint"),
              "Выберите предмет слева: свой, чтобы продать, или товар торговца, чтобы "
              "купить. Двойное касание кладёт его в корзину.");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("SelectionHint"),
              "Choose an item on the left: one of yours to sell, or one of the trader's "
              "to buy. A double tap puts it into the cart.");
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);

    // Alone in its card, and read in a window that a phone fits down, it is no smaller than the texts that take its
    // place once a good is chosen, where it was the smallest text of the window.
    const float hint = player.Find("SelectionHint").Require<Label>().FontSize();
    player.Click("GoodsList/SourceTile0");
    for (const char* text : {"SelectedPrice", "SelectedAvailable", "SelectedStats"}) {
        EXPECT_LE(player.Find(text).Require<Label>().FontSize(), hint) << text;
    }

    // The single click above selected the good without adding it, so the amount of 1 comes from
    // the double tap alone.
    player.DoubleTap("GoodsList/SourceTile0");
    ASSERT_EQ(shop().BuyCart().size(), 1u);
    EXPECT_EQ(shop().BuyCart().begin()->second.amount, 1);
}

}  // namespace
}  // namespace cinder

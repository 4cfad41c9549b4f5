#include "client/economy/auction/auction_ui.h"
#include "client/economy/barter/barter_slot.h"
#include "client/economy/barter/barter_trees.h"
#include "client/economy/barter/barter_ui.h"
#include "client/economy/cases/case_ui.h"
#include "client/economy/donations/donations_ui.h"
#include "client/economy/parcel/december_parcel_view.h"
#include "client/economy/shop/shop_ui.h"
#include "client/economy/shop/trade_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/economy_outlet.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/economy/trade.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/seasonal_events.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

TEST_P(Gallery, EconomyShop) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // The birch forest camp, whose trader sells what its reputation allows, past the greetings.
    ASSERT_NO_FATAL_FAILURE(GoTo(10, 8s));
    Service<EconomyOutlet>().OpenTraderShop();
    // Instance is tested first because the window need not exist yet when the outlet returns.
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }));
    RunFrames(2);
    Picture("empty");
    // Three gestures on the tiles: a drag from the player's list into the selling cart, a double
    // click on the trader's goods and a single click on another tile.
    player.Drag("SourceList/SourceTile7", "SellCart");
    player.DoubleClick("GoodsList/SourceTile0");
    player.Click("SourceList/SourceTile9");
    Picture("carts");
}

TEST_P(Gallery, EconomyTrade) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    // An invitation from another player, made up by the server alone. It is refused, so its
    // question is gone before the player's own invitation starts the trade that is pictured.
    server.Client().Send(TradeInviteNotify{.proposerName = "Волк"});
    ASSERT_TRUE(RunUntil([&] { return player.Finds("TradeInviteYes"); }));
    Picture("invitation");
    player.Click("TradeInviteNo");
    TcpGameClient::Connected()->SendTradeInvite("Прохожая");
    ASSERT_TRUE(RunUntil([] { return TradeUI::Instance && TradeUI::Instance->IsEditing(); }));
    player.Drag("InventoryWindow/Slot7", "TradeMine0");
    player.Click("TradeMyGold").Type("250");
    // Gives the item and the 250 gold time to go to the server and come back into the offers.
    RunFor(1s);
    Picture("offers");
}

TEST_P(Gallery, EconomyAuction) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("Auction");
    // The window opens before its lots arrive; without this wait the picture could show an empty
    // list.
    ASSERT_TRUE(RunUntil([] { return AuctionUI::Instance && !AuctionUI::Instance->Lots().empty(); }));
    RunFrames(3);
    Picture("lots");
    player.Click("AuctionOpenCreate").Click("InventoryWindow/Slot7");
    RunFrames(3);
    Picture("listing");
    player.Click("AuctionCreateSheet/Header/Close");
    // Picking the item to list brought up the inventory, so it is closed before the journal is
    // opened afresh for the orders.
    InventoryUI::Instance->CloseInventory();
    player.Click("JournalButton").Click("Auction").Click("AuctionTabOrders");
    ASSERT_TRUE(RunUntil([] { return !AuctionUI::Instance->Orders().empty(); }));
    RunFrames(3);
    Picture("orders");
    player.Click("AuctionOpenOrderCreate");
    // The item is chosen by a direct call instead of a search through the catalogue.
    AuctionUI::Instance->SelectCatalogItem("Бинт", {}, 40, 20);
    RunFrames(3);
    Picture("order");
}

TEST_P(Gallery, EconomyBarter) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(8s);  // Past the greetings.
    Service<EconomyOutlet>().OpenBarter();
    // The weapon tree's slots are collected below, so it must have been built by then.
    ASSERT_TRUE(RunUntil([] { return BarterUI::Instance && BarterUI::Instance->weaponTree->IsBuilt(); }));
    std::vector<Barter_slot*> slots;
    BarterUI::Instance->panelWeapon->CollectInChildren(slots);
    // Goes through the slots by item name, since a slot's place in the tree is not fixed here. A
    // slot may hold no item, so that is tested before the name is read.
    for (Barter_slot* slot : slots) {
        if (slot->item && slot->item->itemName == "Автомат «Рассвет-М»") BarterUI::Instance->vibor_item(slot);
    }
    RunFrames(2);
    Picture("weapons");
    player.Click("BarterTabArmor");
    ASSERT_TRUE(RunUntil([] { return BarterUI::Instance->armorTree->IsBuilt(); }));
    RunFrames(2);
    Picture("armour");
    player.Click("BarterTabCompanions").Click("CompanionWolf/DragObgect/Icon");
    Picture("companions");
}

TEST_P(Gallery, EconomyDonations) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    // Set on the server's side before the shop opens. The wait for 1240 below shows that the
    // client has received this very balance, not one it held before.
    standin::WalletOf(*server.accounts.FindCharacter("Путник")).balance = 1240;
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Shop");
    ASSERT_TRUE(RunUntil([] { return DonationsUi::LastKnownDonationBalance() == 1240; }));
    RunFrames(2);
    Picture("vip");
    // Departs from the shop's own panel: the one ConfirmationBox, with no chip beside its title, over the whole screen.
    player.Click("ShopVip14");
    Picture("confirmation");
    player.Click("ConfirmationBox/Cancel").Click("ShopTabGifts");
    Picture("gifts");
}

TEST_P(Gallery, EconomyChristmasParcel) {
    // Switched on before the player enters, because the offer being pictured comes at login.
    server.State<standin::SeasonalEvents>().on.at(12) = true;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    standin::WalletOf(*server.accounts.FindCharacter("Путник")).balance = 1240;
    player.WaitFor("ChristmasParcelLoginOffer/DecemberParcelConfirmation", 30s);
    RunFor(8s);  // Past the greetings.
    Picture("login-offer");
    // This does not dismiss the offer, which is still pictured afterwards and then put off by its
    // button.
    player.Click("ChristmasParcelLoginOffer/DecemberParcelConfirmation/Frame/Parcel/Hide login offer");
    Picture("login-offer-hidden");
    // The button is found by its caption, which is one of these three texts according to the
    // language of the run.
    player.Click(DecemberParcelView::T("Позже", "Later", "Кейін"));
    player.Click("JournalButton").Click("JournalTabs/Shop").Click("ShopTabGifts");
    player.WaitFor("DecemberParcel");
    Picture("shop-card");
    player.Click("DecemberParcel");
    Picture("shop-confirmation");
}

TEST_P(Gallery, EconomyCases) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    standin::WalletOf(*server.accounts.FindCharacter("Путник")).balance = 1240;
    RunFor(8s);  // Past the greetings.
    player.Click("JournalButton").Click("JournalTabs/Shop").Click("ShopTabCases");
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance && !CaseUI::Instance->Cases().empty(); }));
    RunFrames(2);
    // Each case's name and price stand on one line of its tab.
    for (const int32_t id : CaseUI::Instance->caseButtonIds) {
        // Nothing here tests for a missing tab: each id in caseButtonIds must have its text
        // object, or the case breaks off at this line.
        const Label& caption = *Scenes::FindObject("CaseTab" + std::to_string(id) + "Text")->Get<Label>();
        EXPECT_EQ(caption.Arranged().Lines().size(), 1u) << caption.Text();
    }
    Picture("preview");
    // A case that is not sold here, whose button says where it opens.
    player.Click("CaseTab3");
    Picture("without-price");
    player.Click("CaseTab1");
    // The prize is the server's draw: here always the same.
    server.Replace(MessageId::CaseOpenRequest, [](standin::Peer& peer, PayloadView) {
        CaseOpenResponseMsg reply{
            .ok = true, .winIndex = 30, .wonItemName = "Бинт", .wonAmount = 5, .donateBalance = 1120};
        for (int i = 0; i < 40; ++i) reply.reel.push_back(i % 3 == 0 ? "Тушёнка" : "Бинт");
        peer.Send(reply);
    });
    CaseUI::Instance->dice = Random(7);  // The same stop in both languages.
    // Departs from the case's own question, whose title bore the case's icon: the one box has none.
    player.Click("CaseOpen");
    Picture("confirmation");
    player.Click("ConfirmationBox/Confirm");
    // The reel starts once the server has answered, so the 2.5 seconds are counted from the spin
    // and not from the click.
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance->IsSpinning(); }));
    RunFor(2.5s);
    Picture("spin");
    ASSERT_TRUE(RunUntil([] { return !CaseUI::Instance->IsBusy(); }));
    Picture("prize");
}

}  // namespace
}  // namespace cinder

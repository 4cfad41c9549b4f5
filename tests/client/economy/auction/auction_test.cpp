#include "shared/protocol/messages/economy/auction.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/gold_format.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tests/support/play/tinted.h"
#include "tools/standin/accounts.h"

namespace cinder {
namespace {

/// A player in the world with the journal's auction tab open; the junk dealer has lots and orders up.
class Auction : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(AuctionUI::Instance);
        server.Client().character->money = 5000;
        RunFor(6s);  // Past the greetings.
        server.ForgetReceived();
        player.Click("JournalButton").Click("Auction");
        ASSERT_TRUE(RunUntil([&] { return !auction().Lots().empty(); }));
    }
    AuctionUI& auction() { return *AuctionUI::Instance; }
    std::vector<AuctionLotRow*> LotRows() {
        return auction().lotListContent->FindAllInChildren<AuctionLotRow>(Include::Inactive);
    }
    /// Opens the create-lot panel beside the inventory and picks the stack in that carried slot.
    void Pick(int slot) {
        if (!auction().createPanel->IsActive()) player.Click("AuctionOpenCreate");
        ASSERT_TRUE(auction().createPanel->IsActive());
        player.Click("InventoryWindow/Slot" + std::to_string(slot));
        ASSERT_TRUE(auction().SelectedSlot());
    }
};

TEST_F(Auction, TheTabAsksForTheFirstPageAndPagesByTheTotal) {
    const AuctionListRequestMsg asked = server.Received<AuctionListRequestMsg>().at(0);
    EXPECT_EQ(asked.page, 0);
    EXPECT_EQ(asked.sellerName, "Путник");
    EXPECT_EQ(asked.sortMode, 1);  // Price, cheapest first.
    EXPECT_FALSE(asked.onlyMy);
    EXPECT_EQ(LotRows().size(), 10u);
    EXPECT_TRUE(LotRows()[0]->buyButton->Owner().IsActive());
    EXPECT_FALSE(LotRows()[0]->cancelButton->Owner().IsActive());
    EXPECT_EQ(player.Read("AuctionMyLots/Label"), L::T("auction.my_lots", 0, 10));

    server.Client().Send(AuctionListResponseMsg{.lots = {}, .page = 0, .maxLotsPerPlayer = 0, .totalCount = 41});
    ASSERT_TRUE(RunUntil([&] { return auction().TotalPages() == 3; }));
    EXPECT_EQ(auction().MaxLotsPerPlayer(), 10);
    EXPECT_FALSE(auction().prevPageButton->IsInteractable());
    EXPECT_TRUE(player.Finds("AuctionPages/Page3"));
    server.ForgetReceived();
    player.Click("AuctionPages/Page3");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionListRequestMsg>().empty(); }));
    EXPECT_EQ(server.Received<AuctionListRequestMsg>()[0].page, 2);

    // The price sort goes down, then up; a category starts again at page 0.
    player.Click("AuctionSortPrice");
    EXPECT_EQ(player.Read("AuctionSortPrice/Label"), L::T("auction.sort_price") + " ↓");
    // The other keys show the up-and-down arrow, which departs from a dash that read as "Rarity -".
    EXPECT_EQ(player.Read("AuctionSortRarity/Label"), L::T("auction.sort_rarity") + " ↕");
    player.Click("AuctionSortName").Click("AuctionSortPrice");
    EXPECT_EQ(auction().Sort(), AuctionUI::SortMode::PriceAsc);
    player.Click("AuctionCategoryMeds");
    ASSERT_TRUE(RunUntil([&] { return server.Received<AuctionListRequestMsg>().back().category == 5; }));
    EXPECT_TRUE(std::ranges::all_of(LotRows(), [](const AuctionLotRow* row) {
        return row->ItemName() == "Аптечка" || row->ItemName() == "Бинт" || row->ItemName() == "Мазь от ожогов";
    }));
}

TEST_F(Auction, APageAtEitherEndOfThirtyTwoBitsBuildsTheBarAndAsksForNoPageBesideIt) {
    for (const int32_t page : {INT32_MAX, INT32_MIN}) {
        server.Client().Send(AuctionListResponseMsg{.lots = {}, .page = page, .totalCount = 41});
        ASSERT_TRUE(RunUntil([&] { return auction().CurrentPage() == page; }));
        EXPECT_TRUE(player.Finds(page > 0 ? "AuctionPages/Page1" : "AuctionPages/Page3"));
        server.ForgetReceived();
        auction().NextPage();
        auction().PreviousPage();
        RunFor(1s);
        EXPECT_TRUE(server.Received<AuctionListRequestMsg>().empty()) << page;
    }
}

TEST_F(Auction, AStackIsListedWholeAtTheTypedPriceAndABadPriceSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(Pick(7));  // Eight bandages.
    EXPECT_FALSE(JournalUI::Instance->IsOpen());
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());
    EXPECT_EQ(player.Read("AuctionCreateStatus").substr(0, 12), "Бинт  x8");
    EXPECT_EQ(player.Read("AuctionCreatePrice"), "100");
    EXPECT_EQ(player.Read("AuctionCreateFees"), L::T("auction.summary_buyer", "2", "2", 2, "100"));

    player.Fill("AuctionCreatePrice", "12a").Click("AuctionCreateSubmit");
    RunFrames(3);
    EXPECT_EQ(player.Read("AuctionCreateError"), L::T("auction.invalid_price"));
    EXPECT_EQ(player.Read("AuctionCreateFees"), L::T("auction.deposit_info", 2, 2));
    EXPECT_TRUE(server.Received<AuctionCreateRequestMsg>().empty());

    player.Click("AuctionPriceMode").Fill("AuctionCreatePrice", "1234");
    EXPECT_EQ(player.Read("AuctionCreateFees"),
              L::T("auction.summary_net", GoldFormat::Grouped(1234), "24", "24", 2, GoldFormat::Grouped(1234)));
    player.Click("AuctionCreateSubmit");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionCreateRequestMsg>().empty(); }));
    const AuctionCreateRequestMsg listed = server.Received<AuctionCreateRequestMsg>()[0];
    EXPECT_EQ(listed.itemName, "Бинт");
    EXPECT_EQ(listed.amount, 8);
    EXPECT_EQ(listed.price, 1234);
    EXPECT_EQ(listed.slotId, 7);
    ASSERT_TRUE(RunUntil([&] { return auction().MyLotCount() == 1; }));
    EXPECT_TRUE(auction().createPanel->IsActive());  // Reset, and open for the next.
    EXPECT_FALSE(auction().SelectedSlot());
    // It says that the lot went up, which departs from the Part's reset alone, after which the panel read as before the
    // pick and nothing told that the lot was listed.
    EXPECT_EQ(player.Read("AuctionCreateStatus"), L::T("auction.lot_listed"));
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());

    // The bag that the panel opened closes with it; one that was open already stays.
    player.Click("AuctionCreateSheet/Header/Close");
    EXPECT_FALSE(auction().createPanel->IsActive());
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    InventoryUI::Instance->EnsureInventoryOpen();
    auction().OpenCreateWithInventory();
    player.Click("AuctionCreateSheet/Header/Close");
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());

    // The own lot can be withdrawn.
    auction().ShowMyLots();
    ASSERT_TRUE(RunUntil([&] { return LotRows().size() == 1 && LotRows()[0]->Lot().sellerName == "Путник"; }));
    EXPECT_TRUE(LotRows()[0]->cancelButton->Owner().IsActiveSelf());
    LotRows()[0]->cancelButton->Fire();
    ASSERT_TRUE(RunUntil([&] { return auction().MyLotCount() == 0; }));
}

// Departs from the Part, which reads the picked slot again at the submit: once the inventory has let go of its
// selection, a stack that has taken the picked one's place is not listed at the typed price. (While the slot stays
// selected, the inventory picks the new stack itself, and its price starts afresh.)
TEST_F(Auction, AStackReplacedSinceThePickIsNotListed) {
    ASSERT_NO_FATAL_FAILURE(Pick(7));  // Eight bandages.
    player.Fill("AuctionCreatePrice", "700");
    InventoryUI::Instance->ClearSelectedSlotAndInfo();
    server.Client().Send(InventorySlotStateMessage{.slotId = 7, .itemName = "Топор", .amount = 1});
    ASSERT_TRUE(RunUntil([&] { return auction().SelectedSlot()->slotAmount == 1; }));
    EXPECT_EQ(player.Read("AuctionCreatePrice"), "700");
    player.Click("AuctionCreateSubmit");
    RunFrames(3);
    EXPECT_TRUE(server.Received<AuctionCreateRequestMsg>().empty());
    EXPECT_FALSE(auction().SelectedSlot());
    EXPECT_EQ(player.Read("AuctionCreateStatus"), L::T("auction.item_not_selected"));
}

TEST_F(Auction, ALotOfAnotherIsBoughtAndAPinnedPriceIsFilledInAgain) {
    AuctionLotRow* row = LotRows().at(0);
    const int32_t lotId = row->Lot().lotId;
    const std::string item = row->ItemName();
    // Read before the buy: the list that comes after it may replace the row before the notice shows.
    const auto amount = row->Lot().amount;
    row->buyButton->Fire();
    ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionBuyRequestMsg>().empty(); }));
    EXPECT_EQ(server.Received<AuctionBuyRequestMsg>()[0].lotId, lotId);
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("auction.bought_mail", item, amount)); }));

    ASSERT_NO_FATAL_FAILURE(Pick(7));
    player.Fill("AuctionCreatePrice", "900").Click("AuctionCreatePin");
    EXPECT_EQ(Service<Preferences>().GetInt("auction.pinnedSellPrice.Бинт"), 900);
    // The pin shows pinned in the title's gold, and faded where it is not, as its picture is white.
    EXPECT_TRUE(TakesItsRolesColour(*auction()._sellPinIcon));
    EXPECT_TRUE(player.Sees(L::T("auction.price_pin_saved", "900", "Бинт")));
    player.Click("InventoryWindow/Slot9");
    player.Click("InventoryWindow/Slot7");
    EXPECT_EQ(player.Read("AuctionCreatePrice"), "900");
    player.Click("AuctionCreatePin");  // The same price again unpins.
    EXPECT_FALSE(Service<Preferences>().Has("auction.pinnedSellPrice.Бинт"));
}

TEST_F(Auction, APinnedPriceIsFilledInAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Pick(7));
    player.Fill("AuctionCreatePrice", "1234").Click("AuctionCreatePin");

    session.Restart();  // The saved token signs him in again, and the terms are accepted already.
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil([] { return AuctionUI::Instance && InventoryUI::Instance; }, 30s));
    RunFor(6s);
    player.Click("JournalButton").Click("Auction");
    ASSERT_NO_FATAL_FAILURE(Pick(7));
    EXPECT_EQ(player.Read("AuctionCreatePrice"), "1234");
    // In net mode the same listing price reads as what the seller receives, and still shows as pinned.
    player.Click("AuctionPriceMode");
    EXPECT_EQ(auction()._sellPinIcon->GetColor().a, 1.0f);
}

TEST_F(Auction, TheActiveLotsAverageIsAskedOnceAMinute) {
    ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionPriceStatsRequestMsg>().empty(); }));
    const std::vector<std::string> asked = server.Received<AuctionPriceStatsRequestMsg>()[0].itemNames;
    EXPECT_EQ(asked.size(), 10u);
    ASSERT_TRUE(RunUntil([&] { return !auction().IsPriceStatPending(asked[0]); }));
    RunFrames(2);
    EXPECT_TRUE(std::ranges::any_of(LotRows(), [](const AuctionLotRow* row) {
        return row->statusText->Text().starts_with(L::T("auction.avg_price_row", "").substr(0, 6));
    }));
    server.ForgetReceived();
    auction().RequestFirstPage();
    RunFrames(4);
    EXPECT_TRUE(server.Received<AuctionPriceStatsRequestMsg>().empty());
    RunFor(61s);
    auction().RequestFirstPage();
    ASSERT_TRUE(RunUntil([&] { return !server.Received<AuctionPriceStatsRequestMsg>().empty(); }));
}

TEST_F(Auction, AnOrderShowsItsEscrowAndIsFulfilledFromOneStackOnly) {
    player.Click("AuctionTabOrders");
    ASSERT_TRUE(RunUntil([&] { return !auction().Orders().empty(); }));
    EXPECT_FALSE(auction().ShowsMyLotsOnly());
    EXPECT_EQ(player.Read("AuctionMyLots/Label"), L::T("auction.my_orders", 0, 10));

    player.Click("AuctionOpenOrderCreate");
    ASSERT_TRUE(auction().createBuyPanel->IsActive());
    auction().SelectCatalogItem("Бинт", {}, 40, 20);
    EXPECT_EQ(player.Read("AuctionOrderPrice"), "40");  // Suggested over the untouched 100.
    EXPECT_TRUE(auction().IsBuyPriceAutoFilled());
    player.Fill("AuctionOrderPrice", "100").Fill("AuctionOrderAmount", "50");
    EXPECT_EQ(player.Read("AuctionOrderAmount"), "20");
    EXPECT_EQ(player.Read("AuctionOrderError"), L::T("auction.max_per_order", 20));
    EXPECT_EQ(player.Read("AuctionOrderEscrow"), L::T("auction.escrow_hint", "102", "100", "2", 2));
    player.Click("AuctionOrderSubmit");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BuyOrderCreateRequestMsg>().empty(); }));
    EXPECT_EQ(server.Received<BuyOrderCreateRequestMsg>()[0].amount, 20);
    ASSERT_TRUE(RunUntil([&] { return !auction().createBuyPanel->IsActive(); }));

    // Ten tins of stew lie in no single stack; the one tube of ointment lies in the warehouse.
    const auto orderOf = [&](std::string_view item) {
        for (const AuctionBuyOrder& order : auction().Orders()) {
            if (order.itemName == item && order.buyerName != "Путник") return order.orderId;
        }
        return 0;
    };
    ASSERT_TRUE(RunUntil([&] { return orderOf("Тушёнка") != 0; }));
    server.ForgetReceived();
    auction().OnFulfillClicked(orderOf("Тушёнка"));
    RunFrames(3);
    EXPECT_TRUE(server.Received<BuyOrderFulfillRequestMsg>().empty());
    EXPECT_TRUE(player.Sees(L::T("auction.need_item", "Тушёнка", 10)));
    auction().OnFulfillClicked(orderOf("Мазь от ожогов"));
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BuyOrderFulfillRequestMsg>().empty(); }));
    EXPECT_EQ(server.Received<BuyOrderFulfillRequestMsg>()[0].slotType, SlotType::Sklad);
    ASSERT_TRUE(RunUntil([&] { return player.Sees(L::T("auction.order_done", "150")); }));
}

// An order's time left, alone in its column while the order has no status, stands in the middle of its row, where it
// clung to the row's top edge beside the lots' two lines.
TEST_F(Auction, AnOrdersTimeLeftStandsInTheMiddleOfItsRow) {
    player.Click("AuctionTabOrders");
    ASSERT_TRUE(RunUntil([&] { return !auction().Orders().empty(); }));
    RunFrames(2);
    Object& expires = player.Find("OrderExpires");
    ASSERT_FALSE(player.Read("OrderExpires").empty());
    const Rect label = expires.Require<UiRect>().ScreenArea();
    const Rect row = expires.Parent()->Parent()->Require<UiRect>().ScreenArea();
    EXPECT_NEAR(label.Center().y, row.Center().y, 3) << "the row runs from " << row.y << " to " << row.Top();
}

// Departs: an order's time left is said in the player's language, as a lot's is, where it was Russian in English too.
TEST_F(Auction, AnOrdersTimeLeftIsSaidInThePlayersLanguage) {
    struct Case {
        int64_t seconds;
        std::string_view russian;
        std::string_view english;
    };
    const Case cases[] = {
        {2 * 86400 + 23 * 3600 + 59, "2д 23ч", "2 d 23 h"},
        {5 * 3600 + 7 * 60, "5ч 7м", "5 h 7 min"},
        {3 * 60 + 9, "3м 9с", "3 min 9 s"},
    };
    for (const Case& each : cases) EXPECT_EQ(BuyOrderRow::FormatTimeLeft(each.seconds), each.russian);
    LocalizationManager::SetLanguage("en");
    for (const Case& each : cases) EXPECT_EQ(BuyOrderRow::FormatTimeLeft(each.seconds), each.english);
}

}  // namespace
}  // namespace cinder

// The economy, played through the windows: a sale to the camp's trader and a barter from his dialogue, a lot listed at
// the journal's auction, another's lot bought, a buy order placed and one that another fills, a loot case opened in
// the shop, and the barter's pages of companions and transport, whose offers are named as the trees' are.

#include <algorithm>
#include <optional>
#include <string>

#include "client/economy/auction/auction_lot_row.h"
#include "client/economy/auction/auction_ui.h"
#include "client/economy/cases/case_ui.h"
#include "client/economy/shop/shop_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/economy_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/economy/auction.h"
#include "shared/protocol/messages/economy/barter_trader.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/play/camp_play.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/donations.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;

class Economy : public CampPlay {};

TEST_P(Economy, HeSellsToTheTraderBartersListsALotBuysAtTheAuctionPlacesAnOrderAndOpensACase) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.Client().character->money = 5000;
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));

    // The trader's first answer opens his shop: the bandages of the bag go into the cart, and the sale pays.
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
    ASSERT_GE(Answers().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Answer(Answers()[0]));
    ASSERT_TRUE(RunUntil([] { return ShopUI::Instance && ShopUI::Instance->IsTrading(); }, 3s));
    Look("shop");
    const int32_t before = PlayerClientRegistry::Instance->Mony();
    IntoCart("SourceList/SourceTile7", "SellCart");
    ASSERT_EQ(ShopUI::Instance->SellCart().size(), 1u);
    Press("Commit");
    ASSERT_TRUE(RunUntil([] { return !ShopUI::Instance->IsTradeBusy() && ShopUI::Instance->SellCart().empty(); }));
    EXPECT_EQ(server.Received<SellItemRequest>().back().slotId, 7);
    EXPECT_TRUE(RunUntil([&] { return PlayerClientRegistry::Instance->Mony() > before; }, 3s))
        << "the sale paid nothing";
    Look("sold");
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !ShopUI::Instance->IsTrading(); }, 2s)) << "the shop stays open";

    // His second answer opens the barter: the scrap and the wool that he carries make a rifle.
    ASSERT_NO_FATAL_FAILURE(ChooseTheRifleToBarter());
    // The tree's sections are titled in his language. This departs from titles that are given in Russian alone.
    EXPECT_TRUE(player.Sees(Say("ШТУРМОВЫЕ ВИНТОВКИ", "ASSAULT RIFLES")));
    EXPECT_TRUE(player.Sees(Say("ОРУЖИЕ БЛИЖНЕГО БОЯ", "MELEE WEAPONS")));
    Look("barter");
    ASSERT_NO_FATAL_FAILURE(BarterAndClose());

    // The journal's auction: the stew is listed at a typed price.
    ASSERT_NO_FATAL_FAILURE(ListTheStew());
    Look("listed");
    // The listing stood beside the bag, in the journal's place: Escape closes the one and then the other, and the
    // journal's button brings the auction back.
    for (int press = 0; press < 3 && (InventoryUI::Instance->IsOpen() || Auction().createPanel->IsActive()); ++press) {
        player.Press(KeyCode::Escape);
        RunFrames(2);
    }
    ASSERT_FALSE(InventoryUI::Instance->IsOpen()) << "the bag stays open";

    // Another's lot is bought, and comes by mail.
    ASSERT_NO_FATAL_FAILURE(BuyAnothersLot());

    // A buy order for bandages, chosen from the catalogue.
    ASSERT_NO_FATAL_FAILURE(OpenTheOrderForm());
    Object* bandage = Captioned(player.Find("AuctionCatalog"), Say("Бинт", "Bandage"));
    ASSERT_NE(bandage, nullptr) << "no bandage in the catalogue";
    // He scrolls the catalogue down until the bandage shows.
    const Rect list = OnTheScreen("AuctionCatalog/Viewport");
    for (int notch = 0; notch < 60; ++notch) {
        const Rect entry = bandage->Parent()->Require<UiRect>().ScreenArea();
        if (entry.Intersection(list) == entry) break;
        player.Scroll("AuctionCatalog", -1);
        RunFrames(2);
    }
    ASSERT_NO_FATAL_FAILURE(OrderFiveBandages(*bandage));

    // The shop's cases: one is opened for chips, and its reel stops on a prize.
    standin::WalletOf(*server.accounts.FindCharacter("Путник")).balance = 1000;
    Press("JournalTabs/Shop");
    Press("ShopTabCases");
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance && !CaseUI::Instance->Cases().empty(); }));
    Look("cases");
    Press("CaseOpen");
    Press("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([] { return CaseUI::Instance->IsSpinning(); }, 3s));
    ASSERT_TRUE(RunUntil([] { return !CaseUI::Instance->IsSpinning(); }, 8s));
    EXPECT_TRUE(player.Finds("CaseResultText"));
    Look("case-opened");
    ASSERT_TRUE(RunUntil([] { return !CaseUI::Instance->IsBusy(); }));
}

// His order for stew, which another player fills: its row says that it is fulfilled and offers the stew where the
// other orders offer their sale, at the row's end, and the coin goes with the price that it hides, where the row's
// parts slid to its start and left the coin beside the status, the collect button in the middle of the row.
TEST_P(Economy, AnOrderThatAnotherFilledOffersItsItemsAtTheRowsEndWithoutAStrayCoin) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    server.Client().character->money = 5000;
    server.Deliver(server.Client(), BuyOrderCreateRequestMsg{.itemName = "Тушёнка", .amount = 2, .price = 50});
    RunFor(8s);  // Past the greetings.
    Press("JournalButton");
    Press("Auction");
    Press("AuctionTabOrders");
    const std::string me = PlayerClientRegistry::Instance->NickName();
    const auto mine = [&] {
        const auto& orders = Auction().Orders();
        const auto found = std::ranges::find(orders, me, &AuctionBuyOrder::buyerName);
        return found == orders.end() ? std::optional<AuctionBuyOrder>() : *found;
    };
    ASSERT_TRUE(RunUntil([&] { return mine().has_value(); }));

    const int32_t scene = server.Client().character->scene;
    standin::Peer& seller = server.AddBot("Продавец", scene, standin::EntryOf(server, scene));
    standin::BelongingsOf(*seller.character).inventory[4] = {.item = "Тушёнка", .amount = 2};
    server.Deliver(seller,
                   BuyOrderFulfillRequestMsg{.orderId = mine()->orderId, .slotType = SlotType::Inventory, .slotId = 4});
    Press("AuctionRefresh");
    ASSERT_TRUE(RunUntil([&] { return mine() && mine()->status == 1; }));
    RunFrames(3);

    BuyOrderRow* filled = nullptr;
    BuyOrderRow* other = nullptr;
    for (BuyOrderRow* row : Auction().lotListContent->FindAllInChildren<BuyOrderRow>()) {
        if (row->collectButton->Owner().IsActive()) filled = row;
        if (row->fulfillButton->Owner().IsActive()) other = row;
    }
    ASSERT_NE(filled, nullptr) << "no row offers the stew";
    ASSERT_NE(other, nullptr) << "no row offers a sale";
    EXPECT_TRUE(player.Sees(Say("Выполнен", "Fulfilled")));
    Look("order-filled");
    const auto area = [](const Component& part) { return part.Owner().Require<UiRect>().ScreenArea(); };
    EXPECT_NEAR(area(*filled->collectButton).Right(), area(*other->fulfillButton).Right(), 1.0f);
    EXPECT_NEAR(area(*filled->statusText).x, area(*other->expiresText).x, 1.0f);
    // Beyond the item's own icon, nothing but the collect button is drawn in the row.
    const Rect icon = area(*filled->rowBackground);
    for (Image* image : filled->Owner().FindAllInChildren<Image>()) {
        if (!image->Owner().IsActive() || !image->IsEnabled() || image->Owner().Get<Button>()) continue;
        const Rect place = area(*image);
        if (place.x >= icon.Right() && image != filled->collectButton->Owner().Get<Image>())
            ADD_FAILURE() << "a picture stands in the filled row at x " << place.x;
    }

    Press(filled->collectButton->Owner());
    ASSERT_TRUE(RunUntil([&] { return !server.Received<BuyOrderCollectRequestMsg>().empty(); }, 3s));
}

/// The trader's barter pages whose offers are laid out by hand, as the companions' and the transport's are.
class BarterPages : public Economy {
protected:
    /// The offers of `page` with the names that stand under them, where the trees name theirs.
    void ExpectNamed(std::string_view tab, Object& page) {
        Press(std::string(tab));
        ASSERT_TRUE(RunUntil([&] { return page.IsActive(); }, 2s));
        std::vector<Barter_slot*> slots;
        page.CollectInChildren(slots);
        ASSERT_FALSE(slots.empty());
        for (Barter_slot* slot : slots) {
            ASSERT_TRUE(slot->item);
            const std::string name = ItemNaming::GetDisplayName(slot->item);
            EXPECT_TRUE(player.Sees(name)) << "the offer " << name << " stands nameless on " << tab;
            const Rect icon = slot->Owner().Require<UiRect>().ScreenArea();
            Object* caption = Captioned(slot->Owner(), name);
            ASSERT_TRUE(caption) << name;
            const Rect under = caption->Require<UiRect>().ScreenArea();
            EXPECT_NEAR(under.Center().x, icon.Center().x, 1.0f) << name;
            EXPECT_LE(under.Top(), icon.y + 1.0f) << name << " is not under its icon";
        }
    }
};

TEST_P(BarterPages, TheCompanionsAndTheTransportAreNamedUnderTheirIconsAsTheTreesOffersAre) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(TakeTheScreen());
    ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
    ASSERT_NO_FATAL_FAILURE(TalkTo(CharacterID::Trader));
    ASSERT_NO_FATAL_FAILURE(Answer(Answers()[1]));
    ASSERT_TRUE(RunUntil([] { return BarterUI::Instance && BarterUI::Instance->IsOpen(); }, 3s));
    ASSERT_NO_FATAL_FAILURE(ExpectNamed("BarterTabCompanions", *BarterUI::Instance->panelCompanions));
    Look("barter-companions");
    ASSERT_NO_FATAL_FAILURE(ExpectNamed("BarterTabTransport", *BarterUI::Instance->panelTransport));
    Look("barter-transport");
}

INSTANTIATE_TEST_SUITE_P(, BarterPages, testing::Values(Screen{"en", 1280, 720}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

INSTANTIATE_TEST_SUITE_P(, Economy,
                         testing::Values(Screen{"ru", 1280, 720}, Screen{"en", 1920, 1080},
                                         Screen{"en", 1280, 720, true}, Screen{"ru", 1280, 720, true},
                                         Screen{"ru", 1920, 1080}, Screen{"ru", 1920, 1080, true}),
                         ScreenName);

}  // namespace
}  // namespace cinder

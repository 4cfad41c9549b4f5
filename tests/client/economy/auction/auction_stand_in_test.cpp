// What the stand-in's auction keeps over its own restart, though it was killed without a chance to save.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/auction.h"
#include "shared/protocol/messages/social/mail.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

// Location where the test players are placed; AddBot gets it together with the entry point that
// EntryOf finds for the same location.
constexpr int32_t kForest = 3;

class AuctionStandIn : public testing::Test {
protected:
    // The members are built before this body runs, so the application is there when the pack is
    // mounted, and the pack is there before a test calls Start.
    AuctionStandIn() { Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack); }

    // A second call is a restart: the old server is gone, and the new one gets the same folder and
    // clock, so it knows only what was written to disk. Peers of the old server must not be used
    // afterwards; take new ones from Player.
    void Start() {
        server.reset();
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    // The tap is set once AddBot has returned, so what is sent during the joining itself is not
    // recorded. It captures the fixture, whose vectors it fills.
    standin::Peer& Player(const std::string& name) {
        standin::Peer& player = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        player.tap = [this](MessageId id, PayloadView payload) {
            if (id == AuctionListResponseMsg::kId)
                lists.push_back(MessageCodec::Unpack<AuctionListResponseMsg>(payload));
            if (id == AuctionCreateResponseMsg::kId)
                created.push_back(MessageCodec::Unpack<AuctionCreateResponseMsg>(payload));
            if (id == AuctionBuyResponseMsg::kId)
                bought.push_back(MessageCodec::Unpack<AuctionBuyResponseMsg>(payload));
            // A refused creation or purchase is recorded twice, whole in its own vector and as
            // error text in refusals. A response type missing from these lines would make the
            // count in EveryRefusalReadsInEnglish fall short.
            KeepRefusal<AuctionCreateResponseMsg>(id, payload);
            KeepRefusal<AuctionCancelResponseMsg>(id, payload);
            KeepRefusal<AuctionCollectResponseMsg>(id, payload);
            KeepRefusal<BuyOrderCreateResponseMsg>(id, payload);
            KeepRefusal<BuyOrderFulfillResponseMsg>(id, payload);
            KeepRefusal<BuyOrderCancelResponseMsg>(id, payload);
            KeepRefusal<BuyOrderCollectResponseMsg>(id, payload);
            KeepRefusal<AuctionBuyResponseMsg>(id, payload);
            // Replaced by each mail list, where the vectors are appended to, so a test has to ask
            // for the mail again to see something new.
            if (id == MailIncomingListResponseMsg::kId)
                inbox = MessageCodec::Unpack<MailIncomingListResponseMsg>(payload).info;
        };
        return player;
    }
    template <class Reply>
    void KeepRefusal(MessageId id, PayloadView payload) {
        // The payload carries the fields of the message that id names, so it may be unpacked as
        // Reply only once the two match.
        if (id != Reply::kId) return;
        const Reply reply = MessageCodec::Unpack<Reply>(payload);
        if (!reply.ok) refusals.push_back(reply.error);
    }
    // It is onlyMy that narrows the list to the player's own lots. The seller name alone does not:
    // the tests below send it without onlyMy and get the dealer's lots as well.
    std::vector<AuctionLot> MineListed(standin::Peer& player) {
        server->Deliver(player, AuctionListRequestMsg{.sellerName = player.character->name, .onlyMy = true});
        return lists.back().lots;
    }

    Application app;
    // Shared with the server, so that Advance moves the server's time, and kept by the fixture, so
    // that time goes on from the same point after a restart.
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    // Declared after the clock and the folder, and so destroyed before them.
    std::optional<standin::StandIn> server;
    std::vector<AuctionListResponseMsg> lists;
    std::vector<AuctionCreateResponseMsg> created;
    std::vector<AuctionBuyResponseMsg> bought;
    std::vector<std::string> refusals;
    std::string inbox;
};

TEST_F(AuctionStandIn, ALotAndTheDealersGoodsOutliveARestart) {
    Start();
    standin::Peer& seller = Player("Продавец");
    seller.character->money = 100;
    server->Deliver(seller, AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 8, .price = 500, .slotId = 7});
    ASSERT_EQ(created.size(), 1u);
    ASSERT_TRUE(created[0].ok) << created[0].error;
    EXPECT_EQ(seller.character->money, 90);  // The deposit.
    // The only turn the server gets before it is dropped. The test does not advance the clock, so
    // the lot has to be kept without any time passing.
    server->Poll();

    server.reset();  // As a kill would, with no last save.
    Start();
    // The earlier peer went with its server. The name has to be the same, as MineListed asks for
    // lots by the character's name.
    standin::Peer& again = Player("Продавец");
    const std::vector<AuctionLot> mine = MineListed(again);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].itemName, "Бинт");
    EXPECT_EQ(mine[0].price, 500);
    // Without onlyMy the seller's one lot and the dealer's ten make 11; a dealer who stocked up
    // again at the restart would make it 21. The total is compared because the lots themselves
    // come in pages.
    server->Deliver(again, AuctionListRequestMsg{.sellerName = "Продавец"});
    EXPECT_EQ(lists.back().totalCount, 11);  // The junk dealer's ten, once.
}

TEST_F(AuctionStandIn, ABoughtLotComesByMailAndItsPriceLeavesThePurse) {
    Start();
    standin::Peer& buyer = Player("Покупатель");
    buyer.character->money = 1000;
    server->Deliver(buyer, AuctionListRequestMsg{.sellerName = "Покупатель"});
    // A copy, since a later list pushed into the vector could move its elements. With no lots,
    // at(0) throws instead of reading past the end.
    const AuctionLot cheapest = lists.back().lots.at(0);
    EXPECT_EQ(cheapest.sellerName, "Барахольщик");
    server->Deliver(buyer, AuctionBuyRequestMsg{.lotId = cheapest.lotId});
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0].ok) << bought[0].error;
    EXPECT_EQ(buyer.character->money, 1000 - cheapest.price);
    // This request has no fields, so it is delivered by its id alone.
    server->Deliver(buyer, MessageId(MailIncomingListRequestMsg::kId));
    EXPECT_NE(inbox.find(cheapest.itemName), std::string::npos);
    EXPECT_NE(inbox.find("Аукцион"), std::string::npos);
    // Had no second answer come, back() would still be the first purchase, whose ok is true, and
    // the check would fail as well.
    server->Deliver(buyer, AuctionBuyRequestMsg{.lotId = cheapest.lotId});
    EXPECT_FALSE(bought.back().ok);  // Sold once.
}

// After its 72 hours a lot that nobody bought goes back to its seller by mail, while the dealer's are put up again.
TEST_F(AuctionStandIn, ALotThatRanOutUnsoldComesBackByMailAndTheDealersStayUp) {
    Start();
    standin::Peer& seller = Player("Продавец");
    seller.character->money = 100;
    server->Deliver(seller, AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 8, .price = 500, .slotId = 7});
    ASSERT_TRUE(created.at(0).ok) << created[0].error;
    // A little past the limit instead of exactly on it, so the result does not hang on how the
    // last moment is counted.
    clock->Advance(std::chrono::hours(72) + std::chrono::seconds(11));
    // This one turn has to both withdraw the seller's lot and keep the dealer's on offer.
    server->Poll();
    const std::vector<AuctionLot> mine = MineListed(seller);
    EXPECT_TRUE(mine.empty()) << "withdrawn";
    server->Deliver(seller, MessageId(MailIncomingListRequestMsg::kId));
    EXPECT_NE(inbox.find("Бинт"), std::string::npos);
    EXPECT_NE(inbox.find("Аукцион"), std::string::npos);
    EXPECT_EQ(seller.character->money, 90) << "the deposit is not returned";

    server->Deliver(seller, AuctionListRequestMsg{.sellerName = "Продавец"});
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(lists.back().lots.empty());
    for (const AuctionLot& lot : lists.back().lots) EXPECT_EQ(lot.sellerName, "Барахольщик");
}

// What the stand-in refuses reaches the window as it is sent, and an English client reads it in English.
TEST_F(AuctionStandIn, EveryRefusalReadsInEnglish) {
    LocalizationManager::Bootstrap();
    LocalizationManager::SetLanguage("en");
    Start();
    standin::Peer& seller = Player("Продавец");
    seller.character->money = 100;
    server->Deliver(seller, AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 2, .price = 500, .slotId = 7});
    // Kept for the request further down in which the seller tries to buy his own lot.
    const int32_t own = created.at(0).lotId;
    server->Deliver(seller, BuyOrderCreateRequestMsg{.itemName = "Бинт", .amount = 1, .price = 10});
    // The loop counts refusals from zero, so one left over from this setup would shift every count
    // by one.
    ASSERT_TRUE(created.at(0).ok && refusals.empty()) << created[0].error;
    // An empty purse leaves nothing for a deposit, a purchase or an order's escrow, so requests
    // with otherwise sound values are refused too.
    seller.character->money = 0;
    // Each entry must add exactly one refusal. They run in this order and share the seller, his
    // empty purse and the lot listed above.
    const std::vector<std::function<void()>> asked{
        [&] {
            // Slot 7 supplied the bandages listed above, so another item's name does not fit it.
            server->Deliver(seller,
                            AuctionCreateRequestMsg{.itemName = "Тушёнка", .amount = 1, .price = 5, .slotId = 7});
        },
        [&] {
            server->Deliver(seller, AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 0, .price = 5, .slotId = 7});
        },
        [&] {
            server->Deliver(seller, AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 1, .price = 0, .slotId = 7});
        },
        [&] {
            server->Deliver(seller,
                            AuctionCreateRequestMsg{.itemName = "Бинт", .amount = 1, .price = 900, .slotId = 7});
        },
        [&] { server->Deliver(seller, AuctionBuyRequestMsg{.lotId = -1}); },
        [&] { server->Deliver(seller, AuctionBuyRequestMsg{.lotId = own}); },
        [&] {
            // The list reply is not among those KeepRefusal watches, so this entry still adds one
            // refusal, that of the purchase.
            server->Deliver(seller, AuctionListRequestMsg{.sellerName = "Продавец"});
            server->Deliver(seller, AuctionBuyRequestMsg{.lotId = lists.back().lots.at(0).lotId});
        },
        [&] { server->Deliver(seller, AuctionCancelRequestMsg{.lotId = -1}); },
        [&] { server->Deliver(seller, AuctionCollectRequestMsg{.lotId = -1}); },
        [&] { server->Deliver(seller, BuyOrderCreateRequestMsg{.itemName = "Нет такого", .amount = 1, .price = 5}); },
        [&] { server->Deliver(seller, BuyOrderCreateRequestMsg{.itemName = "Бинт", .amount = 0, .price = 5}); },
        [&] { server->Deliver(seller, BuyOrderCreateRequestMsg{.itemName = "Бинт", .amount = 1, .price = 0}); },
        [&] { server->Deliver(seller, BuyOrderCreateRequestMsg{.itemName = "Бинт", .amount = 1, .price = 500}); },
        [&] { server->Deliver(seller, BuyOrderFulfillRequestMsg{.orderId = -1, .slotId = 7}); },
        [&] { server->Deliver(seller, BuyOrderCancelRequestMsg{.orderId = -1}); },
        [&] { server->Deliver(seller, BuyOrderCollectRequestMsg{.orderId = -1}); },
    };
    for (size_t each = 0; each < asked.size(); ++each) {
        asked[each]();
        // Request 0 must leave one refusal and request 15 sixteen. It stops at the first miss, as
        // the later counts would all be off.
        ASSERT_EQ(refusals.size(), each + 1) << "request " << each << " was not refused";
    }
    for (const std::string& refusal : refusals) {
        // L::Srv turns the text as sent into what the player reads; one that still comes out with
        // Russian letters fails, and both forms are printed.
        EXPECT_FALSE(HasCyrillic(L::Srv(refusal))) << refusal << " -> " << L::Srv(refusal);
    }
}

}  // namespace
}  // namespace cinder

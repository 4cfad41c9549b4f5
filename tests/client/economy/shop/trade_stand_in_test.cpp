// The stand-in's trade between two players who are signed in: the invitation goes to the other, each sees what the
// other offers, and the items and the gold change hands only once both are ready and both have confirmed.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kForest = 3;

/// What one of the two players hears of the trade.
struct Heard {
    std::vector<std::string> invitations;
    std::optional<TradeStateMsg> state;
    std::optional<TradeEndedMsg> ended;
    std::vector<std::string> told;
};

class TradeBetweenPlayers : public testing::Test {
protected:
    TradeBetweenPlayers() {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    /// A player who carries `item` in his first slot and has `money`.
    standin::Peer& Player(const std::string& name, const std::string& item, int32_t amount, int32_t money) {
        standin::Peer& player = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        Heard& heard = this->heard[name];
        player.tap = [&heard](MessageId id, PayloadView payload) {
            if (id == TradeInviteNotify::kId)
                heard.invitations.push_back(MessageCodec::Unpack<TradeInviteNotify>(payload).proposerName);
            if (id == TradeStateMsg::kId) heard.state = MessageCodec::Unpack<TradeStateMsg>(payload);
            if (id == TradeEndedMsg::kId) heard.ended = MessageCodec::Unpack<TradeEndedMsg>(payload);
            if (id == ClientInformation::kId)
                heard.told.push_back(MessageCodec::Unpack<ClientInformation>(payload).info);
        };
        standin::Belongings& belongings = standin::BelongingsOf(*player.character);
        standin::SizeBelongings(belongings);
        for (standin::StoredSlot& slot : belongings.inventory) slot = {};
        belongings.inventory[0] = {.item = item, .amount = amount};
        player.character->money = money;
        return player;
    }
    /// How many of `item` the player carries.
    static int32_t Carried(standin::Peer& player, const std::string& item) {
        int32_t count = 0;
        for (const standin::StoredSlot& slot : standin::BelongingsOf(*player.character).inventory)
            if (slot.item == item) count += slot.amount;
        return count;
    }
    /// `seller` invites `buyer`, who accepts.
    void Open(standin::Peer& seller, standin::Peer& buyer) {
        server->Deliver(seller, TradeInviteRequest{.targetName = buyer.character->name});
        server->Deliver(buyer, TradeInviteResponse{.accepted = true});
    }
    void Wait(Seconds span) {
        clock->Advance(span);
        server->Poll();
    }

    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    std::optional<standin::StandIn> server;
    std::map<std::string, Heard> heard;
};

TEST_F(TradeBetweenPlayers, BothSeeBothOffersAndTheItemsAndGoldMoveOnlyOnceBothConfirm) {
    standin::Peer& fox = Player("Лис", "Бинт", 8, 1000);
    standin::Peer& owl = Player("Сова", "Тушёнка", 3, 0);
    server->Deliver(fox, TradeInviteRequest{.targetName = "Сова"});
    EXPECT_EQ(heard["Сова"].invitations, std::vector<std::string>{"Лис"});
    // He hears that his offer went out, as a challenge to a duel does, and waits for her answer.
    EXPECT_EQ(heard["Лис"].told, std::vector<std::string>{"Предложение обмена отправлено игроку Сова"});
    EXPECT_FALSE(heard["Лис"].state) << "the trade opens only once she accepts";
    server->Deliver(owl, TradeInviteResponse{.accepted = true});
    ASSERT_TRUE(heard["Лис"].state && heard["Сова"].state);
    EXPECT_EQ(heard["Лис"].state->partnerName, "Сова");
    EXPECT_EQ(heard["Сова"].state->partnerName, "Лис");

    server->Deliver(fox, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 5});
    server->Deliver(fox, TradeSetGoldRequest{.gold = 100});
    server->Deliver(owl, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 2});
    const TradeStateMsg& seen = *heard["Сова"].state;
    ASSERT_FALSE(seen.partnerItems.empty());
    EXPECT_EQ(seen.partnerItems[0].itemName, "Бинт");
    EXPECT_EQ(seen.partnerItems[0].amount, 5);
    EXPECT_EQ(seen.partnerGold, 100);
    EXPECT_EQ(heard["Лис"].state->partnerItems.at(0).itemName, "Тушёнка");

    // Nobody is ready for the other: the countdown waits for both.
    server->Deliver(fox, TradeReadyRequest{.ready = true});
    EXPECT_EQ(heard["Сова"].state->phase, TradePhase::Editing);
    EXPECT_TRUE(heard["Сова"].state->partnerReady);
    server->Deliver(owl, TradeReadyRequest{.ready = true});
    EXPECT_EQ(heard["Лис"].state->phase, TradePhase::Locking);
    Wait(3s);
    ASSERT_EQ(heard["Сова"].state->phase, TradePhase::Locked);
    server->Deliver(fox, TradeConfirmRequest{});
    Wait(5s);
    EXPECT_FALSE(heard["Лис"].ended) << "one confirmation is not enough";
    server->Deliver(owl, TradeConfirmRequest{});
    Wait(2s);

    ASSERT_TRUE(heard["Лис"].ended && heard["Сова"].ended);
    EXPECT_TRUE(heard["Лис"].ended->success);
    EXPECT_TRUE(heard["Сова"].ended->success);
    EXPECT_EQ(Carried(fox, "Бинт"), 3);
    EXPECT_EQ(Carried(fox, "Тушёнка"), 2);
    EXPECT_EQ(Carried(owl, "Бинт"), 5);
    EXPECT_EQ(Carried(owl, "Тушёнка"), 1);
    EXPECT_EQ(fox.character->money, 1000 - 100 - 2);  // With the transfer fee.
    EXPECT_EQ(owl.character->money, 100);
}

TEST_F(TradeBetweenPlayers, AChangeUnreadiesBothAndACancelOrALeaveEndsItForBothWithNothingMoved) {
    standin::Peer& fox = Player("Лис", "Бинт", 8, 1000);
    standin::Peer& owl = Player("Сова", "Тушёнка", 3, 0);
    Open(fox, owl);
    server->Deliver(fox, TradeReadyRequest{.ready = true});
    server->Deliver(owl, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 1});
    EXPECT_FALSE(heard["Сова"].state->partnerReady);
    EXPECT_FALSE(heard["Лис"].state->myReady);
    EXPECT_EQ(heard["Лис"].state->phase, TradePhase::Editing);

    server->Deliver(owl, TradeCancelRequest{});
    ASSERT_TRUE(heard["Лис"].ended && heard["Сова"].ended);
    EXPECT_FALSE(heard["Лис"].ended->success);

    // Invited again, she leaves the game in the middle of it.
    for (auto& [name, each] : heard) each = {};
    Open(fox, owl);
    ASSERT_TRUE(heard["Лис"].state);
    owl.Close();
    server->Poll();
    ASSERT_TRUE(heard["Лис"].ended);
    EXPECT_FALSE(heard["Лис"].ended->success);
    EXPECT_EQ(Carried(fox, "Бинт"), 8);
    EXPECT_EQ(fox.character->money, 1000);
}

// He eats one of the fly agarics that he offers. While the offers may change, his offer keeps what is left of the
// stack and neither stays ready; once they are locked, the trade ends for both with the same poll that tells him he
// ate, where it went on until its last countdown and she saw his stale stack and his confirmation until then.
TEST_F(TradeBetweenPlayers, AnOfferedStackThatHeEatsFromIsOfferedAsItIsOrEndsTheLockedTradeAtOnce) {
    standin::Peer& fox = Player("Лис", "Мухомор", 7, 1000);
    standin::Peer& owl = Player("Сова", "Тушёнка", 3, 0);
    const auto eat = [&] {
        server->Deliver(fox, InventoryUseItemRequest{.slotType = SlotType::Inventory, .slotId = 0, .amount = 1});
        server->Poll();
    };
    Open(fox, owl);
    server->Deliver(fox, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 7});
    server->Deliver(owl, TradeReadyRequest{.ready = true});
    eat();
    ASSERT_FALSE(heard["Сова"].ended);
    EXPECT_EQ(heard["Сова"].state->phase, TradePhase::Editing);
    EXPECT_EQ(heard["Сова"].state->partnerItems.at(0).amount, 6);
    EXPECT_EQ(heard["Лис"].state->myItems.at(0).amount, 6);
    EXPECT_FALSE(heard["Сова"].state->myReady) << "she is not ready for what she has not seen";

    for (standin::Peer* side : {&fox, &owl}) server->Deliver(*side, TradeReadyRequest{.ready = true});
    Wait(3s);
    ASSERT_EQ(heard["Сова"].state->phase, TradePhase::Locked);
    server->Deliver(owl, TradeConfirmRequest{});
    eat();
    for (const char* side : {"Лис", "Сова"}) {
        ASSERT_TRUE(heard[side].ended) << side;
        EXPECT_FALSE(heard[side].ended->success);
        EXPECT_EQ(heard[side].ended->reason, "Предметы обмена изменились.");
    }
    server->Deliver(fox, TradeConfirmRequest{});
    Wait(3s);
    EXPECT_EQ(Carried(fox, "Мухомор"), 5);
    EXPECT_EQ(Carried(owl, "Мухомор"), 0);
    EXPECT_EQ(Carried(fox, "Тушёнка"), 0);
}

TEST_F(TradeBetweenPlayers, WhatDoesNotFitIntoTheBagStopsTheWholeTrade) {
    standin::Peer& fox = Player("Лис", "Бинт", 8, 1000);
    standin::Peer& owl = Player("Сова", "Тушёнка", 3, 0);
    // Her bag is full of stew, her offer leaves no slot empty and his bandages fit on none of her stacks.
    for (standin::StoredSlot& slot : standin::BelongingsOf(*owl.character).inventory) slot = {"Тушёнка", 3};
    Open(fox, owl);
    server->Deliver(fox, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 8});
    server->Deliver(owl, TradeAddItemRequest{.fromSlotType = SlotType::Inventory, .fromSlotId = 0, .amount = 1});
    for (standin::Peer* side : {&fox, &owl}) server->Deliver(*side, TradeReadyRequest{.ready = true});
    Wait(3s);
    for (standin::Peer* side : {&fox, &owl}) server->Deliver(*side, TradeConfirmRequest{});
    Wait(2s);
    ASSERT_TRUE(heard["Лис"].ended && heard["Сова"].ended);
    EXPECT_FALSE(heard["Сова"].ended->success);
    EXPECT_EQ(Carried(fox, "Бинт"), 8);
    EXPECT_EQ(Carried(fox, "Тушёнка"), 0);
    EXPECT_EQ(Carried(owl, "Бинт"), 0);
}

}  // namespace
}  // namespace cinder

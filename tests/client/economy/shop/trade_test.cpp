#include "shared/protocol/messages/economy/trade.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/economy/shop/trade_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// The whole text has to be a number: "12a" gives 0, not 12. "99999999999" is beyond the largest
// int32_t, 2147483647, and also gives 0 instead of wrapping or stopping at the limit.
TEST(TradeGold, OnlyAWholeNumberCountsAndNeverBelowNothing) {
    for (const auto& [typed, gold] : std::vector<std::pair<std::string, int32_t>>{
             {"250", 250}, {"abc", 0}, {"-5", 0}, {"", 0}, {"12a", 0}, {"99999999999", 0}}) {
        EXPECT_EQ(TradeUI::ParseGold(typed), gold) << typed;
    }
}

TEST(TradeStatus, CountdownsRoundUpToWholeSeconds) {
    // With 2.1 seconds left the status says 3. The partner's readiness is left unset, so the
    // editing status shows the tick for the player's own side first and the dash for the partner
    // second.
    const TradeStateMsg state{.timer = 2.1f, .myReady = true};
    EXPECT_EQ(TradeUI::BuildStatus(state, TradePhase::Locking), L::T("trade.locking_status", 3));
    EXPECT_EQ(TradeUI::BuildStatus(state, TradePhase::Editing), L::T("trade.ready_status", "✓", "—"));
    // A phase value without a text of its own gives an empty status.
    EXPECT_EQ(TradeUI::BuildStatus(state, static_cast<TradePhase>(7)), "");
}

/// A player in the world; whoever he invites trades from the stand-in's side.
class PlayerTrade : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(TradeUI::Instance);
        server.ForgetReceived();
    }
    TradeUI& trade() { return *TradeUI::Instance; }
    // Sends the invitation straight through the network client and returns once the offers can be
    // edited. A failed ASSERT here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop their own test too.
    void Invite() {
        TcpGameClient::Connected()->SendTradeInvite("Прохожая");
        ASSERT_TRUE(RunUntil([&] { return trade().IsEditing(); }));
    }
};

TEST_F(PlayerTrade, AnUnansweredInvitationGoesAfterFifteenSecondsAndSendsNothing) {
    server.Client().Send(TradeInviteNotify{.proposerName = "Волк"});
    ASSERT_TRUE(RunUntil([&] { return trade().invitePanel->IsActive(); }));
    EXPECT_TRUE(player.Sees(L::T("trade.invite_text", "Волк")));
    // The checks at 14 and 15.5 seconds lie on either side of the limit, so a panel that goes too
    // early fails as well as one that stays.
    RunFor(14s);
    EXPECT_TRUE(trade().invitePanel->IsActive());
    RunFor(1.5s);
    EXPECT_FALSE(trade().invitePanel->IsActive());
    EXPECT_TRUE(server.Received<TradeInviteResponse>().empty());

    // The expired invitation must not keep a later one from showing. Nothing was sent for the
    // first, so entry 0 below is the answer to this one.
    server.Client().Send(TradeInviteNotify{.proposerName = "Волк"});
    ASSERT_TRUE(RunUntil([&] { return trade().invitePanel->IsActive(); }));
    player.Click("TradeInviteYes");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<TradeInviteResponse>().empty(); }));
    EXPECT_TRUE(server.Received<TradeInviteResponse>()[0].accepted);
    EXPECT_FALSE(trade().invitePanel->IsActive());
}

TEST_F(PlayerTrade, AStackGoesInWholeGoldAsTypedAndTheEndClosesWithoutACancel) {
    ASSERT_NO_FATAL_FAILURE(Invite());
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());
    player.Drag("InventoryWindow/Slot7", "TradeMine2");  // Eight bandages.
    ASSERT_TRUE(RunUntil([&] { return !server.Received<TradeAddItemRequest>().empty(); }));
    // Slot7 becomes fromSlotId 7 and TradeMine2 becomes target index 2, so the item lands in the
    // cell it was dropped on. The amount is the full stack of 8, with no count asked for.
    const TradeAddItemRequest added = server.Received<TradeAddItemRequest>()[0];
    EXPECT_EQ(added.fromSlotId, 7);
    EXPECT_EQ(added.amount, 8);
    EXPECT_EQ(added.targetTradeIndex, 2);
    ASSERT_TRUE(RunUntil([&] { return trade().mySlots[2]->slotAmount == 8; }));

    player.Click("TradeMyGold").Type("250");
    // The fee hint follows the text while it is typed, before Return sends anything: 5 on 250
    // gold.
    EXPECT_EQ(player.Read("TradeFee"), L::T("trade.fee_hint", 5));
    player.Press(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return !server.Received<TradeSetGoldRequest>().empty(); }));
    EXPECT_EQ(server.Received<TradeSetGoldRequest>().back().gold, 250);
    player.Fill("TradeMyGold", "abc").Press(KeyCode::Return);
    // Text that is no number is still sent, as 0, and replaces the 250 offered before; hence the
    // wait for a second request.
    ASSERT_TRUE(RunUntil([&] { return server.Received<TradeSetGoldRequest>().size() == 2; }));
    EXPECT_EQ(server.Received<TradeSetGoldRequest>().back().gold, 0);

    // The step to take next stands out in the accent: first being ready, then, once the offers are locked, the final
    // confirmation, which is the only one left beside the cancel.
    const auto face = [&](std::string_view button) { return player.Find(button).Require<Image>().GetColor(); };
    const Color accent = face("TradeReady");
    player.Click("TradeReady");
    ASSERT_TRUE(RunUntil([&] { return trade().State() && trade().State()->phase == TradePhase::Locked; }, 10s));
    EXPECT_EQ(face("TradeConfirm"), accent) << "the confirmation looks like any button";
    player.Click("TradeConfirm");
    ASSERT_TRUE(RunUntil([&] { return !trade().IsTrading(); }, 10s));
    RunFrames(3);
    EXPECT_FALSE(trade().tradePanel->IsActive());
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    // The inventory closes together with a finished trade, and that must not be taken for the
    // player closing it, which would send a cancel.
    EXPECT_TRUE(server.Received<TradeCancelRequest>().empty());
    EXPECT_EQ(server.Received<TradeConfirmRequest>().size(), 1u);
}

TEST_F(PlayerTrade, TheTradeButtonOfATappedPlayerInvitesHim) {
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const PlayerView* stranger = nullptr;
    // The stranger's id is not known beforehand, so he is found by the name over his head, passing
    // over the player himself and those without a view or name text.
    for (const auto& [id, info] : registry.PublicInfo()) {
        const PlayerView* view = registry.GetPlayerView(id);
        if (view && view != registry.LocalView() && view->nameText && view->nameText->Text() == "Раненый") {
            stranger = view;
        }
    }
    ASSERT_NE(stranger, nullptr);
    player.Click(Camera::Main()->WorldToScreen(stranger->Owner().Position2D()));
    player.Click("ContextTrade");
    ASSERT_TRUE(RunUntil([&] { return trade().IsEditing(); }));
    EXPECT_EQ(server.Received<TradeInviteRequest>().at(0).targetName, "Раненый");
    EXPECT_EQ(player.Read("TradePartnerName"), "Раненый");
}

TEST_F(PlayerTrade, ClosingTheInventoryCancelsTheTrade) {
    ASSERT_NO_FATAL_FAILURE(Invite());
    // Called while the trade is still on, this counts as giving it up, and exactly one cancel goes
    // out.
    InventoryUI::Instance->CloseInventoryAfterTrade();
    ASSERT_TRUE(RunUntil([&] { return !trade().IsTrading(); }));
    EXPECT_EQ(server.Received<TradeCancelRequest>().size(), 1u);
}

TEST_F(PlayerTrade, ALostConnectionEndsTheTradeOnScreenWithANotice) {
    ASSERT_NO_FATAL_FAILURE(Invite());
    // With the connection closed, no message about the end can arrive, so the client has to end
    // the trade by itself.
    server.Client().Close();
    ASSERT_TRUE(RunUntil([&] { return !trade().IsTrading(); }, 10s));
    EXPECT_FALSE(trade().tradePanel->IsActive());
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    EXPECT_TRUE(player.Sees(L::T("trade.connection_lost")));
}

}  // namespace
}  // namespace cinder

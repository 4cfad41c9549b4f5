#include "shared/protocol/messages/modes/pvp.h"

#include <gtest/gtest.h>

#include "client/modes/pvp/pvp_client_controller.h"
#include "client/modes/selection/mode_selection_view.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Ranked matches from the HUD's mode picker, against the stand-in.
class Pvp : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(PvpClientController::Instance);
    }
    PvpClientController& Controller() { return *PvpClientController::Instance; }
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
    void OpenPicker() {
        player.Click("ModesButton");
        RunFrames(2);
    }
    void Launch(const char* format) {
        OpenPicker();
        player.Click("ModePvp").Click(format).Click("ModeLaunch");
    }
    bool Shown(std::string_view name) {
        const Object* found = Scenes::FindObject(name);
        return found && found->IsActive();
    }
};

TEST_F(Pvp, ThreeByThreeQueuesOffersAndPlaysInTheArenaUntilTheResult) {
    server.Replace(MessageId::PvpFindMatchRequest);
    Launch("ModeFormat1");
    const auto finds = server.Received<PvpFindMatchRequestMsg>();
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].mode, PvpQueueMode::Team3v3);
    EXPECT_EQ(player.Read("PvpSearchCount"), L::T("pvp.found_of", 1, 6));
    EXPECT_TRUE(Shown("PvpSearch"));

    Push(PvpMatchOfferMsg{.offerId = 7,
                          .mode = PvpQueueMode::Team3v3,
                          .teamSize = 3,
                          .acceptTimeoutSec = 10,
                          .opponentName = "Кочевник"});
    EXPECT_FALSE(Shown("PvpSearch"));
    EXPECT_EQ(player.Read("PvpOfferOpponent"), L::T("pvp.opponent_label", "Кочевник"));
    server.Replace(MessageId::PvpMatchAccept);
    player.Click("PvpAccept");
    ASSERT_EQ(server.Received<PvpMatchAcceptMsg>().size(), 1u);
    EXPECT_EQ(server.Received<PvpMatchAcceptMsg>()[0].offerId, 7);
    EXPECT_EQ(player.Read("PvpOfferState"), L::T("pvp.waiting_other_players_confirm"));

    const int32_t me = server.Client().Id();
    Push(PvpMatchFoundMsg{.matchId = 3,
                          .mode = PvpQueueMode::Team3v3,
                          .myTeam = 2,
                          .teamSize = 3,
                          .killsToWin = 5,
                          .arenaSceneId = 18,
                          .aName = "Альфа",
                          .bName = "Бета",
                          .teamAIds = {41, 42},
                          .teamBIds = {me, 43}});
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 18; }, 20s));
    EXPECT_TRUE(Controller().IsInMatch());
    // Departs from the capture mode's rule as written, which showed the button again on entering any scene but its
    // own, the arena too.
    EXPECT_FALSE(Shown("ModesButton"));
    EXPECT_FALSE(Shown("JournalButton"));
    const ModesOutlet& modes = Service<ModesOutlet>();
    EXPECT_TRUE(modes.IsInPvpMatch());
    EXPECT_TRUE(modes.IsMatchEnemy(41));
    EXPECT_FALSE(modes.IsMatchEnemy(43));
    EXPECT_FALSE(modes.IsMatchEnemy(99)) << "nobody of the match is no enemy during it";

    Push(PvpScoreDeltaMsg{.matchId = 3, .aScore = 2, .bScore = 4});
    EXPECT_EQ(player.Read("PvpScore"), L::T("pvp.score_label", "Альфа", 2, 4, "Бета", 5));
    Push(PvpScoreDeltaMsg{.matchId = 9, .aScore = 5, .bScore = 5});
    EXPECT_EQ(player.Read("PvpScore"), L::T("pvp.score_label", "Альфа", 2, 4, "Бета", 5)) << "another match's";

    Push(PvpMatchEndedMsg{.matchId = 3, .winnerTeam = 2, .reason = 0, .aScore = 2, .bScore = 5});
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.victory_title"));
    EXPECT_EQ(player.Read("PvpResultScore"), "Альфа 2 : 5 Бета");
    EXPECT_EQ(player.Read("PvpResultReason"), L::T("pvp.reason_score"));
    EXPECT_FALSE(Controller().IsInMatch());
    EXPECT_TRUE(modes.IsMatchEnemy(99)) << "everybody outside a match";
    EXPECT_TRUE(Shown("ModesButton"));
    Push(PvpScoreDeltaMsg{.matchId = 3, .aScore = 9, .bScore = 9});
    player.Click("PvpResultClose");
    EXPECT_FALSE(Shown("PvpResult"));
}

TEST_F(Pvp, AnOfferLeftUnansweredIsDeclinedOnceAndAZeroTimeoutGivesASecond) {
    server.Replace(MessageId::PvpFindMatchRequest);
    server.Replace(MessageId::PvpMatchDecline);
    Launch("ModeFormat0");
    Push(PvpMatchOfferMsg{.offerId = 5, .acceptTimeoutSec = 0, .opponentName = "Кочевник"});
    EXPECT_TRUE(Shown("PvpOffer"));
    RunFor(0.5s);
    EXPECT_EQ(player.Read("PvpOfferCountdown"), L::T("pvp.remaining_label", 1));
    RunFor(1s);
    EXPECT_FALSE(Shown("PvpOffer"));
    RunFor(1s);
    ASSERT_EQ(server.Received<PvpMatchDeclineMsg>().size(), 1u);
    EXPECT_EQ(server.Received<PvpMatchDeclineMsg>()[0].offerId, 5);

    // Accepted, the countdown waits for the server at 0 and declines nothing.
    server.ForgetReceived();
    Push(PvpMatchOfferMsg{.offerId = 6, .acceptTimeoutSec = 1, .opponentName = "Кочевник"});
    player.Click("PvpAccept");
    RunFor(3s);
    EXPECT_TRUE(server.Received<PvpMatchDeclineMsg>().empty());
    EXPECT_TRUE(Shown("PvpOffer"));
    // The server puts the player back into the queue: the offer goes and the clock starts again.
    Push(PvpQueueStatusMsg{.inQueue = 1, .found = 1, .mode = PvpQueueMode::Duel1v1, .requiredPlayers = 2});
    EXPECT_FALSE(Shown("PvpOffer"));
    EXPECT_TRUE(Shown("PvpSearch"));
    EXPECT_EQ(player.Read("PvpSearchTime"), "00:00");
}

// Departs from the offer's countdown, which at its end declines the offer as the Decline button does, with the same
// "Match declined.", and from the queue's status, which ends a shown offer without a word: the player who let the
// offer run out, or whose accept came to an offer that the server had ended, is told that it ran out or ended.
TEST_F(Pvp, AnOfferThatRunsOutOrEndsSaysSoAndOnlyTheButtonDeclines) {
    server.Replace(MessageId::PvpFindMatchRequest);
    server.Replace(MessageId::PvpMatchDecline);
    server.Replace(MessageId::PvpMatchAccept);
    Launch("ModeFormat0");
    Push(PvpMatchOfferMsg{.offerId = 5, .acceptTimeoutSec = 1, .opponentName = "Кочевник"});
    RunFor(1.5s);
    EXPECT_FALSE(Shown("PvpOffer"));
    EXPECT_EQ(player.Read("PvpStatus"), L::T("pvp.offer_ran_out"));

    Push(PvpMatchOfferMsg{.offerId = 6, .acceptTimeoutSec = 10, .opponentName = "Кочевник"});
    player.Click("PvpAccept");
    Push(PvpQueueStatusMsg{.inQueue = 0, .mode = PvpQueueMode::Duel1v1});
    EXPECT_FALSE(Shown("PvpOffer"));
    EXPECT_EQ(player.Read("PvpStatus"), L::T("pvp.offer_ended"));

    Push(PvpMatchOfferMsg{.offerId = 7, .acceptTimeoutSec = 10, .opponentName = "Кочевник"});
    player.Click("PvpDecline");
    Push(PvpQueueStatusMsg{.inQueue = 0, .mode = PvpQueueMode::Duel1v1});
    EXPECT_EQ(player.Read("PvpStatus"), L::T("pvp.match_cancelled"));
}

// Departs from the search's clock and the offer's countdown as written, which add and take off the frame time: after a
// long frame game time moves on by a third of a second at most, so on a busy machine both ran behind the time that
// passed, and the countdown behind the server's, which ends the offer by its own clock while the player still sees
// seconds to accept it. Both follow the time that passes, however long the frames.
TEST_F(Pvp, OnASlowMachineTheSearchClockAndTheCountdownFollowTheTimeThatPasses) {
    server.Replace(MessageId::PvpFindMatchRequest);
    server.Replace(MessageId::PvpMatchDecline);
    Launch("ModeFormat0");
    session.SetFrameLength(0.5s);
    RunFor(4s);
    EXPECT_EQ(player.Read("PvpSearchTime"), "00:04");

    Push(PvpMatchOfferMsg{.offerId = 5, .acceptTimeoutSec = 10, .opponentName = "Кочевник"});
    RunFor(3.5s);
    EXPECT_EQ(player.Read("PvpOfferCountdown"), L::T("pvp.remaining_label", 6));
    RunFor(6s);
    EXPECT_FALSE(Shown("PvpOffer"));
    RunFor(0.5s);
    ASSERT_EQ(server.Received<PvpMatchDeclineMsg>().size(), 1u);
}

TEST_F(Pvp, AGroupSearchAloneSendsNothingAndClosingThePickerCancelsTheSearch) {
    server.Replace(MessageId::PvpFindMatchRequest);
    server.Replace(MessageId::PvpCancelFindMatchRequest);
    Launch("ModeFormat2");
    EXPECT_TRUE(server.Received<PvpFindMatchRequestMsg>().empty());
    EXPECT_TRUE(player.Sees(L::T("pvp.need_two_group_members")));

    player.Click("InformationPanel/Ok");
    player.Click("ModeFormat0").Click("ModeLaunch");
    ASSERT_EQ(server.Received<PvpFindMatchRequestMsg>().size(), 1u);
    // Against a silent server the loading panel closes after 8 s; the search goes on.
    RunFor(9s);
    EXPECT_TRUE(Controller().IsSearching());
    EXPECT_EQ(player.Read("PvpSearchTime").substr(0, 4), "00:0");
    player.Click("ModeSheet/Header/Close");
    EXPECT_FALSE(Controller().IsSearching());
    EXPECT_EQ(server.Received(MessageId::PvpCancelFindMatchRequest).size(), 1u);
    EXPECT_FALSE(Shown("ModePanel"));
}

TEST_F(Pvp, TheStandInOffersAMatchPlaysItOutAndKeepsTheRating) {
    Launch("ModeFormat0");
    ASSERT_TRUE(RunUntil([this] { return Shown("PvpOffer"); }, 10s));
    player.Click("PvpAccept");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() == 18; }, 20s));
    ASSERT_TRUE(RunUntil([this] { return Shown("PvpResult"); }, 40s));
    EXPECT_EQ(player.Read("PvpResultTitle"), L::T("pvp.victory_title"));
    player.Click("PvpResultClose");
    EXPECT_TRUE(RunUntil([] { return Scenes::Active().BuildIndex() != 18; }, 20s));
}

// Outside a match the controller counts everyone an enemy, as the targeting asks it only during one; a plate's bar
// asks it so too, and another player of the camp, with PvP off and of no group, stays yellow until a match makes him
// the other side.
TEST_F(Pvp, AnotherPlayersBarIsRedOnlyWhileHeIsTheOtherSideOfAMatch) {
    const Color yellow(1, 235 / 255.0f, 4 / 255.0f, 1);
    const Color red(1, 0, 0, 1);
    const int32_t camp = Scenes::Active().BuildIndex();
    const int32_t fox = server.AddBot("Лис", camp, server.Client().character->position + Vec2(2, 0)).Id();
    PlayerView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (view = PlayerView::Find(fox)) && view->BarHelchNadGolovoi; }, 5s));
    const auto bar = [&] { return view->BarHelchNadGolovoi->GetColor(); };
    RunFrames(2);
    EXPECT_EQ(bar(), yellow);

    server.Replace(MessageId::PvpFindMatchRequest);
    Launch("ModeFormat0");
    Push(PvpMatchFoundMsg{.matchId = 4, .myTeam = 1, .teamAIds = {server.Client().Id()}, .teamBIds = {fox}});
    view->UpdateHealthBarColor();
    EXPECT_EQ(bar(), red);
    Push(PvpMatchEndedMsg{.matchId = 4, .winnerTeam = 1});
    view->UpdateHealthBarColor();
    EXPECT_EQ(bar(), yellow);
}

}  // namespace
}  // namespace cinder

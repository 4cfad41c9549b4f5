#include "shared/protocol/messages/modes/duel.h"

#include <gtest/gtest.h>

#include "client/modes/duels/duel_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// Duels of a player in the first camp, against the stand-in.
class Duel : public Play {
protected:
    // A fatal failure here keeps the test's body from running, so the tests use DuelUI without
    // checking it again.
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(DuelUI::Instance);
    }
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
    // An object that is missing counts as hidden, just like an inactive one; Find runs only once
    // Finds has said yes.
    bool Shown(std::string_view address) { return player.Finds(address) && player.Find(address).IsActive(); }
    std::vector<DuelInviteResponse> Answers() { return server.Received<DuelInviteResponse>(); }
};

TEST_F(Duel, AnUnansweredInviteCountsDownByWholeSecondsAndIsDeclinedOnce) {
    server.Replace(MessageId::DuelInviteResponse);
    Push(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    ASSERT_TRUE(Shown("DuelInvite"));
    EXPECT_EQ(player.Read("DuelChallenger"), L::T("duel.challenge_text", "Кочевник", 120, 10));
    // 3.5 s of the 10 leave 6.5, which reads as 7: a second that has begun still shows whole.
    RunFor(3.5s);
    EXPECT_EQ(player.Read("DuelChallenger"), L::T("duel.challenge_text", "Кочевник", 120, 7));
    // A second invite replaces the first and starts the 10 s again.
    Push(DuelInviteNotify{.challengerName = "Бродяга", .challengerPower = 80});
    // Now 11.5 s after the first invite, whose time would be over, but only 8 s into the second.
    RunFor(8s);
    EXPECT_TRUE(Shown("DuelInvite"));
    EXPECT_TRUE(Answers().empty());
    RunFor(2.5s);
    EXPECT_FALSE(Shown("DuelInvite"));
    // One answer for two invites: the replaced one is dropped without a decline of its own.
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(Answers()[0].accepted);
    EXPECT_TRUE(player.Sees(L::T("duel.time_expired")));
}

TEST_F(Duel, AnAcceptedDuelMakesTheOpponentAnEnemyUntilItEnds) {
    server.Replace(MessageId::DuelInviteResponse);
    Push(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    // Accepts 0.2 s before the end, then runs past it: the expiry must neither add a second answer
    // nor show its text.
    RunFor(9.8s);
    player.Click("DuelAccept");
    RunFor(1s);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].accepted);
    EXPECT_FALSE(player.Sees(L::T("duel.time_expired")));

    const ModesOutlet& modes = Service<ModesOutlet>();
    // Id 0 stands for no opponent, so it must not match itself while no duel is on.
    EXPECT_FALSE(modes.IsDuelOpponent(0));
    Push(DuelCountdownMsg{.text = "3", .opponentConnId = 77});
    EXPECT_TRUE(modes.IsDuelOpponent(77));
    EXPECT_FALSE(modes.IsDuelOpponent(0));
    // A text that is a number is put into the prepare line; other text, such as the one pushed
    // below, shows as it came.
    EXPECT_EQ(player.Read("DuelCountdown"), L::T("duel.countdown_prepare", 3));
    RunFor(1.2s);
    EXPECT_TRUE(Shown("DuelCountdown")) << "a number stays 1.5 s";
    RunFor(0.5s);
    EXPECT_FALSE(Shown("DuelCountdown"));
    Push(DuelCountdownMsg{.text = "Бой!"});
    EXPECT_EQ(player.Read("DuelCountdown"), "Бой!");
    EXPECT_TRUE(modes.IsDuelOpponent(77)) << "a countdown without an id keeps the opponent";
    RunFor(1s);
    EXPECT_FALSE(Shown("DuelCountdown"));

    // Names compare ignoring case, Cyrillic too.
    Push(DuelEndedMsg{.winnerName = "пУТНИК", .loserName = "Кочевник"});
    EXPECT_FALSE(modes.IsDuelOpponent(77));
    EXPECT_TRUE(player.Sees(L::T("duel.you_won", "Кочевник")));
    EXPECT_FALSE(Service<ModesOutlet>().ConsumeRecentLocalDuelLoss());
}

TEST_F(Duel, ALossCostsNothingOnlyForADeathWithinFiveSeconds) {
    ModesOutlet& modes = Service<ModesOutlet>();
    Push(DuelCountdownMsg{.text = "1", .opponentConnId = 5});
    Push(DuelEndedMsg{.winnerName = "Кочевник", .loserName = "Путник"});
    EXPECT_TRUE(player.Sees(L::T("duel.you_lost", "Кочевник")));
    RunFor(4s);
    EXPECT_TRUE(modes.ConsumeRecentLocalDuelLoss());
    // The first call used the loss up, so one duel excuses one death.
    EXPECT_FALSE(modes.ConsumeRecentLocalDuelLoss());
    Push(DuelEndedMsg{.winnerName = "Кочевник", .loserName = "Путник"});
    RunFor(5.5s);
    EXPECT_FALSE(modes.ConsumeRecentLocalDuelLoss());
    // Both names empty clear the opponent and show and mark nothing.
    Push(DuelCountdownMsg{.text = "2", .opponentConnId = 5});
    Push(DuelEndedMsg{});
    EXPECT_FALSE(modes.IsDuelOpponent(5));
    EXPECT_FALSE(modes.ConsumeRecentLocalDuelLoss());
}

TEST_F(Duel, TheWoundedStrangerChallengesBackAndLosesTheDuel) {
    TcpGameClient::Instatnce->SendDuelInvite("Раненый");
    ASSERT_TRUE(RunUntil([this] { return Shown("DuelInvite"); }, 5s));
    // Seven Cyrillic letters take two bytes each in UTF-8, so the name fills the first 14 bytes.
    EXPECT_EQ(player.Read("DuelChallenger").substr(0, 14), std::string("Раненый"));
    player.Click("DuelAccept");
    // The id is 0 before the duel too, so without this wait the next one would pass at once.
    ASSERT_TRUE(RunUntil([] { return DuelUI::DuelOpponentConnId() != 0; }, 5s));
    ASSERT_TRUE(RunUntil([] { return DuelUI::DuelOpponentConnId() == 0; }, 30s));
    EXPECT_TRUE(player.WaitFor(L::T("duel.you_won", "Раненый")).Sees(L::T("duel.you_won", "Раненый")));
}

}  // namespace
}  // namespace cinder

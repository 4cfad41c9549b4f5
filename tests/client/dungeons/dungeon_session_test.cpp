#include <gtest/gtest.h>

#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/outlets/modes_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The dungeon session of a player in the camp, against the stand-in.
class DungeonSession : public Play {
protected:
    // The base set-up comes first, as entering the world needs its server and player. A failed
    // assertion here keeps the test body from running, so Registry can dereference the instance
    // unchecked.
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(DungeonClientRegistry::Instance);
    }
    DungeonClientRegistry& Registry() { return *DungeonClientRegistry::Instance; }
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        // The record is handled while frames run, so state read straight after Send could still be
        // the old one.
        RunFrames(2);
    }
    void Enter(int32_t session) { Push(DungeonEnterResponse{.success = true, .sessionId = session}); }
};

TEST_F(DungeonSession, AnAcceptedEntryStartsTheSessionAndRoomStatesOfOtherSessionsAreIgnored) {
    EXPECT_FALSE(Service<ModesOutlet>().IsInDungeon());
    // Drops the warnings logged so far, so that the exact comparison below sees only those of the
    // refusal.
    log.TakeWarnings();
    // A refusal leaves the session id at 0, the value for no session, and is logged by both the
    // registry and the window.
    Push(DungeonEnterResponse{.success = false, .error = "Нет попыток"});
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
    EXPECT_EQ(log.TakeWarnings(),
              (std::vector<std::string>{"[Dungeon] Вход отклонён: Нет попыток", "[DungeonUI] Нет попыток"}));

    Enter(7);
    EXPECT_EQ(Registry().CurrentSessionId(), 7);
    EXPECT_TRUE(Service<ModesOutlet>().IsInDungeon());

    // Session 8 is not the current 7, so the state is dropped and the room stays unknown.
    Push(DungeonRoomStateMsg{.sessionId = 8, .roomId = "fight", .state = DungeonRoomState::Active});
    EXPECT_FALSE(Registry().RoomState("fight"));
    Push(DungeonRoomsStateSnapshot{.sessionId = 7,
                                   .roomStates = {{.roomId = "fight", .state = DungeonRoomState::Active},
                                                  {.roomId = "", .state = DungeonRoomState::Cleared}}});
    EXPECT_EQ(Registry().RoomState("fight"), DungeonRoomState::Active);
    // Room ids are told apart by case.
    EXPECT_FALSE(Registry().RoomState("Fight"));
    Push(DungeonRoomStateMsg{.sessionId = 7, .roomId = "fight", .state = DungeonRoomState::Cleared});
    EXPECT_EQ(Registry().RoomState("fight"), DungeonRoomState::Cleared);

    // The same session again keeps what is known; another one forgets it.
    Enter(7);
    EXPECT_TRUE(Registry().RoomState("fight"));
    Push(DungeonCompletionRewardMsg{.sessionId = 7, .goldRewarded = 500, .expRewarded = 21, .timeSeconds = 125});
    ASSERT_TRUE(Registry().PendingReward());
    EXPECT_EQ(Registry().PendingReward()->goldRewarded, 500);
    // Leaving clears the session id, the unclaimed reward and the room states together.
    Push(DungeonExitMsg{.returnX = 3, .returnY = 4});
    EXPECT_EQ(Registry().CurrentSessionId(), 0);
    EXPECT_FALSE(Registry().PendingReward());
    EXPECT_FALSE(Registry().RoomState("fight"));
}

TEST_F(DungeonSession, TheDoubleRewardIsClaimedWithGrowingWaitsUntilAnswered) {
    Registry().RequestAdDoubleReward();
    RunFrames(2);
    EXPECT_TRUE(server.Received<DungeonAdDoubleRewardRequest>().empty()) << "no session, no claim";

    Enter(11);
    server.Replace(MessageId::DungeonAdDoubleRewardRequest);
    server.ForgetReceived();
    Registry().RequestAdDoubleReward();
    // The second call must join the running loop; a loop of its own would double the claims
    // counted below.
    Registry().RequestAdDoubleReward();
    RunFor(20s);
    const auto claims = server.Received(MessageId::DungeonAdDoubleRewardRequest);
    ASSERT_EQ(claims.size(), 3u) << "one loop, asking at 0, 9 and 19.5 s";
    EXPECT_NEAR((claims[1].time - claims[0].time).count(), 9, 0.2);
    // The waits are 9 s and then 10.5 s, which puts the third claim at 19.5 s, just inside the 20
    // s run.
    EXPECT_NEAR((claims[2].time - claims[0].time).count(), 19.5, 0.2);
    EXPECT_EQ(server.Received<DungeonAdDoubleRewardRequest>().back().sessionId, 11);

    // An answer while it waits for one ends the loop.
    RunFor(13s);
    Push(DungeonAdDoubleRewardResponse{.success = true, .goldBonus = 500, .expBonus = 21});
    EXPECT_FALSE(Registry().IsAdClaimRunning());
    const size_t asked = server.Received(MessageId::DungeonAdDoubleRewardRequest).size();
    // Longer than either wait measured above, so a loop still alive would have asked again.
    RunFor(30s);
    EXPECT_EQ(server.Received(MessageId::DungeonAdDoubleRewardRequest).size(), asked);
}

TEST_F(DungeonSession, TheStartAndExitRoomsAskBeforeLeavingAndOnlyYesLeaves) {
    Enter(5);
    server.ForgetReceived();
    DungeonUI::Instance->ShowExitConfirmPanel();
    EXPECT_EQ(player.Read("ConfirmationBox/Title"), L::T("dungeon.exit_title"));
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("dungeon.exit_question"));
    player.Click("ConfirmationBox/Cancel");
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    // Gives a request sent by mistake time to arrive before its absence is checked.
    RunFrames(2);
    EXPECT_TRUE(server.Received(MessageId::DungeonExitRequest).empty());

    DungeonUI::Instance->ShowExitConfirmPanel();
    player.Click("ConfirmationBox/Confirm");
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::DungeonExitRequest).size(), 1u);
}

TEST_F(DungeonSession, ALayoutWhoseSceneNeverLoadsAsksToLeave) {
    Enter(3);
    server.ForgetReceived();
    // The room's scene does not load in this test, so the layout starts a wait that can only run
    // out.
    Push(DungeonLayoutMsg{.sessionId = 3, .rooms = {{.prefabName = "Dungeons/Gen_dungeon_1_floor1_a/Start"}}});
    // The limit is 15 s: nothing is sent by 14 s, and one exit request has gone out by 16 s.
    RunFor(14s);
    EXPECT_TRUE(server.Received(MessageId::DungeonExitRequest).empty());
    RunFor(2s);
    EXPECT_EQ(server.Received(MessageId::DungeonExitRequest).size(), 1u);
    // The timeout is also logged as an error that names the 15 s.
    EXPECT_TRUE(TakeError("не загрузилась за 15 с"));
}

}  // namespace
}  // namespace cinder

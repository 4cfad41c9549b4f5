// The stand-in's fights between two players who are signed in: a search for 1x1 by both meets them with each other,
// and in the arena or a duel each one's blows on the other count until one of them falls.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/math.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/modes/pvp.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/pvp_rating.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// The scene both players are added to, and the one they must be back in after a match.
constexpr int32_t kForest = 3;
/// Seconds that an offer waits past its countdown for an answer on its way.
constexpr int32_t kAnswersWay = 2;
/// Seconds that a search for 1x1 waits for another player who is signed in before the stand-in's own opponent comes.
constexpr int32_t kWaitForAnother = 15;

/// What one player hears of his fights.
struct Heard {
    // The lists keep every message so that a test can count repeats; the optionals keep the latest
    // one, which stays readable until another replaces it.
    std::vector<PvpMatchOfferMsg> offers;
    std::optional<PvpMatchFoundMsg> found;
    std::optional<PvpScoreDeltaMsg> score;
    std::vector<PvpRespawnMsg> respawns;
    std::vector<PvpMatchEndedMsg> ended;
    std::optional<PvpQueueStatusMsg> queue;
    std::optional<DuelInviteNotify> invited;
    std::vector<DuelEndedMsg> duelEnded;
    int blowsTaken = 0;
    // Reading a connection that was never reported gives false, so a check for false means
    // something only after the same entry has been true.
    std::map<int32_t, bool> openToAttack;  ///< By connection, as the public information said last.
};

class FightsBetweenPlayers : public testing::Test {
protected:
    FightsBetweenPlayers() {
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        // The server is an optional so that it can be built here, after the pack is mounted, and
        // not with the other members.
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    standin::Peer& Player(const std::string& name) {
        standin::Peer& player = server->AddBot(name, kForest, standin::EntryOf(*server, kForest));
        // A map's entries stay where they are when others are added, so the tap below can hold
        // this reference while more players join. Two players of one name would share one entry.
        Heard& mine = heard[name];
        // Set once AddBot has returned, so what was sent during that call is not in Heard.
        player.tap = [&mine](MessageId id, PayloadView payload) {
            if (id == PvpMatchOfferMsg::kId) mine.offers.push_back(MessageCodec::Unpack<PvpMatchOfferMsg>(payload));
            if (id == PvpMatchFoundMsg::kId) mine.found = MessageCodec::Unpack<PvpMatchFoundMsg>(payload);
            if (id == PvpScoreDeltaMsg::kId) mine.score = MessageCodec::Unpack<PvpScoreDeltaMsg>(payload);
            if (id == PvpRespawnMsg::kId) mine.respawns.push_back(MessageCodec::Unpack<PvpRespawnMsg>(payload));
            if (id == PvpMatchEndedMsg::kId) mine.ended.push_back(MessageCodec::Unpack<PvpMatchEndedMsg>(payload));
            if (id == PvpQueueStatusMsg::kId) mine.queue = MessageCodec::Unpack<PvpQueueStatusMsg>(payload);
            if (id == DuelInviteNotify::kId) mine.invited = MessageCodec::Unpack<DuelInviteNotify>(payload);
            if (id == PlayerDamageMsg::kId) ++mine.blowsTaken;
            // Takes the snapshot and the delta alike, as both carry items. A message without items
            // changes nothing, and a later report on a connection overwrites the earlier one.
            const auto note = [&mine](const auto& infos) {
                for (const PlayerPublicInfoState& info : infos.items.value_or(std::vector<PlayerPublicInfoState>()))
                    mine.openToAttack[info.connectionId] = info.pvpEnabled;
            };
            if (id == PlayerPublicInfoSnapshotMsg::kId)
                note(MessageCodec::Unpack<PlayerPublicInfoSnapshotMsg>(payload));
            if (id == PlayerPublicInfoDeltaMsg::kId) note(MessageCodec::Unpack<PlayerPublicInfoDeltaMsg>(payload));
            if (id == DuelEndedMsg::kId) mine.duelEnded.push_back(MessageCodec::Unpack<DuelEndedMsg>(payload));
        };
        return player;
    }
    void Wait(int seconds) {
        // Polls after each second instead of jumping the whole way, so that deadlines falling
        // within the wait are met in their order. Wait(3) polls at 1, 2 and 3 s.
        for (int each = 0; each < seconds; ++each) {
            clock->Advance(1s);
            server->Poll();
        }
    }
    /// Blows until the other has given up `kills` points, or a thousand at most.
    void Beat(standin::Peer& striker, standin::Peer& struck, size_t respawnsBefore, size_t kills = 1) {
        Heard& theirs = heard[struck.character->name];
        // Match ends count beside respawns, so the blow that decides the match stops the loop too.
        // With respawnsBefore 0 and kills 3, it goes on until the two lists together hold three
        // entries. The limit of a thousand keeps a test from hanging when blows do not count.
        for (int blow = 0; blow < 1000 && theirs.respawns.size() + theirs.ended.size() < respawnsBefore + kills;
             ++blow) {
            server->Deliver(striker, ApplyDamageToPlayerRequestMsg{.targetClientId = struck.Id()});
        }
    }
    void Queue(standin::Peer& fox, standin::Peer& owl) {
        // Fox asks first, and the tests expect him as team 1 and side A in the match that follows.
        // The wait leaves time for the offers, but callers check for themselves that they came.
        server->Deliver(fox, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
        server->Deliver(owl, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
        Wait(3);
    }
    /// Both accept the match last offered to them.
    void BothAccept(standin::Peer& fox, standin::Peer& owl) {
        // Each accepts by the offer id that he himself was sent. Both lists must hold an offer,
        // since back() on an empty vector is undefined; taking the last one skips offers declined
        // earlier. The names are fixed, so fox and owl must have been made as these two.
        server->Deliver(fox, PvpMatchAcceptMsg{.offerId = heard["Лис"].offers.back().offerId});
        server->Deliver(owl, PvpMatchAcceptMsg{.offerId = heard["Сова"].offers.back().offerId});
    }

    // Members are built before the constructor's body runs, so the application is there when the
    // body asks for the asset library.
    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    // Declared after the clock and the folder, so it is destroyed before them and never outlives
    // the folder it was given.
    std::optional<standin::StandIn> server;
    std::map<std::string, Heard> heard;
};

TEST_F(FightsBetweenPlayers, TwoWhoSearchForOneByOneMeetEachOtherAndTheirKillsDecideTheMatch) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    ASSERT_EQ(heard["Лис"].offers.size(), 1u);
    ASSERT_EQ(heard["Сова"].offers.size(), 1u);
    EXPECT_EQ(heard["Лис"].offers[0].opponentName, "Сова") << "matched with the stand-in's own opponent";
    EXPECT_EQ(heard["Сова"].offers[0].opponentName, "Лис");
    EXPECT_EQ(heard["Лис"].offers[0].opponentConnId, owl.Id());

    server->Deliver(fox, PvpMatchAcceptMsg{.offerId = heard["Лис"].offers[0].offerId});
    EXPECT_FALSE(heard["Лис"].found) << "the match starts once both accept";
    server->Deliver(owl, PvpMatchAcceptMsg{.offerId = heard["Сова"].offers[0].offerId});
    ASSERT_TRUE(heard["Лис"].found && heard["Сова"].found);
    EXPECT_EQ(heard["Лис"].found->matchId, heard["Сова"].found->matchId);
    EXPECT_EQ(heard["Лис"].found->myTeam, 1);
    EXPECT_EQ(heard["Сова"].found->myTeam, 2);
    EXPECT_EQ(heard["Сова"].found->teamAIds, std::vector<int32_t>{fox.Id()});
    EXPECT_EQ(heard["Сова"].found->teamBIds, std::vector<int32_t>{owl.Id()});
    EXPECT_EQ(owl.character->scene, fox.character->scene);
    EXPECT_TRUE(heard["Лис"].openToAttack[owl.Id()]) << "his client may not take the rival for a target";

    // Time alone must leave the score untouched: it is still unset after 30 s, so the score read
    // below can only come from Beat.
    Wait(30);
    EXPECT_FALSE(heard["Лис"].score) << "nobody scores for a player who strikes no blow";
    Beat(owl, fox, 0);
    ASSERT_EQ(heard["Лис"].respawns.size(), 1u);
    ASSERT_TRUE(heard["Лис"].score);
    // Fox is side A, so his fall is a point in bScore and leaves aScore at 0.
    EXPECT_EQ(heard["Лис"].score->aScore, 0);
    EXPECT_EQ(heard["Лис"].score->bScore, 1);
    // Owl has not fallen yet, so her count starts at 0 and three kills end the match at 3 to 1.
    // The point she took earlier stays on the board.
    Beat(fox, owl, 0, 3);
    ASSERT_EQ(heard["Лис"].ended.size(), 1u);
    ASSERT_EQ(heard["Сова"].ended.size(), 1u);
    const PvpMatchEndedMsg& ended = heard["Сова"].ended[0];
    EXPECT_EQ(ended.winnerId, fox.Id());
    EXPECT_EQ(ended.winnerTeam, 1);
    EXPECT_EQ(ended.aScore, 3);
    EXPECT_EQ(ended.bScore, 1);
    // The way back to the forest comes some seconds after the match's end, not with it.
    Wait(5);
    EXPECT_EQ(fox.character->scene, kForest);
    EXPECT_EQ(owl.character->scene, kForest);
    EXPECT_FALSE(heard["Лис"].openToAttack[owl.Id()]) << "out of the arena he stays open to attack";
}

// Two people at two clients cannot press the search at one moment: the one who searched first waits for the other, and
// the stand-in's own opponent comes as soon as ever once nobody else is signed in.
TEST_F(FightsBetweenPlayers, ASearchWaitsForAnotherWhoIsSignedInToSearchAFewSecondsLater) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    server->Deliver(fox, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
    Wait(kWaitForAnother - 5);
    EXPECT_TRUE(heard["Лис"].offers.empty()) << "the stand-in's own opponent came before she could search";
    server->Deliver(owl, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
    // Fox has now searched for 13 s, still under the 15, so the offer can only come from owl's
    // search.
    Wait(3);
    ASSERT_EQ(heard["Лис"].offers.size(), 1u);
    ASSERT_EQ(heard["Сова"].offers.size(), 1u);
    EXPECT_EQ(heard["Лис"].offers[0].opponentName, "Сова");
    EXPECT_EQ(heard["Сова"].offers[0].opponentName, "Лис");
    Wait(5);
    EXPECT_EQ(heard["Лис"].offers.size(), 1u) << "his first search offered him a second match";

    server->Deliver(fox, PvpMatchDeclineMsg{.offerId = heard["Лис"].offers[0].offerId});
    owl.Close();
    Wait(1);
    server->Deliver(fox, PvpFindMatchRequestMsg{.mode = PvpQueueMode::Duel1v1});
    Wait(3);
    ASSERT_EQ(heard["Лис"].offers.size(), 2u);
    EXPECT_NE(heard["Лис"].offers[1].opponentName, "Сова");
}

TEST_F(FightsBetweenPlayers, EachSideStartsAtItsOwnEndOfTheArenaAndStandsThereAgainAfterAFall) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    BothAccept(fox, owl);
    ASSERT_EQ(fox.character->scene, standin::kArenaScene);
    // Taken before any blow, as the places to compare with after the fall.
    const Vec2 foxStart = fox.character->position;
    const Vec2 owlStart = owl.character->position;
    EXPECT_GT(glm::distance(foxStart, owlStart), 20.0f) << "the two stand in each other";

    Beat(owl, fox, 0);
    ASSERT_EQ(heard["Лис"].respawns.size(), 1u);
    // The message and the character on the server must agree on the place, and exactly, as the
    // start is reused and not worked out anew.
    EXPECT_EQ(Vec2(heard["Лис"].respawns[0].x, heard["Лис"].respawns[0].y), foxStart);
    EXPECT_EQ(fox.character->position, foxStart);
}

TEST_F(FightsBetweenPlayers, OneWhoDeclinesOrSurrendersEndsItForTheOther) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    ASSERT_EQ(heard["Сова"].offers.size(), 1u);
    server->Deliver(owl, PvpMatchDeclineMsg{.offerId = heard["Сова"].offers[0].offerId});
    ASSERT_TRUE(heard["Лис"].queue);
    // Fox had not accepted yet, and a decline takes him out of the queue as well, so he has to
    // search again below.
    EXPECT_EQ(heard["Лис"].queue->inQueue, 0) << "the one left was not told that the match is off";

    Queue(fox, owl);
    BothAccept(fox, owl);
    server->Deliver(owl, PvpForfeitMsg{.value = 1});
    ASSERT_EQ(heard["Лис"].ended.size(), 1u);
    EXPECT_EQ(heard["Лис"].ended[0].winnerId, fox.Id());
    // The same reason is given when a rival leaves the arena.
    EXPECT_EQ(heard["Лис"].ended[0].reason, 1);
}

TEST_F(FightsBetweenPlayers, AnAcceptGivenAsTheCountdownEndsIsHeardAndStartsTheMatch) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    ASSERT_EQ(heard["Сова"].offers.size(), 1u);
    server->Deliver(fox, PvpMatchAcceptMsg{.offerId = heard["Лис"].offers[0].offerId});
    // Her countdown began when her client took the offer in, and her answer takes its way back: it comes as the
    // countdown is over here.
    Wait(heard["Сова"].offers[0].acceptTimeoutSec);
    // Comes within the kAnswersWay seconds by which the offer outlasts its countdown; the next
    // test waits those out too and finds the offer gone.
    server->Deliver(owl, PvpMatchAcceptMsg{.offerId = heard["Сова"].offers[0].offerId});
    ASSERT_TRUE(heard["Лис"].found && heard["Сова"].found) << "the offer ran out before her answer came";
    EXPECT_EQ(heard["Лис"].found->matchId, heard["Сова"].found->matchId);
    EXPECT_EQ(heard["Лис"].offers.size(), 1u) << "he was put back into the queue";
}

TEST_F(FightsBetweenPlayers, AnOfferLeftUnansweredRunsOutAndTheOneWhoAcceptedSearchesOn) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    ASSERT_EQ(heard["Лис"].offers.size(), 1u);
    server->Deliver(fox, PvpMatchAcceptMsg{.offerId = heard["Лис"].offers[0].offerId});
    // The countdown and the extra seconds together: only after both is the offer over for certain.
    Wait(heard["Лис"].offers[0].acceptTimeoutSec + kAnswersWay);
    ASSERT_TRUE(heard["Лис"].queue && heard["Сова"].queue);
    // The accept is what tells them apart: who gave one goes on searching, who gave no answer is
    // out of the queue.
    EXPECT_EQ(heard["Лис"].queue->inQueue, 1) << "he waits on an offer that nobody answers";
    EXPECT_EQ(heard["Сова"].queue->inQueue, 0);
    Wait(kWaitForAnother + 1);
    ASSERT_EQ(heard["Лис"].offers.size(), 2u);
    EXPECT_NE(heard["Лис"].offers[1].opponentName, "Сова");
    EXPECT_EQ(heard["Сова"].offers.size(), 1u);

    // The same when the other is gone before he answers.
    server->Deliver(fox, PvpMatchDeclineMsg{.offerId = heard["Лис"].offers[1].offerId});
    Queue(fox, owl);
    // By now fox has had three offers, so the last one is meant and not one already run out or
    // declined.
    server->Deliver(fox, PvpMatchAcceptMsg{.offerId = heard["Лис"].offers.back().offerId});
    owl.Close();
    Wait(heard["Лис"].offers.back().acceptTimeoutSec + kAnswersWay);
    EXPECT_EQ(heard["Лис"].queue->inQueue, 1);
}

TEST_F(FightsBetweenPlayers, ARivalWhoLeavesTheArenaLosesTheMatchToTheOneLeft) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    Queue(fox, owl);
    BothAccept(fox, owl);
    ASSERT_TRUE(heard["Лис"].found);
    ASSERT_EQ(fox.character->scene, standin::kArenaScene);
    // Entering the arena is a change of scene too, and must not be taken for leaving the match.
    EXPECT_TRUE(heard["Лис"].ended.empty()) << "going into the arena gave the match up";
    owl.Close();
    Wait(1);
    ASSERT_EQ(heard["Лис"].ended.size(), 1u) << "the match went on without the rival";
    EXPECT_EQ(heard["Лис"].ended[0].winnerId, fox.Id());
    // Compared with the team fox was told at the start, so the check holds whichever side he was
    // given.
    EXPECT_EQ(heard["Лис"].ended[0].winnerTeam, heard["Лис"].found->myTeam);
    EXPECT_EQ(heard["Лис"].ended[0].reason, 1);
    Wait(5);
    EXPECT_EQ(fox.character->scene, kForest);
}

TEST_F(FightsBetweenPlayers, ADuelsBlowsCountAfterTheCountdownAndTheOneWhoFallsLoses) {
    standin::Peer& fox = Player("Лис");
    standin::Peer& owl = Player("Сова");
    server->Deliver(fox, DuelInviteRequest{.targetName = "Сова"});
    ASSERT_TRUE(heard["Сова"].invited);
    server->Deliver(owl, DuelInviteResponse{.accepted = true});
    // Sent with no time passed since the accept, so the countdown is still running and the blow
    // must not reach owl.
    server->Deliver(fox, ApplyDamageToPlayerRequestMsg{.targetClientId = owl.Id()});
    EXPECT_EQ(heard["Сова"].blowsTaken, 0) << "a blow before the countdown's end counted";

    Wait(4);
    // Beat cannot serve here, as it counts respawns and match ends, while a duel ends with
    // DuelEndedMsg. No time passes in the loop, so it is a blow that ends the duel and not its
    // time limit.
    for (int blow = 0; blow < 1000 && heard["Сова"].duelEnded.empty(); ++blow) {
        server->Deliver(fox, ApplyDamageToPlayerRequestMsg{.targetClientId = owl.Id()});
    }
    ASSERT_EQ(heard["Сова"].duelEnded.size(), 1u);
    ASSERT_EQ(heard["Лис"].duelEnded.size(), 1u);
    EXPECT_EQ(heard["Лис"].duelEnded[0].winnerName, "Лис");
    EXPECT_EQ(heard["Лис"].duelEnded[0].loserName, "Сова");
    // Runs past the minute a duel may last: once won, it must not end a second time.
    Wait(60);
    EXPECT_EQ(heard["Лис"].duelEnded.size(), 1u) << "the minute's end came on top of the win";
}

}  // namespace
}  // namespace cinder

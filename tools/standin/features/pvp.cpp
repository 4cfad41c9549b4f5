// Ranked matches: a search finds its players two seconds after it starts and offers the match; once accepted, the
// player goes to the arena, to his side's start, where his side scores every few seconds until it wins, unless he
// surrenders first. Then he returns to where he was. Two players who are signed in and search for 1x1 at once meet each
// other instead: while another player is signed in, a search for 1x1 waits for him to search too, as long as a person
// takes to turn to the other window, before the stand-in's own opponent comes. Each is offered the other, and once both
// accept they fight in the arena, where a player whose health runs out gives his opponent the point and stands again at
// his side's start, whole, until one of them has the kills to win, surrenders or leaves the arena, his connection's end
// among it. An offer runs out a little after its countdown, as an answer given at its last moment takes its way here:
// whoever accepted it searches on, and whoever let it run out does not. Each character's rating, wins and losses are
// kept over a restart.

#include "shared/protocol/messages/modes/pvp.h"

#include <algorithm>
#include <string>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/pvp_rating.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

/// The arena's entry, in the middle of its yard: the stand-in keeps no grid of the arena, nor reads its entry.
constexpr Vec2 kArenaEntry{23500, 0};
/// From there to each side's start: sixteen cells along the road that crosses the yard, which runs along the first axis
/// of its grid, whose cells are one wide, turned by an eighth of a turn and halved in height on the screen. Side A
/// starts at the one end and side B at the other, each behind its barrels.
constexpr Vec2 kEntryToSideB{11.314f, 5.657f};
constexpr Seconds kSearchTime = 2s;
/// How long a search for 1x1 waits for another player who is signed in to search too.
constexpr Seconds kSearchForAnother = 15s;
constexpr Seconds kGoalEvery = 6s;
constexpr Seconds kResultTime = 4s;
constexpr int32_t kAcceptSeconds = 10;
/// How long an offer waits past its countdown for the answer: the player's countdown starts as late as his client takes
/// the offer in, a frame or two after it left here, and an answer that he gives at its last moment takes as long to
/// come back. The client itself declines an offer left unanswered as its countdown ends.
constexpr Seconds kAnswerOnItsWay = 2s;
constexpr int32_t kKillsToWin = 3;
constexpr int32_t kRatingStep = 25;
constexpr std::string_view kOpponent = "Кочевник";
constexpr std::string_view kOpponentEn = "Nomad";

/// Where the side starts in the arena, and where one of it who fell stands again.
Vec2 ArenaStart(uint8_t team) {
    return team == 2 ? kArenaEntry + kEntryToSideB : kArenaEntry - kEntryToSideB;
}

/// The made-up opponent's name, in the language of the player who meets him.
std::string OpponentFor(Peer& player) {
    return std::string(InLanguageOf(*player.character, kOpponent, kOpponentEn));
}

/// The search, the offer or the match of one connection.
struct PvpMatch {
    enum class Stage { None, Queued, Offered, Accepted, Playing, Over };
    Stage stage = Stage::None;
    PvpQueueMode mode = PvpQueueMode::Duel1v1;
    int32_t offerId = 0;
    int32_t matchId = 0;
    int32_t score = 0;
    int32_t rival = 0;  ///< The player met in 1x1; 0 against the stand-in's own opponent.
    uint8_t team = 1;   ///< Side A searched first.
    int32_t returnScene = 0;
    Vec2 returnAt{};
};

struct PvpCounters {
    int32_t lastOffer = 0;
    int32_t lastMatch = 0;
};

int32_t RequiredFor(PvpQueueMode mode) {
    return mode == PvpQueueMode::Team3v3 ? 6 : 2;
}

uint8_t TeamSizeOf(PvpQueueMode mode) {
    return mode == PvpQueueMode::Team3v3 ? 3 : mode == PvpQueueMode::GroupVsGroup ? 2 : 1;
}

void SendQueue(Peer& player, bool queued, int32_t found) {
    const PvpMatch& match = player.State<PvpMatch>();
    player.Send(PvpQueueStatusMsg{.inQueue = static_cast<uint8_t>(queued ? 1 : 0),
                                  .found = static_cast<uint8_t>(found),
                                  .mode = match.mode,
                                  .requiredPlayers = static_cast<uint8_t>(RequiredFor(match.mode)),
                                  .teamSize = TeamSizeOf(match.mode)});
}

/// Another player who is signed in and still searches for 1x1, met by no one yet.
Peer* WaitingRival(StandIn& server, Peer& player) {
    for (Peer* other : server.Players()) {
        const PvpMatch& theirs = other->State<PvpMatch>();
        if (other != &player && other->Hears() && theirs.stage == PvpMatch::Stage::Queued &&
            theirs.mode == PvpQueueMode::Duel1v1 && theirs.rival == 0) {
            return other;
        }
    }
    return nullptr;
}

/// Whether another player who is signed in could still search and meet him.
bool AnotherIsSignedIn(StandIn& server, const Peer& player) {
    return std::ranges::any_of(server.Players(),
                               [&player](const Peer* other) { return other != &player && other->Hears(); });
}

void Requeue(StandIn& server, Peer& player);

void Offer(StandIn& server, Peer& queued) {
    PvpMatch& waiting = queued.State<PvpMatch>();
    Peer* rival = waiting.rival != 0 ? server.FindPlayer(waiting.rival) : nullptr;
    SendQueue(queued, true, RequiredFor(waiting.mode));
    waiting.stage = PvpMatch::Stage::Offered;
    waiting.offerId = ++server.State<PvpCounters>().lastOffer;
    queued.Send(PvpMatchOfferMsg{.offerId = waiting.offerId,
                                 .opponentConnId = rival ? rival->Id() : 0,
                                 .mode = waiting.mode,
                                 .teamSize = TeamSizeOf(waiting.mode),
                                 .acceptTimeoutSec = kAcceptSeconds,
                                 .killsToWin = kKillsToWin,
                                 .arenaSceneId = kArenaScene,
                                 .opponentName = rival ? rival->character->name : OpponentFor(queued)});
    // An offer runs out once its countdown is over and an answer given at its end has had time to come: one who let it
    // does not search any more, and one who accepted it searches on.
    const int32_t id = queued.Id();
    const int32_t offerId = waiting.offerId;
    server.After(Seconds(kAcceptSeconds) + kAnswerOnItsWay, [&server, id, offerId] {
        Peer* player = server.FindPlayer(id);
        if (!player || player->State<PvpMatch>().offerId != offerId) return;
        PvpMatch& match = player->State<PvpMatch>();
        if (match.stage == PvpMatch::Stage::Accepted) return Requeue(server, *player);
        if (match.stage != PvpMatch::Stage::Offered) return;
        match.stage = PvpMatch::Stage::None;
        match.rival = 0;
        SendQueue(*player, false, 0);
    });
}

/// The search of one who is queued: another who searches for 1x1 meets him, or else the stand-in's own opponent does.
void Search(StandIn& server, Peer& player) {
    PvpMatch& match = player.State<PvpMatch>();
    SendQueue(player, true, 1);
    if (match.mode == PvpQueueMode::Duel1v1 && player.Hears()) {
        if (Peer* rival = WaitingRival(server, player)) {
            rival->State<PvpMatch>().rival = player.Id();
            rival->State<PvpMatch>().team = 1;
            match.rival = rival->Id();
            match.team = 2;
            // Both hear the offer together, once the one who came second has searched as long as anyone does.
            const int32_t first = rival->Id();
            const int32_t second = player.Id();
            server.After(kSearchTime, [&server, first, second] {
                Peer* a = server.FindPlayer(first);
                Peer* b = server.FindPlayer(second);
                const auto metBy = [](Peer* one, int32_t other) {
                    return one && one->State<PvpMatch>().rival == other &&
                           one->State<PvpMatch>().stage == PvpMatch::Stage::Queued;
                };
                if (metBy(a, second) && metBy(b, first)) {
                    Offer(server, *a);
                    return Offer(server, *b);
                }
                // One of the two is gone: the other searches on.
                if (metBy(a, second) && !b) Requeue(server, *a);
                if (metBy(b, first) && !a) Requeue(server, *b);
            });
            return;
        }
    }
    const int32_t id = player.Id();
    const bool waitForAnother =
        match.mode == PvpQueueMode::Duel1v1 && player.Hears() && AnotherIsSignedIn(server, player);
    server.After(waitForAnother ? kSearchForAnother : kSearchTime, [&server, id] {
        Peer* queued = server.FindPlayer(id);
        if (!queued) return;
        const PvpMatch& waiting = queued->State<PvpMatch>();
        // One whom another player met waits for the offer of the two.
        if (waiting.stage != PvpMatch::Stage::Queued || waiting.rival != 0) return;
        Offer(server, *queued);
    });
}

/// Back in the queue, as the client hears it with an offer still open, for one whose match did not start for want of
/// the other: he searches afresh.
void Requeue(StandIn& server, Peer& player) {
    PvpMatch& match = player.State<PvpMatch>();
    match = PvpMatch{.stage = PvpMatch::Stage::Queued, .mode = match.mode};
    Search(server, player);
}

void Find(StandIn& server, Peer& player, const PvpFindMatchRequestMsg& request) {
    PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::None && match.stage != PvpMatch::Stage::Over) return;
    match = PvpMatch{.stage = PvpMatch::Stage::Queued, .mode = request.mode};
    Search(server, player);
}

bool Waiting(const PvpMatch& match) {
    return match.stage == PvpMatch::Stage::Queued || match.stage == PvpMatch::Stage::Offered ||
           match.stage == PvpMatch::Stage::Accepted;
}

/// The search ends, and with it the rival's, who met him: the match of the two is off. A rival who had accepted it
/// searches on.
void Cancel(StandIn& server, Peer& player) {
    PvpMatch& match = player.State<PvpMatch>();
    if (!Waiting(match)) return;
    match.stage = PvpMatch::Stage::None;
    SendQueue(player, false, 0);
    Peer* rival = match.rival != 0 ? server.FindPlayer(match.rival) : nullptr;
    match.rival = 0;
    if (!rival || rival->State<PvpMatch>().rival != player.Id()) return;
    if (rival->State<PvpMatch>().stage == PvpMatch::Stage::Accepted) return Requeue(server, *rival);
    Cancel(server, *rival);
}

void Decline(StandIn& server, Peer& player, const PvpMatchDeclineMsg& decline) {
    if (player.State<PvpMatch>().offerId == decline.offerId) Cancel(server, player);
}

void Finish(StandIn& server, Peer& player, bool won, uint8_t reason) {
    PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::Playing) return;
    match.stage = PvpMatch::Stage::Over;
    PvpRecord& record = player.character->State<PvpRecord>();
    record.rating += won ? kRatingStep : -kRatingStep;
    ++(won ? record.wins : record.losses);
    server.SaveSoon();
    player.Send(PvpMatchEndedMsg{.matchId = match.matchId,
                                 .winnerId = won ? player.Id() : 0,
                                 .winnerTeam = static_cast<uint8_t>(won ? 1 : 2),
                                 .reason = reason,
                                 .aId = player.Id(),
                                 .aScore = match.score,
                                 .bScore = won ? match.score - 1 : kKillsToWin});
    const int32_t id = player.Id();
    const int32_t matchId = match.matchId;
    server.After(kResultTime, [&server, id, matchId] {
        Peer* back = server.FindPlayer(id);
        if (!back || back->State<PvpMatch>().matchId != matchId || back->character->scene != kArenaScene) return;
        server.MoveTo(*back, back->State<PvpMatch>().returnScene, back->State<PvpMatch>().returnAt);
    });
}

/// The end of a match between two players, the same for both.
void FinishPair(StandIn& server, Peer& winner, Peer& loser, uint8_t reason) {
    PvpMatch& won = winner.State<PvpMatch>();
    PvpMatch& lost = loser.State<PvpMatch>();
    const PvpMatch& a = won.team == 1 ? won : lost;
    const PvpMatch& b = won.team == 1 ? lost : won;
    const PvpMatchEndedMsg ended{.matchId = won.matchId,
                                 .winnerId = winner.Id(),
                                 .winnerTeam = won.team,
                                 .reason = reason,
                                 .aId = won.team == 1 ? winner.Id() : loser.Id(),
                                 .aScore = a.score,
                                 .bId = won.team == 1 ? loser.Id() : winner.Id(),
                                 .bScore = b.score};
    for (Peer* player : {&winner, &loser}) {
        PvpMatch& match = player->State<PvpMatch>();
        match.stage = PvpMatch::Stage::Over;
        PvpRecord& record = player->character->State<PvpRecord>();
        const bool victory = player == &winner;
        record.rating += victory ? kRatingStep : -kRatingStep;
        ++(victory ? record.wins : record.losses);
        player->Send(ended);
        const int32_t id = player->Id();
        const int32_t matchId = match.matchId;
        server.After(kResultTime, [&server, id, matchId] {
            Peer* back = server.FindPlayer(id);
            if (!back || back->State<PvpMatch>().matchId != matchId || back->character->scene != kArenaScene) return;
            server.MoveTo(*back, back->State<PvpMatch>().returnScene, back->State<PvpMatch>().returnAt);
        });
    }
    server.SaveSoon();
}

/// The two players of a match, when `player` fights one.
Peer* RivalInMatch(StandIn& server, Peer& player) {
    const PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::Playing || match.rival == 0) return nullptr;
    Peer* rival = server.FindPlayer(match.rival);
    if (!rival || rival->State<PvpMatch>().matchId != match.matchId ||
        rival->State<PvpMatch>().stage != PvpMatch::Stage::Playing) {
        return nullptr;
    }
    return rival;
}

/// A blow on the rival; the one whose health runs out gives the point and stands at his side's start again, whole.
void Strike(StandIn& server, Peer& player, const ApplyDamageToPlayerRequestMsg& request) {
    Peer* rival = RivalInMatch(server, player);
    if (!rival || rival->Id() != request.targetClientId) return;
    const int32_t damage = BlowOf(server, player);
    if (damage <= 0 || HurtInFight(server, *rival, player.character->name, damage) > 0) return;
    PvpMatch& mine = player.State<PvpMatch>();
    ++mine.score;
    const PvpMatch& theirs = rival->State<PvpMatch>();
    const bool mineIsA = mine.team == 1;
    const PvpScoreDeltaMsg delta{.matchId = mine.matchId,
                                 .aId = mineIsA ? player.Id() : rival->Id(),
                                 .aScore = mineIsA ? mine.score : theirs.score,
                                 .bId = mineIsA ? rival->Id() : player.Id(),
                                 .bScore = mineIsA ? theirs.score : mine.score};
    player.Send(delta);
    rival->Send(delta);
    MakeWhole(server, *rival);
    if (mine.score >= kKillsToWin) return FinishPair(server, player, *rival, 0);
    const Vec2 start = ArenaStart(theirs.team);
    rival->character->position = start;
    // His client leaves the respawn's place to the server: both see him there as he moves.
    AnnounceParty(server, *rival);
    rival->Send(PvpRespawnMsg{.matchId = mine.matchId, .x = start.x, .y = start.y});
}

void Surrender(StandIn& server, Peer& player) {
    if (Peer* rival = RivalInMatch(server, player)) return FinishPair(server, *rival, player, 1);
    Finish(server, player, false, 1);
}

/// One who leaves the arena during his match, by his connection's end or otherwise, gives it up: his rival wins, for
/// the reason of a surrender or a leave.
void LeaveArena(StandIn& server, Peer& player) {
    if (player.character->scene == kArenaScene && player.State<PvpMatch>().stage == PvpMatch::Stage::Playing)
        Surrender(server, player);
}

/// Both accepted: the two go to the arena, side A and side B. Each is on his way there as he hears of the match, as a
/// client that hears of it elsewhere takes itself there.
void StartPair(StandIn& server, Peer& a, Peer& b) {
    const int32_t matchId = ++server.State<PvpCounters>().lastMatch;
    for (Peer* player : {&a, &b}) {
        PvpMatch& match = player->State<PvpMatch>();
        match.matchId = matchId;
        match.score = 0;
        match.returnScene = player->character->scene;
        match.returnAt = player->character->position;
    }
    // Playing once in the arena, as leaving it is what gives a match up.
    for (Peer* player : {&a, &b}) {
        Peer& other = player == &a ? b : a;
        PvpMatch& match = player->State<PvpMatch>();
        MakeWhole(server, *player);
        server.MoveTo(*player, kArenaScene, ArenaStart(match.team));
        player->Send(PvpMatchFoundMsg{.matchId = matchId,
                                      .opponentConnId = other.Id(),
                                      .mode = match.mode,
                                      .myTeam = match.team,
                                      .teamSize = 1,
                                      .killsToWin = kKillsToWin,
                                      .arenaSceneId = kArenaScene,
                                      .myName = player->character->name,
                                      .opponentName = other.character->name,
                                      .aName = a.character->name,
                                      .bName = b.character->name,
                                      .teamAIds = {a.Id()},
                                      .teamBIds = {b.Id()}});
        match.stage = PvpMatch::Stage::Playing;
    }
}

void ScoreLater(StandIn& server, int32_t id, int32_t matchId) {
    server.After(kGoalEvery, [&server, id, matchId] {
        Peer* player = server.FindPlayer(id);
        if (!player) return;
        PvpMatch& match = player->State<PvpMatch>();
        if (match.stage != PvpMatch::Stage::Playing || match.matchId != matchId) return;
        ++match.score;
        player->Send(PvpScoreDeltaMsg{.matchId = matchId, .aId = id, .aScore = match.score, .bScore = match.score - 1});
        if (match.score >= kKillsToWin) return Finish(server, *player, true, 0);
        ScoreLater(server, id, matchId);
    });
}

void Accept(StandIn& server, Peer& player, const PvpMatchAcceptMsg& accept) {
    PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::Offered || match.offerId != accept.offerId) return;
    if (match.rival != 0) {
        Peer* rival = server.FindPlayer(match.rival);
        if (!rival || rival->State<PvpMatch>().rival != player.Id()) return Requeue(server, player);
        match.stage = PvpMatch::Stage::Accepted;
        if (rival->State<PvpMatch>().stage != PvpMatch::Stage::Accepted) return;
        return match.team == 1 ? StartPair(server, player, *rival) : StartPair(server, *rival, player);
    }
    match.matchId = ++server.State<PvpCounters>().lastMatch;
    match.score = 0;
    match.returnScene = player.character->scene;
    match.returnAt = player.character->position;
    server.MoveTo(player, kArenaScene, ArenaStart(1));
    player.Send(PvpMatchFoundMsg{.matchId = match.matchId,
                                 .mode = match.mode,
                                 .myTeam = 1,
                                 .teamSize = TeamSizeOf(match.mode),
                                 .killsToWin = kKillsToWin,
                                 .arenaSceneId = kArenaScene,
                                 .myName = player.character->name,
                                 .opponentName = OpponentFor(player),
                                 .aName = player.character->name,
                                 .bName = OpponentFor(player),
                                 .teamAIds = {player.Id()}});
    player.State<PvpMatch>().stage = PvpMatch::Stage::Playing;
    ScoreLater(server, player.Id(), player.State<PvpMatch>().matchId);
}

}  // namespace

void InstallPvp(StandIn& server) {
    server.On<PvpFindMatchRequestMsg>([&server](Peer& player, const auto& request) { Find(server, player, request); });
    server.On(MessageId::PvpCancelFindMatchRequest, [&server](Peer& player) { Cancel(server, player); });
    server.On<PvpMatchDeclineMsg>([&server](Peer& player, const auto& decline) { Decline(server, player, decline); });
    server.On<PvpMatchAcceptMsg>([&server](Peer& player, const auto& accept) { Accept(server, player, accept); });
    server.On<PvpForfeitMsg>([&server](Peer& player, const PvpForfeitMsg&) { Surrender(server, player); });
    server.On<ApplyDamageToPlayerRequestMsg>(
        [&server](Peer& player, const auto& request) { Strike(server, player, request); });
    server.OnSceneLeft.Subscribe([&server](const Ref<Peer>& player) { LeaveArena(server, *player); });
}

}  // namespace cinder::standin

// Ranked matches: a search finds its players two seconds after it starts and offers the match; once accepted, the
// player goes to the arena, where his side scores every few seconds until it wins, unless he surrenders first. Then
// he returns to where he was. Each character's rating, wins and losses are kept over a restart.

#include "shared/protocol/messages/modes/pvp.h"

#include <string>

#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/pvp_rating.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kArenaScene = 18;
/// The arena's entry, in the world.
constexpr Vec2 kArenaEntry{23500, 0};
constexpr Seconds kSearchTime = 2s;
constexpr Seconds kGoalEvery = 6s;
constexpr Seconds kResultTime = 4s;
constexpr int32_t kAcceptSeconds = 10;
constexpr int32_t kKillsToWin = 3;
constexpr int32_t kRatingStep = 25;
constexpr std::string_view kOpponent = "Кочевник";
constexpr std::string_view kOpponentEn = "Nomad";

/// The made-up opponent's name, in the language of the player who meets him.
std::string OpponentFor(Peer& player) {
    return std::string(InLanguageOf(*player.character, kOpponent, kOpponentEn));
}

/// The search, the offer or the match of one connection.
struct PvpMatch {
    enum class Stage { None, Queued, Offered, Playing, Over };
    Stage stage = Stage::None;
    PvpQueueMode mode = PvpQueueMode::Duel1v1;
    int32_t offerId = 0;
    int32_t matchId = 0;
    int32_t score = 0;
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

void Find(StandIn& server, Peer& player, const PvpFindMatchRequestMsg& request) {
    PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::None && match.stage != PvpMatch::Stage::Over) return;
    match = PvpMatch{.stage = PvpMatch::Stage::Queued, .mode = request.mode};
    SendQueue(player, true, 1);
    const int32_t id = player.Id();
    server.After(kSearchTime, [&server, id] {
        Peer* queued = server.FindPlayer(id);
        if (!queued) return;
        PvpMatch& waiting = queued->State<PvpMatch>();
        if (waiting.stage != PvpMatch::Stage::Queued) return;
        SendQueue(*queued, true, RequiredFor(waiting.mode));
        waiting.stage = PvpMatch::Stage::Offered;
        waiting.offerId = ++server.State<PvpCounters>().lastOffer;
        queued->Send(PvpMatchOfferMsg{.offerId = waiting.offerId,
                                      .mode = waiting.mode,
                                      .teamSize = TeamSizeOf(waiting.mode),
                                      .acceptTimeoutSec = kAcceptSeconds,
                                      .killsToWin = kKillsToWin,
                                      .arenaSceneId = kArenaScene,
                                      .opponentName = OpponentFor(*queued)});
    });
}

void Cancel(Peer& player) {
    PvpMatch& match = player.State<PvpMatch>();
    if (match.stage != PvpMatch::Stage::Queued && match.stage != PvpMatch::Stage::Offered) return;
    match.stage = PvpMatch::Stage::None;
    SendQueue(player, false, 0);
}

void Decline(Peer& player, const PvpMatchDeclineMsg& decline) {
    if (player.State<PvpMatch>().offerId == decline.offerId) Cancel(player);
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
    match.stage = PvpMatch::Stage::Playing;
    match.matchId = ++server.State<PvpCounters>().lastMatch;
    match.score = 0;
    match.returnScene = player.character->scene;
    match.returnAt = player.character->position;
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
    server.MoveTo(player, kArenaScene, kArenaEntry);
    ScoreLater(server, player.Id(), match.matchId);
}

}  // namespace

void InstallPvp(StandIn& server) {
    server.On<PvpFindMatchRequestMsg>([&server](Peer& player, const auto& request) { Find(server, player, request); });
    server.On(MessageId::PvpCancelFindMatchRequest, [](Peer& player) { Cancel(player); });
    server.On<PvpMatchDeclineMsg>([](Peer& player, const auto& decline) { Decline(player, decline); });
    server.On<PvpMatchAcceptMsg>([&server](Peer& player, const auto& accept) { Accept(server, player, accept); });
    server.On<PvpForfeitMsg>([&server](Peer& player, const PvpForfeitMsg&) { Finish(server, player, false, 1); });
}

}  // namespace cinder::standin

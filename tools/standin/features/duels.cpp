// Duels: an invitation goes to the player it names. One of the stand-in's own people, challenged, challenges back;
// accepted, the duel counts down from 3 and ends 20 s later with the player's win. Between two players it counts
// down for both; then each one's blows on the other take his health, and the first whose health runs out loses, gets it
// all back and both hear the winner. A duel in which neither falls ends after a minute without a winner.

#include <string>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/modes/duel.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

using namespace std::chrono_literals;

constexpr Seconds kBotAnswer = 1s;
constexpr Seconds kBotDuel = 20s;
constexpr Seconds kPlayersDuel = 60s;
constexpr int32_t kBotPower = 40;
constexpr int32_t kCountFrom = 3;

/// The invitation that a player has to answer, and the duel that he fights.
struct DuelOf {
    int32_t challenger = 0;  ///< The connection that challenged him; 0 for none.
    std::string challengerName;
    int32_t opponent = 0;
    int32_t round = 0;
    bool fighting = false;  ///< The countdown is over.
};

void CountDown(StandIn& server, int32_t id, int32_t opponent, int32_t round) {
    for (int32_t left = kCountFrom; left >= 0; --left) {
        server.After(Seconds(kCountFrom - left), [&server, id, opponent, round, left] {
            Peer* player = server.FindPlayer(id);
            if (!player || player->State<DuelOf>().round != round) return;
            if (left == 0) player->State<DuelOf>().fighting = true;
            player->Send(
                DuelCountdownMsg{.text = left > 0 ? std::to_string(left) : "В бой!", .opponentConnId = opponent});
        });
    }
}

void End(StandIn& server, int32_t id, int32_t round, DuelEndedMsg ended) {
    Peer* player = server.FindPlayer(id);
    if (!player || player->State<DuelOf>().round != round || player->State<DuelOf>().opponent == 0) return;
    player->State<DuelOf>().opponent = 0;
    player->State<DuelOf>().fighting = false;
    player->Send(ended);
}

void Start(StandIn& server, Peer& player, Peer& opponent, bool againstBot) {
    DuelOf& duel = player.State<DuelOf>();
    duel.opponent = opponent.Id();
    duel.fighting = false;
    const int32_t round = ++duel.round;
    CountDown(server, player.Id(), opponent.Id(), round);
    const int32_t id = player.Id();
    if (againstBot) {
        DuelEndedMsg ended{.winnerName = player.character->name, .loserName = NameAs(player, opponent)};
        server.After(kBotDuel, [&server, id, round, ended] { End(server, id, round, ended); });
        return;
    }
    server.After(kPlayersDuel, [&server, id, round] { End(server, id, round, {}); });
}

void Invite(StandIn& server, Peer& player, const DuelInviteRequest& request) {
    Peer* target = FindByEitherName(server, request.targetName);
    if (!target || target == &player) return;
    if (target->Hears()) {
        target->State<DuelOf>().challenger = player.Id();
        target->State<DuelOf>().challengerName = player.character->name;
        target->Send(
            DuelInviteNotify{.challengerName = player.character->name, .challengerPower = request.challengerPower});
        return;
    }
    const int32_t id = player.Id();
    const int32_t bot = target->Id();
    server.After(kBotAnswer, [&server, id, bot] {
        Peer* challenged = server.FindPlayer(id);
        Peer* stranger = server.FindPlayer(bot);
        if (!challenged || !stranger) return;
        challenged->State<DuelOf>().challenger = bot;
        challenged->State<DuelOf>().challengerName = stranger->character->name;
        challenged->Send(
            DuelInviteNotify{.challengerName = NameAs(*challenged, *stranger), .challengerPower = kBotPower});
    });
}

void Answer(StandIn& server, Peer& player, const DuelInviteResponse& response) {
    DuelOf& duel = player.State<DuelOf>();
    const int32_t challengerId = std::exchange(duel.challenger, 0);
    Peer* challenger = challengerId != 0 ? server.FindPlayer(challengerId) : nullptr;
    if (!challenger) return;
    if (!response.accepted) {
        if (challenger->Hears()) challenger->Tell(player.character->name + " отказался от дуэли");
        return;
    }
    Start(server, player, *challenger, !challenger->Hears());
    if (challenger->Hears()) Start(server, *challenger, player, false);
}

/// A blow of one duellist's on the other, once both have counted down; the one who has no health left loses.
void Strike(StandIn& server, Peer& player, const ApplyDamageToPlayerRequestMsg& request) {
    const DuelOf& mine = player.State<DuelOf>();
    Peer* opponent = server.FindPlayer(request.targetClientId);
    if (!opponent || opponent == &player || !opponent->Hears() || mine.opponent != opponent->Id()) return;
    const DuelOf& theirs = opponent->State<DuelOf>();
    if (!mine.fighting || !theirs.fighting || theirs.opponent != player.Id()) return;
    const int32_t damage = BlowOf(server, player);
    if (damage <= 0 || HurtInFight(server, *opponent, player.character->name, damage) > 0) return;
    MakeWhole(server, *opponent);
    const DuelEndedMsg ended{.winnerName = player.character->name, .loserName = opponent->character->name};
    End(server, player.Id(), mine.round, ended);
    End(server, opponent->Id(), theirs.round, ended);
}

}  // namespace

void InstallDuels(StandIn& server) {
    server.On<DuelInviteRequest>([&server](Peer& player, const auto& request) { Invite(server, player, request); });
    server.On<DuelInviteResponse>([&server](Peer& player, const auto& response) { Answer(server, player, response); });
    server.On<ApplyDamageToPlayerRequestMsg>(
        [&server](Peer& player, const auto& request) { Strike(server, player, request); });
}

}  // namespace cinder::standin

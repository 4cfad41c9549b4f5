// Duels: an invitation goes to the player it names. One of the stand-in's own people, challenged, challenges back;
// accepted, the duel counts down from 3 and ends 20 s later with the player's win. Between two players it counts
// down for both and ends after a minute without a winner, as the stand-in keeps no score of their blows.

#include <string>

#include "shared/protocol/messages/modes/duel.h"
#include "tools/standin/features/made_up_names.h"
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
};

void CountDown(StandIn& server, int32_t id, int32_t opponent, int32_t round) {
    for (int32_t left = kCountFrom; left >= 0; --left) {
        server.After(Seconds(kCountFrom - left), [&server, id, opponent, round, left] {
            Peer* player = server.FindPlayer(id);
            if (!player || player->State<DuelOf>().round != round) return;
            player->Send(
                DuelCountdownMsg{.text = left > 0 ? std::to_string(left) : "В бой!", .opponentConnId = opponent});
        });
    }
}

void End(StandIn& server, int32_t id, int32_t round, DuelEndedMsg ended) {
    Peer* player = server.FindPlayer(id);
    if (!player || player->State<DuelOf>().round != round || player->State<DuelOf>().opponent == 0) return;
    player->State<DuelOf>().opponent = 0;
    player->Send(ended);
}

void Start(StandIn& server, Peer& player, Peer& opponent, bool againstBot) {
    DuelOf& duel = player.State<DuelOf>();
    duel.opponent = opponent.Id();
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
    if (!target->IsBot()) {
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
        if (!challenger->IsBot()) challenger->Tell(player.character->name + " отказался от дуэли");
        return;
    }
    Start(server, player, *challenger, challenger->IsBot());
    if (!challenger->IsBot()) Start(server, *challenger, player, false);
}

}  // namespace

void InstallDuels(StandIn& server) {
    server.On<DuelInviteRequest>([&server](Peer& player, const auto& request) { Invite(server, player, request); });
    server.On<DuelInviteResponse>([&server](Peer& player, const auto& response) { Answer(server, player, response); });
}

}  // namespace cinder::standin

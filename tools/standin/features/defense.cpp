// The defense mode: matches on floors 1 to 17, alone, with the group, at home or through the queue. No creatures are
// set down: a wave's enemies fall one every 2 s, or at once when the player skips the wait between waves, and each
// fallen one counts as 35 damage dealt. A match begins 10 s after its start, its waves follow each other 8 s apart,
// and the last wave of a floor (floor 17 has none) ends it with a reward of 12 a wave on each floor, the next floor
// unlocked, and the technical end that the server sends after a real one. In a group the player is knocked out for
// 8 s at the start of the second wave and watches a team mate. The queue finds a team of three in 4 s and starts 2 s
// after the player accepts. Three tickets a day, the day being that of UTC+3; the floors, the tickets and the reward
// that an advert may still double are kept over a restart, a running match is not.

#include "tools/standin/features/defense.h"

#include <algorithm>
#include <chrono>

#include "base/date_time.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/profile.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kDailyTickets = 3;
constexpr int32_t kHighestFloor = 17;
constexpr int32_t kEndlessFloor = 17;
constexpr float kStartCountdown = 10;
constexpr float kSecondsBetweenWaves = 8;
constexpr int32_t kSecondsPerEnemy = 2;
constexpr int32_t kDamagePerEnemy = 35;
constexpr int32_t kRewardPerWaveAndFloor = 12;
constexpr int32_t kQueueTeam = 3;
constexpr int32_t kKnockOutSeconds = 8;
constexpr int32_t kObjectiveHealth = 1000;
constexpr uint8_t kReasonCleared = 0;
constexpr uint8_t kReasonForfeit = 1;
constexpr uint8_t kReasonTechnical = 2;

struct Match {
    bool running = false;
    int32_t id = 0;
    int32_t floor = 1;
    int32_t maxWaves = 0;
    int32_t wave = 0;
    int32_t alive = 0;
    float untilStart = 0;
    float untilNextWave = 0;
    int32_t tick = 0;
    int32_t killed = 0;
    bool inGroup = false;
    int32_t knockedOutFor = 0;
};

struct Queue {
    bool searching = false;
    int32_t seconds = 0;
    int32_t offerId = 0;
    bool accepted = false;
    int32_t sinceAccept = 0;
};

struct Counters {
    int32_t nextMatch = 0;
    int32_t nextOffer = 0;
};

DefenseRecord& RecordOf(Character& character) {
    return character.State<DefenseRecord>();
}

int32_t WavesOf(int32_t floor) {
    if (floor == kEndlessFloor) return 0;
    return floor < 11 ? 5 : 10;
}

int32_t EnemiesOf(const Match& match) {
    return 2 + match.floor / 4 + match.wave / 3;
}

void Notify(Peer& player, std::string text) {
    player.Send(PlayerNotification{.info = std::move(text)});
}

void SendWave(Peer& player, const Match& match) {
    player.Send(DefenseWaveStateMsg{.matchId = match.id,
                                    .currentWave = match.wave,
                                    .aliveEnemies = match.alive,
                                    .timeToStart = match.untilStart,
                                    .timeToNextWave = match.untilNextWave,
                                    .objectiveHp = kObjectiveHealth - 10 * match.killed,
                                    .objectiveHpMax = kObjectiveHealth,
                                    .floor = match.floor,
                                    .maxWaves = match.maxWaves});
}

bool SpendTicket(StandIn& server, Peer& player) {
    if (DefenseTicketsUsedToday(server, *player.character) >= kDailyTickets) {
        Notify(player, "Попытки на сегодня закончились");
        return false;
    }
    DefenseRecord& record = RecordOf(*player.character);
    record.ticketsDay = DefenseTicketDay(server);
    ++record.ticketsUsed;
    return true;
}

void Start(StandIn& server, Peer& player, int32_t floor, bool inGroup, bool atHome) {
    Match& match = player.State<Match>();
    if (match.running) return;
    if (!SpendTicket(server, player)) return;
    match = {.running = true,
             .id = ++server.State<Counters>().nextMatch,
             .floor = std::clamp(floor, 1, kHighestFloor),
             .untilStart = kStartCountdown,
             .inGroup = inGroup};
    match.maxWaves = WavesOf(match.floor);
    player.State<Queue>() = {};
    player.Send(DefenseMatchStartedMsg{.matchId = match.id,
                                       .sceneId = player.character->scene,
                                       .startCountdownSec = kStartCountdown,
                                       .spawnX = player.character->position.x,
                                       .spawnY = player.character->position.y,
                                       .objectiveX = player.character->position.x,
                                       .objectiveY = player.character->position.y,
                                       .objectiveHp = kObjectiveHealth,
                                       .objectiveHpMax = kObjectiveHealth,
                                       .floor = match.floor,
                                       .maxWaves = match.maxWaves,
                                       .inPlace = atHome ? 1 : 0});
    SendWave(player, match);
}

void End(StandIn& server, Peer& player, uint8_t reason) {
    Match& match = player.State<Match>();
    if (!match.running) return;
    DefenseRecord& record = RecordOf(*player.character);
    const bool cleared = reason == kReasonCleared;
    const int32_t wavesDone = cleared ? match.wave : std::max(0, match.wave - 1);
    const int32_t reward = wavesDone * match.floor * kRewardPerWaveAndFloor;
    if (cleared && match.floor < kHighestFloor && match.floor >= record.unlockedFloor) {
        record.unlockedFloor = match.floor + 1;
    }
    record.doublableReward = reward;
    player.character->money += reward;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    const DefenseMatchEndedMsg ended{.matchId = match.id,
                                     .reason = reason,
                                     .reward = reward,
                                     .damageDealt = match.killed * kDamagePerEnemy,
                                     .damageReceived = 10 * match.killed,
                                     .currentWave = match.wave,
                                     .floor = match.floor,
                                     .floorCompleted = cleared,
                                     .unlockedFloor = record.unlockedFloor};
    player.Send(ended);
    // The server winds the match up once more, with nothing in it.
    player.Send(DefenseMatchEndedMsg{.matchId = match.id,
                                     .reason = kReasonTechnical,
                                     .currentWave = match.wave,
                                     .floor = match.floor,
                                     .unlockedFloor = record.unlockedFloor});
    match = {};
    server.SaveSoon();
}

void NextWave(StandIn& server, Peer& player, Match& match) {
    ++match.wave;
    match.untilStart = 0;
    match.untilNextWave = 0;
    match.alive = EnemiesOf(match);
    match.tick = 0;
    if (match.inGroup && match.wave == 2) {
        const std::vector<Peer*> team = GroupMembersOf(server, player);
        const auto mate = std::ranges::find_if(team, [&player](const Peer* each) { return each != &player; });
        if (mate != team.end()) {
            match.knockedOutFor = kKnockOutSeconds;
            player.Send(DefenseSpectatorStartedMsg{
                .matchId = match.id, .followPlayerId = (*mate)->Id(), .secondsLeft = kKnockOutSeconds});
        }
    }
}

void Step(StandIn& server, Peer& player) {
    Match& match = player.State<Match>();
    if (!match.running) return;
    if (match.knockedOutFor > 0 && --match.knockedOutFor == 0) {
        player.Send(DefenseSpectatorEndedMsg{.matchId = match.id});
    }
    if (match.untilStart > 0) {
        match.untilStart = std::max(0.0f, match.untilStart - 1);
        if (match.untilStart == 0) NextWave(server, player, match);
    } else if (match.alive > 0) {
        if (++match.tick % kSecondsPerEnemy == 0) {
            --match.alive;
            ++match.killed;
        }
        if (match.alive == 0) {
            if (match.maxWaves > 0 && match.wave >= match.maxWaves) return End(server, player, kReasonCleared);
            match.untilNextWave = kSecondsBetweenWaves;
        }
    } else if (match.untilNextWave > 0) {
        match.untilNextWave = std::max(0.0f, match.untilNextWave - 1);
        if (match.untilNextWave == 0) NextWave(server, player, match);
    }
    SendWave(player, match);
}

void SkipWait(StandIn& server, Peer& player) {
    Match& match = player.State<Match>();
    if (!match.running) return;
    if (match.untilStart > 0 || (match.untilNextWave > 0 && match.alive == 0)) {
        NextWave(server, player, match);
        SendWave(player, match);
    }
}

void SendQueue(Peer& player, bool inQueue, int32_t found) {
    player.Send(DefenseQueueStatusMsg{.inQueue = inQueue, .foundPlayers = found, .needPlayers = kQueueTeam});
}

void StepQueue(StandIn& server, Peer& player) {
    Queue& queue = player.State<Queue>();
    if (!queue.searching) return;
    if (queue.offerId == 0) {
        ++queue.seconds;
        const int32_t found = std::min(kQueueTeam, 1 + queue.seconds / 2);
        if (found < kQueueTeam) return SendQueue(player, true, found);
        queue.offerId = ++server.State<Counters>().nextOffer;
        player.Send(DefenseMatchOfferMsg{
            .offerId = queue.offerId, .acceptTimeoutSec = 20, .foundPlayers = kQueueTeam, .needPlayers = kQueueTeam});
        return;
    }
    if (!queue.accepted) return;
    ++queue.sinceAccept;
    if (queue.sinceAccept == 1) {
        player.Send(DefenseMatchConfirmStatusMsg{
            .offerId = queue.offerId, .confirmedPlayers = 2, .needPlayers = kQueueTeam, .secondsLeft = 18});
    } else if (queue.sinceAccept == 2) {
        player.Send(DefenseMatchConfirmStatusMsg{
            .offerId = queue.offerId, .confirmedPlayers = kQueueTeam, .needPlayers = kQueueTeam, .secondsLeft = 17});
        queue = {};
        Start(server, player, RecordOf(*player.character).unlockedFloor, false, false);
    }
}

void Accept(Peer& player, const DefenseMatchAcceptMsg& accept) {
    Queue& queue = player.State<Queue>();
    if (queue.offerId == 0 || accept.offerId != queue.offerId || queue.accepted) return;
    queue.accepted = true;
    player.Send(DefenseMatchConfirmStatusMsg{
        .offerId = queue.offerId, .confirmedPlayers = 1, .needPlayers = kQueueTeam, .secondsLeft = 19});
}

void LeaveQueue(Peer& player) {
    player.State<Queue>() = {};
    SendQueue(player, false, 0);
}

void DoubleReward(StandIn& server, Peer& player) {
    DefenseRecord& record = RecordOf(*player.character);
    if (record.doublableReward < 1) {
        player.Send(DefenseDoubleRewardResponseMsg{.error = "Награда уже получена"});
        return;
    }
    player.character->money += record.doublableReward;
    record.doublableReward = 0;
    server.SaveSoon();
    player.Send(DefenseDoubleRewardResponseMsg{.ok = true, .newMoney = player.character->money});
}

}  // namespace

std::string DefenseTicketDay(StandIn& server) {
    return (DateTime(server.UtcNow()) + std::chrono::hours(3)).ToString("yyyy-MM-dd");
}

int32_t DefenseTicketsUsedToday(StandIn& server, Character& character) {
    const DefenseRecord& record = RecordOf(character);
    return record.ticketsDay == DefenseTicketDay(server) ? std::clamp(record.ticketsUsed, 0, kDailyTickets) : 0;
}

void InstallDefense(StandIn& server) {
    server.On<DefenseStartSoloRequestMsg>([&server](Peer& player, const auto& request) {
        if (request.floor > RecordOf(*player.character).unlockedFloor && !IsAdministrator(*player.character)) {
            return Notify(player, "Этаж ещё закрыт");
        }
        Start(server, player, request.floor, false, false);
    });
    server.On(MessageId::DefenseStartGroupRequest, [&server](Peer& player) {
        if (GroupMembersOf(server, player).size() < 2) return Notify(player, "Нужна группа хотя бы из двух игроков");
        Start(server, player, RecordOf(*player.character).unlockedFloor, true, false);
    });
    server.On(MessageId::DefenseStartHomeRequest, [&server](Peer& player) {
        Start(server, player, RecordOf(*player.character).unlockedFloor, false, true);
    });
    server.On(MessageId::DefenseQueueEnterRequest, [&server](Peer& player) {
        if (player.State<Match>().running) return;
        if (DefenseTicketsUsedToday(server, *player.character) >= kDailyTickets) {
            return Notify(player, "Попытки на сегодня закончились");
        }
        player.State<Queue>() = {.searching = true};
        SendQueue(player, true, 1);
    });
    server.On(MessageId::DefenseQueueCancelRequest, [](Peer& player) { LeaveQueue(player); });
    server.On<DefenseMatchAcceptMsg>([](Peer& player, const auto& accept) { Accept(player, accept); });
    server.On<DefenseMatchDeclineMsg>([](Peer& player, const auto&) { LeaveQueue(player); });
    server.On<DefenseForfeitMsg>([&server](Peer& player, const auto&) { End(server, player, kReasonForfeit); });
    server.On(MessageId::DefenseSkipWaitRequest, [&server](Peer& player) { SkipWait(server, player); });
    server.On<DefenseDoubleRewardRequestMsg>([&server](Peer& player, const auto&) { DoubleReward(server, player); });
    server.Every(1s, [&server] {
        for (Peer* player : server.Players()) {
            StepQueue(server, *player);
            Step(server, *player);
        }
    });
}

}  // namespace cinder::standin

// The defense mode: matches on floors 1 to 17, alone, with the group, at home or through the queue. Each wave sets its
// enemies down in a ring round the defended point: creatures of the kinds that live in the scene (wolves where none
// do), as many as grow with the floor and the wave (the first floor being a newcomer's), of a level that grows with the
// floor, which make for the point and go for the players there, and which do not come back once killed. A wave is over
// when its enemies are dead, and each counts as 35 damage dealt by the defender who killed it, the health that a
// defender lost being the damage he received; a player who dies loses the match, and one who lies downed when the last
// wave falls gets up with the others' win. A match begins 10 s after its start, its waves follow each other 8 s apart,
// and the last wave of a floor (floor 17 has none) ends it with a reward of 12 a wave on each floor (twice that for a
// VIP), the next floor unlocked, and the technical end that the server sends after a real one. In a group the player is
// knocked out for 8 s at the start of the second wave and watches a team mate, out of the fight, where no creature
// comes at him, and each member who is signed in and stands in the leader's scene plays the leader's match with him:
// its waves, with a ticket, a reward, kills and a death of his own. The queue finds a team of three in 4 s and starts 2
// s after the player accepts. Three tickets a day, the day being that of UTC+3; the floors, the tickets and the reward
// that an advert may still double are kept over a restart, a running match is not.

#include "tools/standin/features/defense.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <vector>

#include "base/date_time.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/modes/defense_capture.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/groups.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/party.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kDailyTickets = 3;
constexpr int32_t kHighestFloor = 17;
constexpr int32_t kEndlessFloor = 17;
constexpr float kStartCountdown = 10;
constexpr float kSecondsBetweenWaves = 8;
/// Where a wave's enemies are set down, round the defended point.
constexpr float kRingRadius = 11;
constexpr int32_t kWolf = 1;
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
    /// The enemies that he killed himself.
    int32_t killed = 0;
    /// The health that he has lost in the match, and what he had at its last step.
    int32_t received = 0;
    int32_t health = 0;
    int32_t scene = 0;
    Vec2 objective;
    /// The ids of the creatures of the wave, in the scene's herd, and those of them that are dead and counted.
    std::vector<int32_t> enemies;
    std::vector<int32_t> counted;
    /// How many of the match's enemies each player killed, by his connection: kept by a match of its own, for all who
    /// follow it.
    std::map<int32_t, int32_t> killsBy;
    bool inGroup = false;
    int32_t knockedOutFor = 0;
    /// The connection of the member of the group whose match this one follows; 0 for a match of its own.
    int32_t leader = 0;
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

/// How many enemies a wave sets down: more on a higher floor and in a later wave. The first floor is a newcomer's first
/// try, with what a new character carries: one at a time in its first two waves and two in the others, which he beats
/// with care and which bring him down if he only stands there.
int32_t EnemiesOf(const Match& match) {
    const int32_t fewest = match.floor == 1 ? 1 : 2;
    return fewest + match.floor / 4 + match.wave / 3;
}

/// The kinds that a wave is made of: those of the scene's herd that walk on land, or wolves.
std::vector<int32_t> WaveKinds(StandIn& server, int32_t scene) {
    std::vector<int32_t> kinds;
    creatures::Herds& herds = server.State<creatures::Herds>();
    for (const creatures::Creature& creature : creatures::HerdOf(server, herds, scene)) {
        const NpcCatalogEntry* entry = NpcCatalog::Get(creature.state.kind);
        if (entry && !entry->isBoss && !entry->aquatic && std::ranges::find(kinds, entry->kind) == kinds.end())
            kinds.push_back(entry->kind);
    }
    if (kinds.empty()) kinds.push_back(kWolf);
    return kinds;
}

/// Sets the wave's enemies down round the defended point, each making for it.
void SetDownWave(StandIn& server, Match& match) {
    creatures::Herds& herds = server.State<creatures::Herds>();
    const std::vector<int32_t> kinds = WaveKinds(server, match.scene);
    std::vector<creatures::Creature>& herd = creatures::HerdOf(server, herds, match.scene);
    NpcSpawnMsg spawned{.serverTime = server.Now().count(), .items = std::vector<NpcState>{}};
    const int32_t count = EnemiesOf(match);
    match.enemies.clear();
    match.counted.clear();
    for (int32_t index = 0; index < count; ++index) {
        const float angle = 6.2831853f * static_cast<float>(index) / static_cast<float>(count) + 0.4f * match.wave;
        Vec2 at = match.objective + kRingRadius * Vec2(std::cos(angle), std::sin(angle));
        if (!IsStandable(server, match.scene, at)) at = match.objective + Vec2(std::cos(angle), std::sin(angle)) * 4.0f;
        creatures::Creature creature = creatures::Born(herds, kinds[static_cast<size_t>(index) % kinds.size()],
                                                       match.objective, std::clamp(2 * match.floor - 1, 1, 100));
        creature.state.pos = at;
        creature.comesBack = false;
        creature.besieges = true;
        match.enemies.push_back(creature.state.id);
        spawned.items->push_back(creature.state);
        herd.push_back(std::move(creature));
    }
    server.Broadcast(match.scene, spawned);
}

/// How many of the wave's enemies are still alive.
int32_t LivingEnemies(StandIn& server, const Match& match) {
    int32_t living = 0;
    for (const creatures::Creature& creature : server.State<creatures::Herds>().byScene[match.scene]) {
        if (creature.state.alive && std::ranges::find(match.enemies, creature.state.id) != match.enemies.end())
            ++living;
    }
    return living;
}

/// Credits each of the wave's enemies that has died since it was last looked at to the player who killed it.
void CountKills(StandIn& server, Match& match) {
    for (const creatures::Creature& creature : server.State<creatures::Herds>().byScene[match.scene]) {
        const int32_t id = creature.state.id;
        if (creature.state.alive || std::ranges::find(match.enemies, id) == match.enemies.end() ||
            std::ranges::find(match.counted, id) != match.counted.end()) {
            continue;
        }
        match.counted.push_back(id);
        if (creature.killedBy != 0) ++match.killsBy[creature.killedBy];
    }
}

int32_t KillsOf(const Match& match, const Peer& player) {
    const auto kills = match.killsBy.find(player.Id());
    return kills == match.killsBy.end() ? 0 : kills->second;
}

/// Takes what is left of the wave away with the match.
void ClearWave(StandIn& server, Match& match) {
    NpcDespawnMsg gone{.ids = std::vector<int32_t>{}};
    std::vector<creatures::Creature>& herd = server.State<creatures::Herds>().byScene[match.scene];
    std::erase_if(herd, [&](const creatures::Creature& creature) {
        if (std::ranges::find(match.enemies, creature.state.id) == match.enemies.end()) return false;
        if (!creature.despawned) gone.ids->push_back(creature.state.id);
        return true;
    });
    match.enemies.clear();
    if (!gone.ids->empty()) server.Broadcast(match.scene, gone);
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
                                    .objectiveHp = kObjectiveHealth,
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

void SendStarted(Peer& player, const Match& match, bool atHome) {
    player.Send(DefenseMatchStartedMsg{.matchId = match.id,
                                       .sceneId = SceneSeen(match.scene),
                                       .startCountdownSec = kStartCountdown,
                                       .spawnX = match.objective.x,
                                       .spawnY = match.objective.y,
                                       .objectiveX = match.objective.x,
                                       .objectiveY = match.objective.y,
                                       .objectiveHp = kObjectiveHealth,
                                       .objectiveHpMax = kObjectiveHealth,
                                       .floor = match.floor,
                                       .maxWaves = match.maxWaves,
                                       .inPlace = atHome ? 1 : 0});
    SendWave(player, match);
}

void Start(StandIn& server, Peer& player, int32_t floor, bool inGroup, bool atHome) {
    Match& match = player.State<Match>();
    if (match.running) return;
    if (!SpendTicket(server, player)) return;
    match = {.running = true,
             .id = ++server.State<Counters>().nextMatch,
             .floor = std::clamp(floor, 1, kHighestFloor),
             .untilStart = kStartCountdown,
             .scene = player.character->scene,
             .objective = player.character->position,
             .inGroup = inGroup};
    match.maxWaves = WavesOf(match.floor);
    match.health = VitalsOf(server, player).hp;
    player.State<Queue>() = {};
    SendStarted(player, match, atHome);
}

/// The members of the leader's group who are signed in and stand in his scene join his match.
void JoinTheLeader(StandIn& server, Peer& leader) {
    const Match& led = leader.State<Match>();
    if (!led.running) return;
    for (Peer* member : GroupMembersOf(server, leader)) {
        if (member == &leader || !member->Hears() || member->character->scene != led.scene) continue;
        if (member->State<Match>().running || !SpendTicket(server, *member)) continue;
        Match& match = member->State<Match>();
        match = led;
        match.received = 0;
        match.health = VitalsOf(server, *member).hp;
        match.knockedOutFor = 0;
        match.leader = leader.Id();
        member->State<Queue>() = {};
        SendStarted(*member, match, false);
    }
}

/// Counts what he has lost of his health since the last step.
void CountDamage(StandIn& server, Peer& player, Match& match) {
    const int32_t health = VitalsOf(server, player).hp;
    match.received += std::max(0, match.health - health);
    match.health = health;
}

void End(StandIn& server, Peer& player, uint8_t reason) {
    Match& match = player.State<Match>();
    if (!match.running) return;
    CountDamage(server, player, match);
    if (match.leader == 0) {
        CountKills(server, match);
        match.killed = KillsOf(match, player);
    }
    DefenseRecord& record = RecordOf(*player.character);
    const bool cleared = reason == kReasonCleared;
    const int32_t wavesDone = cleared ? match.wave : std::max(0, match.wave - 1);
    // The result tells a VIP that his reward is doubled.
    const int32_t vipFactor = VipEndOf(server, *player.character).empty() ? 1 : 2;
    const int32_t reward = wavesDone * match.floor * kRewardPerWaveAndFloor * vipFactor;
    if (cleared && match.floor < kHighestFloor && match.floor >= record.unlockedFloor) {
        record.unlockedFloor = match.floor + 1;
    }
    record.doublableReward = reward;
    // The fight is over: a knock-out does not run on into a death after it.
    if (cleared) RaiseDowned(server, player);
    player.character->money += reward;
    player.Send(OwnerMoneyDeltaMsg{.money = player.character->money});
    const DefenseMatchEndedMsg ended{.matchId = match.id,
                                     .reason = reason,
                                     .reward = reward,
                                     .damageDealt = match.killed * kDamagePerEnemy,
                                     .damageReceived = match.received,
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
    // Those who follow the match end with it; the waves are the leader's to take away.
    if (match.leader == 0) {
        for (Peer* member : server.Players()) {
            Match& theirs = member->State<Match>();
            if (member == &player || !theirs.running || theirs.leader != player.Id() || theirs.id != match.id) continue;
            theirs.wave = match.wave;
            theirs.killed = KillsOf(match, *member);
            End(server, *member, reason);
        }
        ClearWave(server, match);
    }
    match = {};
    server.SaveSoon();
}

void NextWave(StandIn& server, Peer& player, Match& match) {
    ++match.wave;
    match.untilStart = 0;
    match.untilNextWave = 0;
    SetDownWave(server, match);
    match.alive = LivingEnemies(server, match);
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

/// A match that follows the leader's shows its waves as they stand, and ends for one who dies or loses his leader.
void Follow(StandIn& server, Peer& player, Match& match) {
    Peer* leader = server.FindPlayer(match.leader);
    const Match* led = leader ? &leader->State<Match>() : nullptr;
    if (!led || !led->running || led->id != match.id || (led->alive > 0 && IsDead(player))) {
        return End(server, player, kReasonForfeit);
    }
    match.wave = led->wave;
    match.alive = led->alive;
    match.untilStart = led->untilStart;
    match.untilNextWave = led->untilNextWave;
    match.killed = KillsOf(*led, player);
    match.enemies = led->enemies;
    SendWave(player, match);
}

void Step(StandIn& server, Peer& player) {
    Match& match = player.State<Match>();
    if (!match.running) return;
    CountDamage(server, player, match);
    if (match.leader != 0) return Follow(server, player, match);
    if (match.knockedOutFor > 0 && --match.knockedOutFor == 0) {
        player.Send(DefenseSpectatorEndedMsg{.matchId = match.id});
    }
    if (match.untilStart > 0) {
        match.untilStart = std::max(0.0f, match.untilStart - 1);
        if (match.untilStart == 0) NextWave(server, player, match);
    } else if (match.alive > 0) {
        if (IsDead(player)) return End(server, player, kReasonForfeit);
        CountKills(server, match);
        match.alive = LivingEnemies(server, match);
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
    if (match.leader != 0) {
        if (Peer* leader = server.FindPlayer(match.leader)) SkipWait(server, *leader);
        return;
    }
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

std::vector<int32_t> DefenseWaveOf(Peer& player) {
    return player.State<Match>().enemies;
}

bool IsOutOfTheFight(Peer& player) {
    const Match& match = player.State<Match>();
    return match.running && match.knockedOutFor > 0;
}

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
        JoinTheLeader(server, player);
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

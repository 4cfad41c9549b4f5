// Allies: the first camp keeps two turrets and a hired fighter beside where players arrive in it, whoever first looks
// for them and wherever he stands, all three on the side of every player in the camp, each of whom is told that they
// are his; the turrets' ranges overlap.
// The fighter walks to and fro behind them, far enough above where players arrive that his name never runs into theirs,
// and each turret fires a short burst every few seconds. A hit takes 10 health off, a gun's shot only when it fires,
// and floats the loss; at none the ally falls, and it stands again, whole, a little later.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/camp_containers.h"
#include "tools/standin/features/character_settings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/made_up_names.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/features/turrets.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;
constexpr int32_t kDamagePerHit = 10;
constexpr Seconds kStandsAgain = 15s;
constexpr float kTurretRange = 4;
constexpr double kBurstEvery = 4, kBurstLength = 0.6;
constexpr float kPatrolHalfWidth = 2.5f;
constexpr double kPatrolPeriod = 8;
constexpr Vec2 kOwnTurret{8.5f, 2.5f};
constexpr Vec2 kOtherTurret{2.5f, -3};
constexpr Vec2 kPatrolMiddle{-5.2f, 4};

struct Ally {
    AllyNpcState state;
    Seconds fellAt{};
};

struct Allies {
    std::vector<Ally> camp;
    Vec2 patrolMiddle;
    int32_t nextId = kCampRecyclerId + 1;
    AllyNpcDeltaMsg moved;  ///< Kept for the next step.
};

AllyNpcState Make(int32_t id, Vec2 pos, std::string name, bool turret) {
    return {.id = id,
            .pos = pos,
            .alive = true,
            .hp = kHealth,
            .hpMax = kHealth,
            .attackRange = turret ? kTurretRange : 0,
            .displayName = std::move(name),
            .level = turret ? 1 : 3,
            .isTurret = turret};
}

std::vector<Ally>& CampOf(StandIn& server, Peer& player) {
    auto& allies = server.State<Allies>();
    if (!allies.camp.empty() || player.character->scene != kFirstScene) return allies.camp;
    const Vec2 camp = EntryOf(server, kFirstScene);
    const auto at = [&](Vec2 offset) { return WalkOnGround(server, kFirstScene, camp, offset); };
    allies.camp.push_back({Make(allies.nextId++, at(kOwnTurret), "Турель", true)});
    allies.camp.push_back({Make(allies.nextId++, at(kOtherTurret), "Турель", true)});
    allies.patrolMiddle = at(kPatrolMiddle);
    allies.camp.push_back({Make(allies.nextId++, allies.patrolMiddle, std::string(kHiredFighter.russian), false)});
    return allies.camp;
}

std::vector<AllyNpcState> States(const std::vector<Ally>& camp) {
    std::vector<AllyNpcState> states;
    for (const Ally& ally : camp) states.push_back(ally.state);
    return states;
}

/// The camp's allies as `reader` reads them: on his side, and the hired fighter by his English name for a reader of
/// English.
std::vector<AllyNpcState> AsReadBy(std::vector<AllyNpcState> states, const Peer& reader) {
    const bool english = reader.character && ReadsEnglish(*reader.character);
    for (AllyNpcState& each : states) {
        each.ownerConnId = reader.Id();
        if (english && each.displayName == kHiredFighter.russian) each.displayName = kHiredFighter.english;
    }
    return states;
}

/// Tells every player of the camp what changed, each as he reads it.
void TellCamp(StandIn& server, const AllyNpcDeltaMsg& delta) {
    for (Peer* player : server.PlayersIn(kFirstScene)) {
        if (!player->Hears()) continue;
        AllyNpcDeltaMsg told = delta;
        if (told.items) told.items = AsReadBy(*told.items, *player);
        player->Send(told);
    }
}

/// The ally takes a hit, which every player of the camp sees by its health and a figure of what it lost.
void Wound(StandIn& server, Ally& ally) {
    AllyNpcState& s = ally.state;
    const int32_t lost = std::min(kDamagePerHit, s.hp);
    s.hp -= lost;
    s.alive = s.hp > 0;
    s.attack = s.run = false;
    if (!s.alive) ally.fellAt = server.Now();
    const double now = server.Now().count();
    TellCamp(server, AllyNpcDeltaMsg{.serverTime = now, .items = std::vector{s}});
    server.Broadcast(
        kFirstScene,
        AllyNpcFloatTextMsg{.npcId = s.id, .text = "-" + std::to_string(lost), .r = 255, .g = 60, .b = 40, .a = 255});
}

/// The hired fighter walks to and fro across the camp's middle, turning at each end.
void Patrol(AllyNpcState& s, Vec2 middle, double now) {
    const double phase = std::fmod(now, kPatrolPeriod) / kPatrolPeriod;
    const float sweep = static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
    const float heading = static_cast<float>(std::cos(phase * 2 * 3.14159265358979));
    s.pos = middle + Vec2(sweep * kPatrolHalfWidth, 0);
    s.run = true;
    s.flipX = heading < 0;
}

/// A fallen ally stands again, whole, once it has lain long enough. Says whether it stands.
bool Stands(StandIn& server, Ally& ally) {
    AllyNpcState& s = ally.state;
    if (s.alive) return true;
    if (server.Now() - ally.fellAt < kStandsAgain) return false;
    s.alive = true;
    s.hp = kHealth;
    return true;
}

/// The turrets fire in bursts and the fighter goes on with his patrol, and the camp is told where every standing ally
/// is and what it does.
void Tick(StandIn& server, Allies& allies) {
    if (allies.camp.empty()) return;
    const double now = server.Now().count();
    const bool burst = std::fmod(now, kBurstEvery) < kBurstLength;
    Refill moved(allies.moved.items);
    for (Ally& ally : allies.camp) {
        if (!Stands(server, ally)) continue;
        AllyNpcState& s = ally.state;
        if (s.isTurret) {
            s.attack = burst;
            s.rot = 0;
        } else {
            Patrol(s, allies.patrolMiddle, now);
        }
        moved.Put(s);
    }
    allies.moved.serverTime = now;
    if (moved.End()) TellCamp(server, allies.moved);
}

}  // namespace

void InstallAllies(StandIn& server) {
    auto& allies = server.State<Allies>();

    server.On(MessageId::AllyNpcSnapshotRequestMsg, [&](Peer& player) {
        auto& camp = CampOf(server, player);
        std::vector<AllyNpcState> here;
        if (player.character->scene == kFirstScene) here = AsReadBy(States(camp), player);
        // The turrets that players placed here stand beside them.
        std::ranges::copy(TurretsIn(server, player.character->scene), std::back_inserter(here));
        player.Send(AllyNpcFullSnapshotMsg{.serverTime = server.Now().count(), .items = here});
    });

    server.On<ApplyDamageToAllyTurretRequestMsg>([&](Peer& player, const auto& request) {
        if (player.character->scene != kFirstScene || !Fires(server, player)) return;
        for (Ally& ally : allies.camp) {
            if (ally.state.id == request.allyNpcId && ally.state.alive) Wound(server, ally);
        }
    });

    server.Every(100ms, [&] { Tick(server, allies); });
}

}  // namespace cinder::standin

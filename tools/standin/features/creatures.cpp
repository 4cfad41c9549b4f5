// Creatures: the herds of the hunting locations, stepped ten times a second for every scene where someone is. They
// bite whom they stand beside on their own cadence, lie dead a while and come back; the boss also announces strikes on
// the ground, and the map of the scene shows where he is. Where they live, how they chase and how blows land are the
// other creature files'.

#include <algorithm>
#include <span>
#include <vector>

#include "shared/catalogs/locations/location_level_table.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/features/spawn_protection.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {

using creatures::Creature;
using creatures::HerdOf;
using creatures::Herds;

namespace {

/// A creature comes back at its home this long after it died, and only once no player has its home in sight: nobody
/// sees one appear out of nothing, nor finds the one that he has just killed at his back again.
constexpr Seconds kRespawn = 45s;
/// How far a player sees: the half of his screen's width and height at the camera's usual height, on the widest
/// screens of phones.
constexpr Vec2 kSight{33, 16};
constexpr float kStrikeReach = 12;
constexpr float kStrikeRadius = 3;
constexpr float kStrikeDelay = 2;
constexpr Seconds kStrikeEvery = 6s;
/// Every creature attacks on its own cadence, however many others bite the same player.
constexpr Seconds kAttackInterval = 1200ms;
/// How long a creature shows each bite, about as long as its bite takes to play, so that the next one is seen and heard
/// afresh.
constexpr Seconds kBiteShown = 400ms;
/// How often the players of a scene hear where its bosses are, for their maps.
constexpr Seconds kBossMapEvery = 2s;

std::vector<NpcState> StatesOf(const std::vector<Creature>& herd) {
    std::vector<NpcState> states;
    for (const Creature& creature : herd) {
        if (!creature.despawned) states.push_back(creature.state);
    }
    return states;
}

/// Whether a player of the scene sees `at`, or would once he turned round. The stand-in's own people, who have no
/// screen, see nothing.
bool InSightOfAny(std::span<Peer* const> players, Vec2 at) {
    return std::ranges::any_of(players, [&](const Peer* player) {
        const Vec2 away = glm::abs(player->character->position - at);
        return !player->IsBot() && away.x <= kSight.x && away.y <= kSight.y;
    });
}

/// A boss announces a strike on the ground where a player near it stands.
void AnnounceStrikes(StandIn& server, Herds& herds) {
    for (auto& [scene, herd] : herds.byScene) {
        for (const Creature& creature : herd) {
            if (!creature.boss || !creature.state.alive) continue;
            for (const Peer* player : server.PlayersIn(scene)) {
                const Vec2 at = player->character->position;
                if (Distance(at, creature.state.pos) > kStrikeReach) continue;
                server.Broadcast(
                    scene,
                    BossStrikeWarningMsg{
                        .id = creature.state.id, .x = at.x, .y = at.y, .radius = kStrikeRadius, .delay = kStrikeDelay});
            }
        }
    }
}

/// Where the bosses of a scene are, and whether they live, as its map shows them.
NpcBossMapSnapshotMsg BossMapOf(StandIn& server, int32_t scene, const std::vector<Creature>& herd) {
    NpcBossMapSnapshotMsg map{.serverTime = server.Now().count(), .items = std::vector<BossMapMarkerState>()};
    for (const Creature& creature : herd) {
        if (!creature.boss || creature.despawned) continue;
        map.items->push_back({.id = creature.state.id,
                              .displayName = creature.state.displayName,
                              .locationKey = std::string(LocationLevelTable::KeyForScene(SceneSeen(scene))),
                              .pos = creature.state.pos,
                              .alive = creature.state.alive});
    }
    return map;
}

/// A living creature's turn: it walks or chases, and bites the player it stands beside on its own cadence. Whether
/// what the players see of it changed.
bool Act(StandIn& server, int32_t scene, Creature& creature, Herds& herds) {
    bool changed = creatures::Step(server, scene, creature, herds.players, herds.ChancesIn(scene));
    // One beside a player who is still safe waits there, and bites once his protection is over.
    if (creature.prey && !IsSpawnProtected(server, *creature.prey) &&
        server.Now() - creature.bitAt >= kAttackInterval) {
        creature.bitAt = server.Now();
        creature.showsBiteTill = creature.bitAt + kBiteShown;
        Bite(server, *creature.prey, creature.state.displayName, creature.damage);
    }
    return creatures::ShowBite(server, creature) || changed;
}

/// The turn of a scene's herd while someone is there: the dead go after lying a while, come back at home unseen, and
/// the living act; the scene hears of each in one message.
void StepHerd(StandIn& server, Herds& herds, int32_t scene, std::vector<Creature>& herd, double now) {
    auto& players = herds.players;
    players.clear();
    for (Peer* player : server.PlayersIn(scene)) players.push_back(player);
    if (players.empty()) return;
    Refill moved(herds.moved.items), respawned(herds.respawned.items);
    Refill gone(herds.gone.ids);
    for (Creature& creature : herd) {
        NpcState& s = creature.state;
        creature.prey = nullptr;
        if (!s.alive && !creature.despawned && server.Now() - creature.diedAt >= creatures::kLyingDead) {
            creature.despawned = true;
            gone.Put(s.id);
        } else if (creature.despawned && creature.comesBack && server.Now() - creature.diedAt >= kRespawn &&
                   !InSightOfAny(players, creature.home)) {
            creature.despawned = false;
            creature = creatures::Born(herds, s.kind, creature.home, s.level);
            creatures::NoteComingBack(server, scene, creature);
            respawned.Put(creature.state);
        } else if (Act(server, scene, creature, herds)) {
            moved.Put(s);
        }
    }
    std::erase_if(herd, [](const Creature& creature) { return creature.despawned && !creature.comesBack; });
    herds.respawned.serverTime = herds.moved.serverTime = now;
    if (gone.End()) server.Broadcast(scene, herds.gone);
    if (respawned.End()) server.Broadcast(scene, herds.respawned);
    if (moved.End()) server.Broadcast(scene, herds.moved);
}

}  // namespace

std::vector<NpcState> HerdIn(StandIn& server, int32_t scene) {
    return StatesOf(HerdOf(server, server.State<Herds>(), scene));
}

std::vector<int32_t> CreaturesNear(StandIn& server, int32_t scene, Vec2 at, float radius) {
    std::vector<int32_t> near;
    for (const Creature& creature : server.State<Herds>().byScene[scene]) {
        if (creature.state.alive && Distance(creature.state.pos, at) <= radius) near.push_back(creature.state.id);
    }
    return near;
}

std::optional<Vec2> LivingCreatureAt(StandIn& server, int32_t scene, int32_t id) {
    for (const Creature& creature : server.State<Herds>().byScene[scene]) {
        if (creature.state.id == id && creature.state.alive) return creature.state.pos;
    }
    return std::nullopt;
}

void InstallCreatures(StandIn& server) {
    auto& herds = server.State<Herds>();

    server.On(MessageId::NpcSnapshotRequestMsg, [&](Peer& player) {
        const double now = server.Now().count();
        const int32_t scene = player.character->scene;
        player.Send(NpcFullSnapshotMsg{.serverTime = now, .items = HerdIn(server, scene)});
        player.Send(BossMapOf(server, scene, HerdOf(server, herds, scene)));
    });

    // Whoever lies downed or dead wounds nothing, nor does a gun with an empty magazine.
    server.On<ApplyDamageToTargetRequestMsg>([&](Peer& player, const auto& request) {
        if (!Fires(server, player)) return;
        if (request.targetNpcId == 0) return creatures::SwingAtTheNearest(server, herds, player);
        creatures::StrikeAt(server, herds, player, request.targetNpcId);
    });
    server.On<ApplyMultiDamageRequestMsg>([&](Peer& player, const auto& request) {
        if (!Fires(server, player)) return;
        creatures::Sweep(server, herds, player, request.targetNpcIds.value_or(std::vector<int32_t>()));
    });

    server.Every(kStrikeEvery, [&] { AnnounceStrikes(server, herds); });
    server.Every(kBossMapEvery, [&] {
        for (const auto& [scene, herd] : herds.byScene) server.Broadcast(scene, BossMapOf(server, scene, herd));
    });
    server.Every(creatures::kStep, [&] {
        const double now = server.Now().count();
        for (auto& [scene, herd] : herds.byScene) StepHerd(server, herds, scene, herd, now);
    });
}

}  // namespace cinder::standin

// Barrels: each location that a player looks at keeps two red barrels and a green one beside where he first stood.
// Every hit takes the same health off; at none a barrel blows up, and it stands again a little later.

#include <map>
#include <vector>

#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int32_t kHealth = 100;
constexpr int32_t kDamagePerHit = 30;
constexpr int32_t kPoisonKind = 1;
constexpr Seconds kStandsAgain = 20s;
constexpr float kBlastRadius = 3;
/// Where the barrels stand, from where the first player looked: on the road where he arrives, in the open, since the
/// trees in front of them would hide them.
constexpr Vec2 kPlaces[] = {{3.2f, 0.2f}, {4.3f, 0.7f}, {-1.8f, -1.6f}};
constexpr int32_t kKinds[] = {0, 0, kPoisonKind};

struct Barrel {
    BarrelState state;
    Seconds explodedAt{};
};

struct Barrels {
    std::map<int32_t, std::vector<Barrel>> byScene;
    int32_t nextId = 1;
};

std::vector<Barrel>& BarrelsOf(Barrels& barrels, int32_t scene, Vec2 near) {
    auto& placed = barrels.byScene[scene];
    if (!placed.empty()) return placed;
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        placed.push_back({.state = {.id = barrels.nextId++,
                                    .pos = near + kPlaces[i],
                                    .health = kHealth,
                                    .maxHealth = kHealth,
                                    .kind = kKinds[i]}});
    }
    return placed;
}

std::vector<BarrelState> Standing(const std::vector<Barrel>& placed) {
    std::vector<BarrelState> states;
    for (const Barrel& barrel : placed) {
        if (!barrel.state.exploded) states.push_back(barrel.state);
    }
    return states;
}

}  // namespace

void InstallBarrels(StandIn& server) {
    auto& barrels = server.State<Barrels>();

    // The client never asks for them: they come with the creatures, once the location has loaded.
    server.On(MessageId::NpcSnapshotRequestMsg, [&](Peer& player) {
        const auto& placed = BarrelsOf(barrels, player.character->scene, player.character->position);
        player.Send(BarrelFullSnapshotMsg{.items = Standing(placed)});
    });

    server.On<ApplyDamageToBarrelRequestMsg>([&](Peer& player, const auto& request) {
        const int32_t scene = player.character->scene;
        for (Barrel& barrel : barrels.byScene[scene]) {
            BarrelState& s = barrel.state;
            if (s.id != request.barrelId || s.exploded) continue;
            s.health = std::max(s.health - kDamagePerHit, 0);
            s.exploded = s.health == 0;
            server.Broadcast(scene, BarrelDeltaMsg{.items = std::vector{s}});
            if (!s.exploded) continue;
            barrel.explodedAt = server.Now();
            Blast(server, scene, s.pos, kBlastRadius, s.kind == kPoisonKind ? BlastKind::Poison : BlastKind::Fire);
        }
    });

    server.Every(1s, [&] {
        for (auto& [scene, placed] : barrels.byScene) {
            std::vector<BarrelState> back;
            for (Barrel& barrel : placed) {
                if (!barrel.state.exploded || server.Now() - barrel.explodedAt < kStandsAgain) continue;
                barrel.state.exploded = false;
                barrel.state.health = kHealth;
                barrel.state.id = barrels.nextId++;
                back.push_back(barrel.state);
            }
            if (!back.empty()) server.Broadcast(scene, BarrelDeltaMsg{.items = back});
        }
    });
}

}  // namespace cinder::standin

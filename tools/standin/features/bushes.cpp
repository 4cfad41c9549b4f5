// The berry bushes of the first camp, which players harvest and which regrow a while later.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr double kBushRegrowth = 30;
constexpr int32_t kBerriesPerHarvest = 5;
constexpr std::string_view kBerries = "Ягоды";
/// Where the bushes stand, from the first player who looked for them in the camp.
constexpr Vec2 kBushOffsets[] = {{2.5f, 1.5f}, {3.5f, -1}, {-2.5f, 2}, {-3, -1.5f}};

struct Bushes {
    std::map<int32_t, std::vector<BushState>> byScene;
};

std::vector<BushState>& BushesOf(StandIn& server, Peer& player) {
    auto& bushes = server.State<Bushes>().byScene[player.character->scene];
    if (!bushes.empty() || player.character->scene != kFirstScene) return bushes;
    int32_t id = 1;
    const Vec2 near = player.character->position;
    for (const Vec2& offset : kBushOffsets) {
        const Vec2 at = WalkOnGround(server, kFirstScene, near, offset);
        bushes.push_back({.id = id++, .pos = at, .hasBerries = true, .nextRespawnAt = 0});
    }
    return bushes;
}

void Harvest(StandIn& server, Peer& player, const BushHarvestRequestMsg& request) {
    auto& bushes = BushesOf(server, player);
    const auto bush = std::ranges::find(bushes, request.bushId, &BushState::id);
    if (bush == bushes.end()) return player.Send(BushHarvestResponseMsg{.error = "Куста нет"});
    if (!bush->hasBerries) return player.Send(BushHarvestResponseMsg{.error = "Ягоды ещё не созрели"});
    if (!GiveItems(server, player, std::string(kBerries), kBerriesPerHarvest)) {
        return player.Send(BushHarvestResponseMsg{.error = "Не хватает места для ягод"});
    }
    bush->hasBerries = false;
    bush->nextRespawnAt = server.Now().count() + kBushRegrowth;
    player.Send(BushHarvestResponseMsg{.ok = true});
    server.Broadcast(player.character->scene,
                     BushDeltaMsg{.serverTime = server.Now().count(), .items = std::vector{*bush}});
}

/// Bushes whose time has come bear berries again.
void Regrow(StandIn& server) {
    const double now = server.Now().count();
    for (auto& [scene, bushes] : server.State<Bushes>().byScene) {
        std::vector<BushState> grown;
        for (BushState& bush : bushes) {
            if (bush.hasBerries || bush.nextRespawnAt > now) continue;
            bush.hasBerries = true;
            bush.nextRespawnAt = 0;
            grown.push_back(bush);
        }
        if (!grown.empty()) server.Broadcast(scene, BushDeltaMsg{.serverTime = now, .items = grown});
    }
}

}  // namespace

void InstallBushes(StandIn& server) {
    server.On(MessageId::BushSnapshotRequest, [&server](Peer& player) {
        player.Send(BushFullSnapshotMsg{.serverTime = server.Now().count(), .items = BushesOf(server, player)});
    });
    server.On<BushHarvestRequestMsg>(
        [&server](Peer& player, const auto& request) { Harvest(server, player, request); });
    server.Every(1s, [&server] { Regrow(server); });
}

}  // namespace cinder::standin

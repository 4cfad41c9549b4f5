// Workbenches and decor: placed from the bag like other builds, one to a cell, told to every player of the location at
// once and on request, and given back to the owner's bag when he picks one up. A new workbench stands at level 1.
// Every location keeps its own, over a restart too.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

/// One workbench or decor build, as a restart keeps it.
struct Bench {
    int32_t id = 0;
    int32_t ownerCharacter = 0;
    std::string ownerName;
    std::string itemName;
    Vec2 pos{};
    bool flipX = false;
    int32_t level = 1;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("ownerCharacter", self.ownerCharacter);
        field("ownerName", self.ownerName);
        field("itemName", self.itemName);
        field("pos", self.pos);
        field("flipX", self.flipX);
        field("level", self.level);
    }
};

struct Benches {
    static constexpr std::string_view kSavedAs = "workbenches";
    std::map<int32_t, std::vector<Bench>> byScene;
    int32_t nextId = 1;

    static void Fields(auto& field, auto& self) {
        field("byScene", self.byScene);
        field("nextId", self.nextId);
    }
};

WorkbenchState StateOf(const Bench& bench) {
    return {.id = bench.id,
            .pos = bench.pos,
            .ownerName = bench.ownerName,
            .itemName = bench.itemName,
            .flipX = bench.flipX,
            .level = bench.level};
}

std::vector<WorkbenchState> BenchesIn(StandIn& server, int32_t scene) {
    std::vector<WorkbenchState> states;
    for (const Bench& bench : server.State<Benches>().byScene[scene]) states.push_back(StateOf(bench));
    return states;
}

/// The owner takes his own back into his bag.
void PickUp(StandIn& server, Peer& player, const BuildPickupRequestMsg& request) {
    if (request.kind != BuildPickupKind::Workbench) return;
    const int32_t scene = player.character->scene;
    auto& here = server.State<Benches>().byScene[scene];
    const auto found = std::ranges::find(here, request.objectId, &Bench::id);
    if (found == here.end() || found->ownerCharacter != player.character->id) return;
    if (!GiveItems(server, player, found->itemName, 1)) return player.Tell("Нет места в сумке.");
    const int32_t id = found->id;
    here.erase(found);
    server.SaveSoon();
    server.Broadcast(scene, WorkbenchDespawnMsg{.id = id});
}

}  // namespace

bool PlaceWorkbench(StandIn& server, Peer& player, std::string_view itemName, Vec2 pos, bool flipX,
                    const std::vector<Vec2i>& taken) {
    const int32_t scene = player.character->scene;
    Benches& benches = server.State<Benches>();
    auto& here = benches.byScene[scene];
    const Vec2i cell = BuildCellOf(pos);
    if (std::ranges::find(taken, cell) != taken.end() ||
        std::ranges::any_of(here, [&cell](const Bench& other) { return BuildCellOf(other.pos) == cell; })) {
        player.Tell("Здесь уже стоит постройка.");
        return false;
    }
    here.push_back({.id = benches.nextId++,
                    .ownerCharacter = player.character->id,
                    .ownerName = player.character->name,
                    .itemName = std::string(itemName),
                    .pos = pos,
                    .flipX = flipX});
    server.SaveSoon();
    server.Broadcast(scene, WorkbenchSpawnMsg{.state = StateOf(here.back())});
    return true;
}

void InstallWorkbenches(StandIn& server) {
    server.On(MessageId::WorkbenchSnapshotRequestMsg, [&server](Peer& player) {
        player.Send(WorkbenchFullSnapshotMsg{.serverTime = server.Now().count(),
                                             .items = BenchesIn(server, player.character->scene)});
    });
    server.On<BuildPickupRequestMsg>([&server](Peer& player, const auto& request) { PickUp(server, player, request); });
}

}  // namespace cinder::standin

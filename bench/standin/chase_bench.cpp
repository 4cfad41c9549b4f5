#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

constexpr int32_t kForest = 3;
constexpr int32_t kCamp = 10;
constexpr int kPlayers = 4;
constexpr Seconds kStep = 100ms;
/// How far a player walks in a step.
constexpr float kStride = 0.4f;

/// The stand-in stepped as it runs, with a few players who walk round and round among the creatures of the birch
/// forest, each beside a creature of his own, so that the herd notices them, chases them and finds its ways anew. The
/// limit is the same players in the birch camp, where no creature lives: what the stand-in's other work costs.
void Chase(benchmark::State& state, bool creatures) {
    Application app;
    Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
    const auto clock = std::make_shared<SimulatedClock>();
    standin::StandIn server(standin::Options{.clock = clock});
    const int32_t scene = creatures ? kForest : kCamp;
    const Vec2 entry = standin::EntryOf(server, scene);
    std::vector<Vec2> middles;
    for (const NpcState& creature : standin::HerdIn(server, scene)) middles.push_back(creature.pos);
    if (middles.empty()) middles.push_back(entry);
    std::vector<standin::Peer*> players;
    for (int i = 0; i < kPlayers; ++i) {
        const Vec2 middle = middles[i % middles.size()];
        players.push_back(&server.AddBot("Бегун " + std::to_string(i), scene, middle));
    }
    float turn = 0;
    for (auto _ : state) {
        turn += 0.1f;
        for (size_t i = 0; i < players.size(); ++i) {
            const Vec2 middle = middles[i % middles.size()];
            const Vec2 wanted = middle + 5.0f * Vec2(std::cos(turn + i), std::sin(turn + i));
            Vec2& at = players[i]->character->position;
            const Vec2 way = wanted - at;
            const float length = Length(way);
            if (length > kStride) at = standin::StepOnGround(server, scene, at, way * (kStride / length));
        }
        clock->Advance(kStep);
        server.Poll();
    }
}

BENCHMARK_CAPTURE(Chase, , true)->Name("Chase/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Chase, , false)->Name("Chase/limit")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cinder

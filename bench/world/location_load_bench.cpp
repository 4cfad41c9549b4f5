#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace cinder {
namespace {

/// Where new players arrive.
constexpr int32_t kCamp = 10;
/// The location with the most objects.
constexpr int32_t kLargest = 3;

bool IsLoaded(int32_t index) {
    const Scene* scene = Scenes::Find(index);
    return scene && scene->IsLoaded();
}

/// One entry into a location from an empty scene: its scene read and built, its objects woken, and the frame after
/// it, in which what it made starts.
void Load(benchmark::State& state, int32_t index) {
    Game game{{.dataFolder = std::filesystem::temp_directory_path() / "cinderbarrow-bench",
               .isolated = true,
               .clock = std::make_shared<SimulatedClock>()}};
    game.RunFrame();
    size_t objects = 0;
    for (auto _ : state) {
        Scenes::Load(index, LoadMode::Single);
        while (!IsLoaded(index)) game.RunFrame();
        game.RunFrame();

        state.PauseTiming();
        objects = Object::LiveCount();
        Scenes::SetActive(Scenes::CreateEmpty(""));
        Scenes::Unload(*Scenes::Find(index));
        while (Scenes::Find(index)) game.RunFrame();
        game.RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

/// The way back out of a location into an empty scene: its objects destroyed, and freed at the end of the frame.
void Unload(benchmark::State& state, int32_t index) {
    Game game{{.dataFolder = std::filesystem::temp_directory_path() / "cinderbarrow-bench",
               .isolated = true,
               .clock = std::make_shared<SimulatedClock>()}};
    game.RunFrame();
    for (auto _ : state) {
        state.PauseTiming();
        Scenes::Load(index, LoadMode::Single);
        while (!IsLoaded(index)) game.RunFrame();
        game.RunFrame();
        state.ResumeTiming();

        Scenes::SetActive(Scenes::CreateEmpty(""));
        Scenes::Unload(*Scenes::Find(index));
        while (Scenes::Find(index)) game.RunFrame();
        game.RunFrame();
    }
}

// In real time, as the loading waits for frames.
BENCHMARK_CAPTURE(Load, , kCamp)->Name("LocationLoad/ours/camp")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, , kLargest)->Name("LocationLoad/ours/largest")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Unload, , kCamp)->Name("LocationUnload/ours/camp")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Unload, , kLargest)
    ->Name("LocationUnload/ours/largest")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

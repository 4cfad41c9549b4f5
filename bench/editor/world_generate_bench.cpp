#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/editor/editor_session.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/worldgen/world_generator_front.h"

namespace cinder {
namespace {

constexpr int kSeed = 12345;

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

/// Each round draws ten frames of the editor with nothing to do and then generates a world of 160 by 160 cells. `ours`
/// is the longest frame behind the busy window, from the press until the world stands in the map and the window
/// closes: the planning on its own thread and the putting of its world in place, on the main thread; `limit` is 1.2
/// times the middle frame of the ten before it, which show the same busy window over the editor with no work behind
/// it: no frame behind the generation may exceed that. `rounds_over` counts the rounds whose longest frame did, and
/// `planning_max_ms` and `placing_max_ms` are the longest frames of each part.
struct Rounds {
    std::vector<double> longest;
    std::vector<double> bound;
    std::vector<double> planning;
    std::vector<double> placing;
    size_t frames = 0;
};

const Rounds& Measure() {
    static const Rounds rounds = [] {
        constexpr int kRounds = 7;
        constexpr int kIdleFrames = 10;
        Rounds made;
        EditorSession editor;
        MapWorldGeneratorFront front(editor.Controller());
        for (int round = 0; round < kRounds; ++round) {
            editor.Controller().NewMap(false);
            // The same picture without the work: the busy window over the editor.
            editor.Controller().Ui()->Busy(KitTexts::Of(MapWorldGeneratorFront::BusyPlanning));
            std::vector<double> idle;
            for (int frame = 0; frame < kIdleFrames; ++frame) idle.push_back(editor.Frame());
            editor.Controller().Ui()->CloseModal();
            std::vector<double> planning{0};
            std::vector<double> placing{0};
            front.GenerateWorld(kSeed, MapWorldGenerator::WorldStyle::Balanced);
            // The frame in which the world goes into the map is the first of placing it.
            while (front.Generating()) {
                const bool placed = editor.Controller().Map().worldSeed == kSeed;
                const double frame = editor.Frame();
                (placed || editor.Controller().Map().worldSeed == kSeed ? placing : planning).push_back(frame);
            }
            made.planning.push_back(std::ranges::max(planning));
            made.placing.push_back(std::ranges::max(placing));
            made.longest.push_back(std::max(made.planning.back(), made.placing.back()));
            made.bound.push_back(1.2 * Median(idle));
            made.frames += planning.size() + placing.size() - 2;
        }
        return made;
    }();
    return rounds;
}

void Report(benchmark::State& state, const std::vector<double>& values) {
    size_t round = 0;
    for (auto _ : state) state.SetIterationTime(values[round++ % values.size()] / 1000);
    const Rounds& rounds = Measure();
    size_t over = 0;
    for (size_t index = 0; index < rounds.longest.size(); ++index) over += rounds.longest[index] > rounds.bound[index];
    state.counters["rounds_over"] = static_cast<double>(over);
    state.counters["frames"] = static_cast<double>(rounds.frames) / static_cast<double>(rounds.longest.size());
    state.counters["planning_max_ms"] = std::ranges::max(rounds.planning);
    state.counters["placing_max_ms"] = std::ranges::max(rounds.placing);
}

void Generating(benchmark::State& state) {
    Report(state, Measure().longest);
}

void Bound(benchmark::State& state) {
    Report(state, Measure().bound);
}

BENCHMARK(Generating)->Name("WorldGenerate/ours")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(Bound)->Name("WorldGenerate/limit")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

#include <algorithm>
#include <chrono>
#include <numeric>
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
/// `planning_max_ms` and `placing_max_ms` are the longest frames of each part. So that the bound can be judged, each
/// round then shows the busy window over the new world with no work behind it for as many frames as the generation
/// took: `idle_longest_ms` is the longest of those, a mean of the rounds as `ours` is, and `idle_rounds_over` counts
/// the rounds in which even that went over the bound; `behind_vs_idle` is the middle frame behind the generation over
/// the middle one of the ten before it.
struct Rounds {
    std::vector<double> longest;
    std::vector<double> bound;
    std::vector<double> planning;
    std::vector<double> placing;
    std::vector<double> idleLongest;
    std::vector<double> middleRatio;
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
            const size_t behind = planning.size() + placing.size() - 2;
            std::vector<double> all(planning.begin() + 1, planning.end());
            all.insert(all.end(), placing.begin() + 1, placing.end());
            // As many frames without work, over the new world, once the window's first frame has been drawn.
            editor.Controller().Ui()->Busy(KitTexts::Of(MapWorldGeneratorFront::BusyPlanning));
            editor.Frame();
            std::vector<double> after;
            for (size_t frame = 0; frame < behind; ++frame) after.push_back(editor.Frame());
            editor.Controller().Ui()->CloseModal();
            made.planning.push_back(std::ranges::max(planning));
            made.placing.push_back(std::ranges::max(placing));
            made.longest.push_back(std::max(made.planning.back(), made.placing.back()));
            made.bound.push_back(1.2 * Median(idle));
            made.idleLongest.push_back(after.empty() ? 0 : std::ranges::max(after));
            made.middleRatio.push_back(all.empty() ? 0 : Median(all) / Median(idle));
            made.frames += behind;
        }
        return made;
    }();
    return rounds;
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

void Report(benchmark::State& state, const std::vector<double>& values) {
    size_t round = 0;
    for (auto _ : state) state.SetIterationTime(values[round++ % values.size()] / 1000);
    const Rounds& rounds = Measure();
    size_t over = 0;
    size_t idleOver = 0;
    for (size_t index = 0; index < rounds.longest.size(); ++index) {
        over += rounds.longest[index] > rounds.bound[index];
        idleOver += rounds.idleLongest[index] > rounds.bound[index];
    }
    state.counters["rounds_over"] = static_cast<double>(over);
    state.counters["idle_rounds_over"] = static_cast<double>(idleOver);
    state.counters["idle_longest_ms"] = Mean(rounds.idleLongest);
    state.counters["behind_vs_idle"] = Median(rounds.middleRatio);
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

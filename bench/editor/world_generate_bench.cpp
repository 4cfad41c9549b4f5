#include <algorithm>
#include <chrono>
#include <deque>
#include <numeric>
#include <utility>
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

/// Each round generates a world of 160 by 160 cells behind the busy window and then shows the same window over the new
/// world with no work behind it for as many frames, so that each frame behind the generation, from the press until
/// the world stands in the map and the window closes (the planning on its own thread and the putting of its world in
/// place, on the main thread), has one without it to be measured against: both are ranked by their length, and the
/// longest of each is measured against the longest of the other, the middle one against the middle one, and so on.
/// Frames differ by chance even with nothing behind them, the longest of a hundred by more than a fifth of the middle
/// one, so a frame is measured against one of the same rank, not against a middle one. `ours` is the frame behind the
/// generation of the rank where it exceeds its fellow without work by the largest share, and `limit` 1.2 times that
/// fellow, each a mean of the rounds: no frame behind the generation may be longer than 1.2 times the frame without
/// it of its rank. `rounds_over` counts the rounds in which one was, `ranks_over` is the share of the ranks that were,
/// `behind_vs_idle` the middle frame behind the generation over the middle one without it, `longest_ms` and
/// `idle_longest_ms` the longest of each, `planning_max_ms` and `placing_max_ms` the longest frames of each part, and
/// `frames` the frames behind it in a round. As many frames without work again are measured against the first ones
/// in the same way: `idle_vs_idle` is the largest share by which one of them exceeds its fellow of the same rank, a
/// mean of the rounds, and `idle_rounds_over` counts the rounds in which that share was more than 1.2, so that what
/// chance alone gives the measure on the machine as it is stands beside what the generation gives it.
struct Rounds {
    std::vector<double> worst;
    std::vector<double> bound;
    std::vector<double> longest;
    std::vector<double> idleLongest;
    std::vector<double> planning;
    std::vector<double> placing;
    std::vector<double> ranksOver;
    std::vector<double> middleRatio;
    std::vector<double> idleWorstRatio;
    size_t frames = 0;
};

/// The largest share by which a frame of `frames` exceeds the frame of `fellows` of the same rank, and its rank; both
/// sorted, of one length.
std::pair<size_t, double> WorstRank(const std::vector<double>& frames, const std::vector<double>& fellows) {
    size_t worst = 0;
    for (size_t rank = 0; rank < frames.size(); ++rank) {
        if (frames[rank] * fellows[worst] > frames[worst] * fellows[rank]) worst = rank;
    }
    return {worst, frames.empty() ? 0 : frames[worst] / fellows[worst]};
}

Rounds MeasureRounds(EditorSession& editor) {
    constexpr int kRounds = 7;
    constexpr int kWarmFrames = 10;
    Rounds made;
    MapWorldGeneratorFront front(editor.Controller());
    for (int round = 0; round < kRounds; ++round) {
        editor.Controller().NewMap(false);
        // The window has drawn its first frames before the press, as it has for the frames without work after it.
        editor.Controller().Ui()->Busy(KitTexts::Of(MapWorldGeneratorFront::BusyPlanning));
        for (int frame = 0; frame < kWarmFrames; ++frame) editor.Frame();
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
        std::vector<double> behind(planning.begin() + 1, planning.end());
        behind.insert(behind.end(), placing.begin() + 1, placing.end());
        // As many frames without work, over the new world, once the window's first frame has been drawn.
        editor.Controller().Ui()->Busy(KitTexts::Of(MapWorldGeneratorFront::BusyPlanning));
        editor.Frame();
        std::vector<double> idle;
        for (size_t frame = 0; frame < behind.size(); ++frame) idle.push_back(editor.Frame());
        std::vector<double> idleAgain;
        for (size_t frame = 0; frame < behind.size(); ++frame) idleAgain.push_back(editor.Frame());
        editor.Controller().Ui()->CloseModal();
        if (behind.empty()) continue;
        std::ranges::sort(behind);
        std::ranges::sort(idle);
        std::ranges::sort(idleAgain);
        size_t over = 0;
        for (size_t rank = 0; rank < behind.size(); ++rank) over += behind[rank] > 1.2 * idle[rank];
        const size_t worst = WorstRank(behind, idle).first;
        made.idleWorstRatio.push_back(WorstRank(idleAgain, idle).second);
        made.worst.push_back(behind[worst]);
        made.bound.push_back(1.2 * idle[worst]);
        made.longest.push_back(behind.back());
        made.idleLongest.push_back(idle.back());
        made.planning.push_back(std::ranges::max(planning));
        made.placing.push_back(std::ranges::max(placing));
        made.ranksOver.push_back(static_cast<double>(over) / static_cast<double>(behind.size()));
        made.middleRatio.push_back(Median(behind) / Median(idle));
        made.frames += behind.size();
    }
    return made;
}

/// The rounds of one repetition, measured by whichever of `ours` and `limit` comes to it first and read again by the
/// other, so that both tell of the same frames and each repetition of them of frames of its own. The editor stays open
/// from one repetition to the next.
const Rounds& Measure(size_t repetition) {
    static EditorSession editor;
    static std::deque<Rounds> measured;
    while (measured.size() <= repetition) measured.push_back(MeasureRounds(editor));
    return measured[repetition];
}

double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

/// Each of the two is run once a repetition, as its iterations are fixed: its `runs` counts them.
void Report(benchmark::State& state, size_t& runs, std::vector<double> Rounds::* values) {
    const Rounds& rounds = Measure(runs++);
    const std::vector<double>& times = rounds.*values;
    size_t round = 0;
    for (auto _ : state) state.SetIterationTime(times[round++ % times.size()] / 1000);
    size_t over = 0;
    for (size_t index = 0; index < rounds.worst.size(); ++index) over += rounds.worst[index] > rounds.bound[index];
    state.counters["rounds_over"] = static_cast<double>(over);
    state.counters["idle_vs_idle"] = Mean(rounds.idleWorstRatio);
    state.counters["idle_rounds_over"] =
        static_cast<double>(std::ranges::count_if(rounds.idleWorstRatio, [](double ratio) { return ratio > 1.2; }));
    state.counters["ranks_over"] = Mean(rounds.ranksOver);
    state.counters["behind_vs_idle"] = Median(rounds.middleRatio);
    state.counters["longest_ms"] = Mean(rounds.longest);
    state.counters["idle_longest_ms"] = Mean(rounds.idleLongest);
    state.counters["frames"] = static_cast<double>(rounds.frames) / static_cast<double>(rounds.worst.size());
    state.counters["planning_max_ms"] = std::ranges::max(rounds.planning);
    state.counters["placing_max_ms"] = std::ranges::max(rounds.placing);
}

void Generating(benchmark::State& state) {
    static size_t runs = 0;
    Report(state, runs, &Rounds::worst);
}

void Bound(benchmark::State& state) {
    static size_t runs = 0;
    Report(state, runs, &Rounds::bound);
}

BENCHMARK(Generating)->Name("WorldGenerate/ours")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(Bound)->Name("WorldGenerate/limit")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

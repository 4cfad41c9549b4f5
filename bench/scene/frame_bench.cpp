/*
 * Times RunFrame with many stepping components, and with a few among many idle ones, each beside a
 * baseline that does less. Frames builds its objects and warms up outside the timed loop, so that
 * loop holds RunFrame alone. The stepping case is set against a bare loop of virtual calls, the
 * idle case against itself without the idle objects.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/application.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

class Counter final : public Component {
    void OnFrame() override { benchmark::DoNotOptimize(++_frames); }
    int _frames = 0;
};

class Scenery final : public Component {};

void Frames(benchmark::State& state, int stepping, int idle) {
    Application app(std::make_shared<SimulatedClock>());
    for (int i = 0; i < stepping; ++i) Object::Create("Counter").Add<Counter>();
    for (int i = 0; i < idle; ++i) Object::Create("Scenery").Add<Scenery>();
    // These two frames are untimed, which keeps work done only in the objects' first frames out of
    // the figure.
    for (int warmUp = 0; warmUp < 2; ++warmUp) app.RunFrame();
    for (auto _ : state) app.RunFrame();
}

void PlainVirtualCalls(benchmark::State& state) {
    struct Stepper {
        virtual ~Stepper() = default;
        virtual void Step() = 0;
    };
    struct PlainCounter final : Stepper {
        void Step() override { benchmark::DoNotOptimize(++frames); }
        int frames = 0;
    };

    std::vector<std::unique_ptr<Stepper>> steppers(10'000);
    for (auto& stepper : steppers) stepper = std::make_unique<PlainCounter>();
    // Lets the array escape, so that the compiler cannot rely on what it holds and turn the
    // virtual calls into direct ones.
    benchmark::DoNotOptimize(steppers.data());
    for (auto _ : state) {
        for (const auto& stepper : steppers) stepper->Step();
    }
}

BENCHMARK_CAPTURE(Frames, , 10'000, 0)->Name("Step/ours");
BENCHMARK(PlainVirtualCalls)->Name("Step/limit");
BENCHMARK_CAPTURE(Frames, , 1'000, 100'000)->Name("IdleObjects/ours");
BENCHMARK_CAPTURE(Frames, , 1'000, 0)->Name("IdleObjects/limit");

}  // namespace
}  // namespace cinder

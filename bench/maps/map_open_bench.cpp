#include <benchmark/benchmark.h>
#include <time.h>

#include "bench/support/signed_in/signed_in_world.h"
#include "client/maps/map_ui.h"
#include "client/maps/tile_map_ui.h"
#include "engine/render/gl/device.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr const char* kName = "Картограф";
/// What a frame with the map window open over the world may cost, as a share of one without it.
constexpr double kMapShare = 1.2;
/// Frames drawn before any is timed: half a second of a player's, in which a text whose scale pulses, as the hint of
/// the keys does, has put its glyphs on the page at every position between pixels that it takes. Until then each frame
/// adds a few to the page, which every picture that shows text, the map's markers among them, has to follow.
constexpr int kSettlingFrames = 30;

/// The client signed in, with the map window to open over his world.
class World : public SignedInWorld {
public:
    /// With a screen of `size`.
    explicit World(Vec2i size = Window::kDefaultSize)
        : SignedInWorld(
              {.character = kName, .size = size, .ready = [] { return MapUI::Instance && TileMapUI::Instance; }}) {}

    void OpenMap() {
        Player().Click("MapButton");
        Wait([] { return MapUI::Instance->IsOpen(); });
        RunFor(1s);
        DrawFrame();
    }

    void Settle() {
        for (int frame = 0; frame < kSettlingFrames; ++frame) DrawFrame();
    }

    void OpenTiledMap() {
        OpenMap();
        Wait([this] { return Player().Finds("TileMapButton"); });
        Player().Click("TileMapButton");
        Wait([this] { return Player().Finds("TileMapSheet"); });
        RunFor(1s);
        DrawFrame();
    }
};

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// What a frame costs in processor time of all the client's threads, the software renderer's among them: unlike the
/// real clock, it does not grow with what else the machine runs.
double TimedFrame(World& world) {
    const double start = ProcessSeconds();
    world.DrawFrame();
    return ProcessSeconds() - start;
}

/// The draw calls and triangles of the latest frame.
void CountDraws(benchmark::State& state) {
    const gl::Device::Counts& counts = Service<Window>().Device().FrameCounts();
    state.counters["draw_calls"] = counts.drawCalls;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
}

/// A frame with the map window open over the world, its local page showing.
void MapOpenFrames(benchmark::State& state, Vec2i size) {
    World world(size);
    world.OpenMap();
    world.Settle();
    const int64_t kept = Service<Window>().Device().PicturesKept();
    for (auto _ : state) state.SetIterationTime(TimedFrame(world));
    CountDraws(state);
    // The map camera's picture, where it came out as the frame before's.
    state.counters["pictures_kept"] = benchmark::Counter(
        static_cast<double>(Service<Window>().Device().PicturesKept() - kept), benchmark::Counter::kAvgIterations);
    state.SetLabel(MapUI::Instance->IsOpen() ? "open" : "closed");
}

/// A frame of the world with no map window, times what the window may add to it.
void MapOpenLimit(benchmark::State& state, Vec2i size) {
    World world(size);
    world.Settle();
    for (auto _ : state) state.SetIterationTime(TimedFrame(world) * kMapShare);
    CountDraws(state);
}

/// A frame of the tiled world map wheeled in to its finest level, and how many of that level's tiles are shown.
void TiledMapFrames(benchmark::State& state) {
    World world;
    world.OpenTiledMap();
    TileMapUI& map = *TileMapUI::Instance;
    for (int notch = 0; notch < 40 && map.TargetScale() < map.MaxScale(); ++notch) {
        world.Player().Scroll("TileMapViewport", 1);
    }
    world.Wait([&] { return map.CurrentScale() == map.MaxScale(); });
    world.RunFrames(10);
    for (auto _ : state) state.SetIterationTime(TimedFrame(world));
    const int across = 1 << map.TileLevel();
    state.counters["tiles_shown"] = map.ShownTileCount();
    state.counters["tiles_of_level"] = across * across;
    state.counters["level"] = map.TileLevel();
}

constexpr Vec2i kFullHd{1920, 1080};

// In manual time: the processor time of the whole process, as the software renderer works on threads of its own.
BENCHMARK_CAPTURE(MapOpenFrames, , Window::kDefaultSize)
    ->Name("MapOpen/ours")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapOpenLimit, , Window::kDefaultSize)
    ->Name("MapOpen/limit")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TiledMapFrames)->Name("MapOpen/tiles")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapOpenFrames, , kFullHd)
    ->Name("MapOpen/ours/1920x1080")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapOpenLimit, , kFullHd)
    ->Name("MapOpen/limit/1920x1080")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "client/maps/map_ui.h"
#include "client/maps/tile_map_ui.h"
#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

namespace cinder {
namespace {

constexpr const char* kName = "Картограф";
/// What a frame with the map window open over the world may cost, as a share of one without it.
constexpr double kMapShare = 1.2;
/// Frames drawn before any is timed: half a second of a player's, in which a text whose scale pulses, as the hint of
/// the keys does, has put its glyphs on the page at every position between pixels that it takes. Until then each frame
/// adds a few to the page, which every picture that shows text, the map's markers among them, has to follow.
constexpr int kSettlingFrames = 30;

/// The whole client, signed in and standing where its character entered, drawing each frame into a target.
class World {
public:
    /// With a screen of `size`.
    explicit World(Vec2i size = Window::kDefaultSize) : _screen(Texture::CreateTarget("Screen", size.x, size.y)) {
        Service<Platform>().isMobile = false;
        Service<Preferences>().SetInt(ErrorReporter::PrefConsent, 0);
        // A player who has chosen his controls: the chooser would cover the HUD's map button.
        Service<Preferences>().SetInt(ControlSchemeChooser::ChosenKey, 1);
        TokenStore::Save(_session.Server().TokenFor(kName));
        _session.RunFrames(2);
        if (size != Window::kDefaultSize) _player.Resize(size.x, size.y);
        _player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        Wait([] { return Scenes::Active().Name() == "Menu_Online_1"; });
        _player.Click(kName).Click("PlayButton");
        Wait([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); });
        Wait([] { return !Scenes::Find("Menu_Online_1"); });
        Wait([] { return MapUI::Instance && TileMapUI::Instance; });
        _session.RunFor(std::chrono::seconds(2));
        DrawFrame();
    }

    drive::Player& Player() { return _player; }
    void RunFrames(int frames) { _session.RunFrames(frames); }

    void DrawFrame() {
        _session.RunFrames(1);
        Service<RenderPipeline>().DrawScreen(*_screen);
        glFinish();
    }

    void OpenMap() {
        _player.Click("MapButton");
        Wait([] { return MapUI::Instance->IsOpen(); });
        _session.RunFor(std::chrono::seconds(1));
        DrawFrame();
    }

    void Settle() {
        for (int frame = 0; frame < kSettlingFrames; ++frame) DrawFrame();
    }

    void OpenTiledMap() {
        OpenMap();
        Wait([this] { return _player.Finds("TileMapButton"); });
        _player.Click("TileMapButton");
        Wait([this] { return _player.Finds("TileMapSheet"); });
        _session.RunFor(std::chrono::seconds(1));
        DrawFrame();
    }

    void Wait(const std::function<bool()>& condition) {
        if (!_session.RunUntil(condition, std::chrono::seconds(60))) {
            throw std::runtime_error("The client did not get where the benchmark needs it");
        }
    }

private:
    drive::Session _session;
    drive::Player _player{_session};
    Asset<Texture> _screen;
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

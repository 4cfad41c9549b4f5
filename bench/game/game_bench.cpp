#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include "base/random.h"
#include "bench/support/frame_floor.h"
#include "bench/support/frame_pace.h"
#include "bench/support/signed_in/signed_in_world.h"
#include "client/building/fences/fence_client_registry.h"
#include "client/maps/mini_map_hud.h"
#include "client/player/player_client_registry.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/still_world.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/builds.h"
#include "tools/standin/features/location_ground.h"

namespace {

/// Allocations on any thread, for the frames that count them.
std::atomic<int64_t> allocations{0};
/// The bytes that what operator new gave holds now, so that a heap that grows is told from other memory.
std::atomic<int64_t> liveBytes{0};

void Free(void* memory) noexcept {
    if (memory) liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
    std::free(memory);
}

}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(memory)), std::memory_order_relaxed);
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete[](void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    Free(memory);
}

namespace cinder {
namespace {

constexpr const char* kName = "Путник";
constexpr Seconds kDeltaEvery{1.0 / 20};
/// Where the crowd stands around the player, in world units: inside the follow camera's view.
constexpr Vec2 kCrowdSpread{9, 5};
constexpr uint8_t kWalk = 1;
/// The home shelter, where the player builds on his own ground cover.
constexpr int32_t kHomeScene = 23;
constexpr int kBuilds = 500;
/// Fences in rows of the build grid about the player, end to end: each covers two cells of its row.
constexpr int kBuildsAcross = 25;

double MegabytesResident() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const gl::Device::Counts& FrameCounts() {
    return Service<Window>().Device().FrameCounts();
}

/// The client signed in as a player who knows the game, with the features that the benchmarks bring into his world.
class World : public SignedInWorld {
public:
    /// On a phone or a desktop, with a screen of `size`.
    explicit World(bool phone = false, Vec2i size = Window::kDefaultSize)
        : SignedInWorld({.character = kName, .phone = phone, .size = size, .knowsTheGame = true}) {}

    /// The player's home shelter, with its ground cover as the stand-in lays it and the minimap showing.
    void EnterHome() {
        Server().MoveTo(Server().Client(), kHomeScene, standin::EntryOf(Server(), kHomeScene));
        Wait([] {
            return Scenes::Active().BuildIndex() == kHomeScene && PlayerClientRegistry::Instance &&
                   PlayerClientRegistry::Instance->LocalView();
        });
        Wait([] { return MiniMapHud::IsShowing(); });
        RunFor(2s);
        DrawFrame();
    }

    /// Fences of the player's placed in rows about him, as the stand-in places them, more than his shelter takes.
    void AddBuilds(int count) {
        const Vec2i middle = standin::BuildCellOf(Home());
        const Vec2i corner = middle - Vec2i(kBuildsAcross, count / kBuildsAcross / 2);
        for (int index = 0; index < count; ++index) {
            const Vec2i cell = corner + Vec2i(2 * (index % kBuildsAcross), index / kBuildsAcross);
            const InventoryUseItemRequest use{.pos = CellMiddle(cell), .isBuild = true};
            if (!standin::LayBuild(Server(), Server().Client(), use, "Забор")) {
                throw std::runtime_error("A build was refused");
            }
        }
        Wait([count] {
            return FenceClientRegistry::Instance &&
                   FenceClientRegistry::Instance->Views().size() >= static_cast<size_t>(count);
        });
        RunFor(2s);
        DrawFrame();
    }
    Vec2 Home() { return Server().Client().character->position; }
    int32_t Scene() { return Server().Client().character->scene; }

    /// Players walking to and fro and creatures standing around the player, moved `kDeltaEvery`; again, more of them.
    void AddCrowd(int players, int creatures) {
        Random random(3 + static_cast<int>(_walkers.size()));
        const Vec2 home = Home();
        const auto scatter = [&] { return home + (Vec2(random.Value(), random.Value()) * 2.0f - 1.0f) * kCrowdSpread; };
        for (int index = 0; index < players; ++index) {
            const std::string name = "Толпа" + std::to_string(_walkers.size());
            _walkers.push_back(&Server().AddBot(name, Scene(), scatter()));
        }
        int32_t kind = 0;
        for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
            if (!entry.isBoss && !NpcCatalog::IsAquatic(entry.kind)) kind = entry.kind;
        }
        for (int index = 0; index < creatures; ++index) {
            _creatures.push_back({.id = 50'000 + static_cast<int32_t>(_creatures.size()),
                                  .pos = scatter(),
                                  .kind = kind,
                                  .displayName = std::string(NpcCatalog::NameFor(kind)),
                                  .alive = true,
                                  .hpMax = 100,
                                  .hp = 100,
                                  .calm = true,
                                  .level = 1});
        }
        if (creatures > 0) {
            Server().Broadcast(Scene(), NpcSpawnMsg{.serverTime = Server().Now().count(), .items = _creatures});
        }
        if (!std::exchange(_stepping, true)) Server().Every(kDeltaEvery, [this] { Step(); });
        RunFor(2s);
        DrawFrame();
    }

private:
    /// The middle of a cell of the build grid, whose cells are unit squares turned by 45 degrees in a world squashed
    /// to half its height.
    static Vec2 CellMiddle(Vec2i cell) {
        constexpr float kCos = 0.70710677f;
        const Vec2 turned = Vec2(cell) + 0.5f;
        return {(turned.x - turned.y) / (2 * kCos), (turned.x + turned.y) / (4 * kCos)};
    }

    void Step() {
        const float sway = (++_step % 20 < 10 ? 1.0f : -1.0f) * 0.1f;
        std::vector<PlayerStateNet> walkers;
        for (size_t index = 0; index < _walkers.size(); ++index) {
            Vec2& position = _walkers[index]->character->position;
            position.x += index % 2 == 0 ? sway : -sway;
            walkers.push_back({.connectionId = _walkers[index]->Id(),
                               .x = position.x,
                               .y = position.y,
                               .speed = 2,
                               .alive = true,
                               .viewPrefabName = "",
                               .legs = kWalk,
                               .body = kWalk,
                               .facingSign = static_cast<int8_t>(sway > 0 ? 1 : -1)});
        }
        for (size_t index = 0; index < _creatures.size(); ++index) {
            _creatures[index].pos.y += index % 2 == 0 ? sway : -sway;
            _creatures[index].run = true;
        }
        const double now = std::chrono::duration<double>(Server().Now()).count();
        if (!walkers.empty()) Server().Broadcast(Scene(), PlayerDeltaMsg{.items = walkers, .serverTime = now});
        if (!_creatures.empty()) Server().Broadcast(Scene(), NpcDeltaMsg{.serverTime = now, .items = _creatures});
    }

    std::vector<standin::Peer*> _walkers;
    std::vector<NpcState> _creatures;
    int _step = 0;
    bool _stepping = false;
};

void ReportFrame(benchmark::State& state) {
    state.counters["draw_calls"] = FrameCounts().drawCalls;
    state.counters["triangles"] = static_cast<double>(FrameCounts().triangles);
}

/// The screen's next frame, as the device records its draws into the screen's target; none if it drew nothing there.
std::vector<DrawList> RecordFrame(World& world) {
    return RecordScreenFrame(world.Screen(), [&] { world.DrawFrame(); });
}

/// The screen's next frame as it is drawn with every still renderer hidden: what moves, and the overlays.
std::vector<DrawList> RecordMoving(World& world) {
    const Rect everywhere = Rect::FromMinMax(Vec2(-1e6f), Vec2(1e6f));
    std::vector<Renderer*> still;
    for (const VisibleRenderer& found : Service<RendererIndex>().FindVisible(everywhere, Layers::kAll)) {
        if (found.renderer->IsStill() && !found.renderer->IsForcedHidden()) still.push_back(found.renderer);
    }
    for (Renderer* renderer : still) renderer->SetForcedHidden(true);
    std::vector<DrawList> frame = RecordFrame(world);
    for (Renderer* renderer : still) renderer->SetForcedHidden(false);
    return frame;
}

void DrawFloor(benchmark::State& state, const std::vector<DrawList>& frame, const std::vector<DrawList>& earlier,
               const Bitmap& picture) {
    if (frame.empty()) return state.SkipWithError("The screen's frame was not recorded");
    const Floor floor(frame, earlier, picture);
    // Ended as the world's frame is.
    const auto draw = [&] {
        ShowFrameBefore();
        floor.Draw();
        EndFrameAsSwapped();
    };
    draw();
    if (glGetError() != GL_NO_ERROR) return state.SkipWithError("The draw calls failed");
    for (auto _ : state) draw();
    state.counters["moving_triangles"] = static_cast<double>(floor.MovingTriangles());
    state.counters["screens_filled"] = floor.ScreensFilled();
    state.counters["triangles"] = static_cast<double>(floor.Triangles());
}

/// With the tiles of the still world that were drawn again in the frames measured, and how many screens of pixels the
/// frame after them fills.
void TimedFrames(benchmark::State& state, World& world) {
    const int64_t tiles = Service<StillWorld>().TilesDrawn();
    for (auto _ : state) world.DrawFrame();
    ReportFrame(state);
    state.counters["tiles_drawn"] = benchmark::Counter(static_cast<double>(Service<StillWorld>().TilesDrawn() - tiles),
                                                       benchmark::Counter::kAvgIterations);
    state.counters["screens_filled"] = ScreensFilled(RecordFrame(world));
}

void CrowdFrames(benchmark::State& state, int players, int creatures) {
    World world;
    world.AddCrowd(players, creatures);
    TimedFrames(state, world);
}

/// The crowd's frame where everything that stood still before the crowd came is one opaque picture.
void CrowdFloor(benchmark::State& state) {
    World world;
    const std::vector<DrawList> before = RecordFrame(world);
    world.AddCrowd(200, 300);
    const std::vector<DrawList> frame = RecordFrame(world);
    if (before.empty()) return state.SkipWithError("The screen's frame was not recorded");
    DrawFloor(state, frame, before, world.Picture());
}

/// The crowd among the builds of the home shelter.
void CrowdBuiltFrames(benchmark::State& state) {
    World world;
    world.EnterHome();
    world.AddBuilds(kBuilds);
    world.AddCrowd(200, 300);
    TimedFrames(state, world);
    state.SetLabel(Scenes::Active().Name());
}

/// The crowd's frame among the builds where the still world, the shelter's ground and scenery, its cover and its
/// builds, is one opaque picture, with what is not still and the overlays drawn over it.
void CrowdBuiltFloor(benchmark::State& state) {
    World world;
    world.EnterHome();
    world.AddBuilds(kBuilds);
    world.AddCrowd(200, 300);
    world.DrawFrame();
    const Bitmap picture = world.Picture();
    DrawFloor(state, RecordMoving(world), {}, picture);
}

/// Standing still where the character entered: resident memory and what of it the client's objects hold, draw calls,
/// and the allocations of the median frame.
void Camp(benchmark::State& state) {
    World world;
    std::vector<int64_t> counts;
    for (auto _ : state) {
        const int64_t before = allocations.load();
        world.DrawFrame();
        counts.push_back(allocations.load() - before);
    }
    std::ranges::sort(counts);
    ReportFrame(state);
    state.counters["allocations_median"] = static_cast<double>(counts[counts.size() / 2]);
    state.counters["resident_MB"] = MegabytesResident();
    state.counters["heap_MB"] = static_cast<double>(liveBytes.load()) / (1024.0 * 1024.0);
    state.SetLabel(Scenes::Active().Name());
}

void CampFrames(benchmark::State& state, Vec2i size) {
    World world(false, size);
    TimedFrames(state, world);
}

/// The camp's frame where what looks the same a second later is one opaque picture.
void CampFloor(benchmark::State& state, Vec2i size) {
    World world(false, size);
    const std::vector<DrawList> before = RecordFrame(world);
    world.RunFor(1s);
    const std::vector<DrawList> frame = RecordFrame(world);
    if (before.empty()) return state.SkipWithError("The screen's frame was not recorded");
    DrawFloor(state, frame, before, world.Picture());
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MedianFrameSeconds(World& world, int frames) {
    std::vector<double> times;
    for (int frame = 0; frame < frames; ++frame) {
        const double start = ThreadSeconds();
        world.DrawFrame();
        times.push_back(ThreadSeconds() - start);
    }
    std::ranges::nth_element(times, times.begin() + frames / 2);
    return times[frames / 2];
}

constexpr int kFewPlayers = 100;
constexpr int kManyPlayers = 400;
/// What the client may spend on this thread for each player that it draws, in a frame.
constexpr double kPlayerBudget = 40e-6;

/// In processor time of this thread, what the client itself spends on one more player of a crowd, beside the
/// renderer's threads: each frame's time among 400 players less the median among 100, shared by the 300 more.
void PlayerCost(benchmark::State& state) {
    World world;
    world.AddCrowd(kFewPlayers, 0);
    const double few = MedianFrameSeconds(world, 30);
    world.AddCrowd(kManyPlayers - kFewPlayers, 0);
    for (auto _ : state) {
        const double start = ThreadSeconds();
        world.DrawFrame();
        state.SetIterationTime(std::max(ThreadSeconds() - start - few, 0.0) / (kManyPlayers - kFewPlayers));
    }
}

void PlayerBudget(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(kPlayerBudget);
}

constexpr int kPhoneFrames = 200;
/// Later than the sign-in ends.
constexpr Seconds kPhoneStart{5};

/// A full HD frame, as on a phone, or as on a desktop times what a phone's may cost of it.
void PhoneFrames(benchmark::State& state, bool phone) {
    constexpr double kPhoneShare = 0.75;
    World world(phone, {1920, 1080});
    // Each run starts at the same moment of the stand-in's clock, which the passers-by walk by, however many frames
    // the sign-in took.
    world.Wait([&] { return world.Server().Now() >= kPhoneStart; });
    const int64_t tiles = Service<StillWorld>().TilesDrawn();
    std::vector<gl::Device::Counts> counts;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.DrawFrame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() * (phone ? 1 : kPhoneShare));
        counts.push_back(FrameCounts());
    }
    // Those of the median frame rather than the last: the camp's passers-by, walking into cells of the still world's
    // tiles, draw some of them again in a frame of twenty or so, which then sends three to six times the triangles.
    std::ranges::nth_element(counts, counts.begin() + counts.size() / 2, {}, &gl::Device::Counts::triangles);
    state.counters["draw_calls"] = counts[counts.size() / 2].drawCalls;
    state.counters["triangles"] = static_cast<double>(counts[counts.size() / 2].triangles);
    state.counters["tiles_drawn"] = benchmark::Counter(static_cast<double>(Service<StillWorld>().TilesDrawn() - tiles),
                                                       benchmark::Counter::kAvgIterations);
    // The world drawn at a smaller scale counts by its share of the screen's pixels, and its stretch as one screen.
    double screens = ScreensFilled(RecordFrame(world));
    if (const Texture* scaled = Service<RenderPipeline>().ScaledScreen()) {
        const Vec2 share = Vec2(scaled->Size()) / Vec2(world.Screen().Size());
        screens += ScreensFilled(RecordScreenFrame(*scaled, [&] { world.DrawFrame(); })) * share.x * share.y;
    }
    state.counters["screens_filled"] = screens;
}

constexpr Vec2i kFullHd{1920, 1080};

// First, so that its resident memory is the camp's own rather than what the crowds before it left in the heap.
BENCHMARK(Camp)->Name("Camp")->UseRealTime()->Iterations(60)->Unit(benchmark::kMillisecond);
// In real time, because the software renderer works on threads of its own.
BENCHMARK_CAPTURE(CrowdFrames, , 200, 300)->Name("Crowd/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdFloor)->Name("Crowd/limit")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdBuiltFrames)->Name("CrowdBuilt/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdBuiltFloor)->Name("CrowdBuilt/limit")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CampFrames, , Window::kDefaultSize)
    ->Name("CampFrame/ours/1280x720")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CampFloor, , Window::kDefaultSize)
    ->Name("CampFrame/limit/1280x720")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CampFrames, , kFullHd)
    ->Name("CampFrame/ours/1920x1080")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CampFloor, , kFullHd)
    ->Name("CampFrame/limit/1920x1080")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// A fixed number of frames, as a frame takes some thousand times as long as the share of it that is timed.
BENCHMARK(PlayerCost)->Name("CrowdGrowth/ours")->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayerBudget)->Name("CrowdGrowth/limit")->UseManualTime()->Unit(benchmark::kMicrosecond);
// A phone draws the world at three quarters of the screen's resolution: its frame costs at most that of a desktop's.
// The same number of frames in each, so that each run sees the camp's passers-by walk as far.
BENCHMARK_CAPTURE(PhoneFrames, , true)
    ->Name("PhoneFrame/ours")
    ->UseManualTime()
    ->Iterations(kPhoneFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhoneFrames, , false)
    ->Name("PhoneFrame/limit")
    ->UseManualTime()
    ->Iterations(kPhoneFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/random.h"
#include "bench/support/plainest_program.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

namespace {

/// Allocations on any thread, for the frames that count them.
std::atomic<int64_t> allocations{0};

}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}

namespace cinder {
namespace {

constexpr const char* kName = "Путник";
constexpr Seconds kDeltaEvery{1.0 / 20};
/// Where the crowd stands around the player, in world units: inside the follow camera's view.
constexpr Vec2 kCrowdSpread{9, 5};
constexpr uint8_t kWalk = 1;

double MegabytesResident() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const gl::Device::Counts& FrameCounts() {
    return Service<Window>().Device().FrameCounts();
}

/// The whole client, signed in and standing where its character entered, drawing each frame into a target.
class World {
public:
    /// On a phone or a desktop, with a screen of `size`.
    explicit World(bool phone = false, Vec2i size = Window::kDefaultSize)
        : _screen(Texture::CreateTarget("Screen", size.x, size.y)) {
        Service<Platform>().isMobile = phone;
        Service<Preferences>().SetInt(ErrorReporter::PrefConsent, 0);
        TokenStore::Save(_session.Server().TokenFor(kName));
        _session.RunFrames(2);
        if (size != Window::kDefaultSize) _player.Resize(size.x, size.y);
        _player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        Wait([] { return Scenes::Active().Name() == "Menu_Online_1"; });
        _player.Click(kName).Click("PlayButton");
        Wait([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); });
        Wait([] { return !Scenes::Find("Menu_Online_1"); });
        _session.RunFor(2s);
        DrawFrame();
    }

    standin::StandIn& Server() { return _session.Server(); }
    Vec2 Home() { return Server().Client().character->position; }
    int32_t Scene() { return Server().Client().character->scene; }

    void DrawFrame() {
        _session.RunFrames(1);
        Service<RenderPipeline>().DrawScreen(*_screen);
        glFinish();
    }

    /// Players walking to and fro and creatures standing around the player, moved `kDeltaEvery`.
    void AddCrowd(int players, int creatures) {
        Random random(3);
        const Vec2 home = Home();
        const auto scatter = [&] { return home + (Vec2(random.Value(), random.Value()) * 2.0f - 1.0f) * kCrowdSpread; };
        for (int index = 0; index < players; ++index) {
            _walkers.push_back(&Server().AddBot("Толпа" + std::to_string(index), Scene(), scatter()));
        }
        int32_t kind = 0;
        for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
            if (!entry.isBoss && !NpcCatalog::IsAquatic(entry.kind)) kind = entry.kind;
        }
        for (int index = 0; index < creatures; ++index) {
            _creatures.push_back({.id = 50'000 + index,
                                  .pos = scatter(),
                                  .kind = kind,
                                  .displayName = std::string(NpcCatalog::NameFor(kind)),
                                  .alive = true,
                                  .hpMax = 100,
                                  .hp = 100,
                                  .calm = true,
                                  .level = 1});
        }
        Server().Broadcast(Scene(), NpcSpawnMsg{.serverTime = Server().Now().count(), .items = _creatures});
        Server().Every(kDeltaEvery, [this] { Step(); });
        _session.RunFor(2s);
        DrawFrame();
    }

private:
    void Wait(const std::function<bool()>& condition) {
        if (!_session.RunUntil(condition, 60s)) throw std::runtime_error("The client did not reach the world");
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

    drive::Session _session;
    drive::Player _player{_session};
    Asset<Texture> _screen;
    std::vector<standin::Peer*> _walkers;
    std::vector<NpcState> _creatures;
    int _step = 0;
};

void ReportFrame(benchmark::State& state) {
    state.counters["draw_calls"] = FrameCounts().drawCalls;
    state.counters["triangles"] = static_cast<double>(FrameCounts().triangles);
}

void CrowdFrames(benchmark::State& state, int players, int creatures) {
    World world;
    world.AddCrowd(players, creatures);
    for (auto _ : state) world.DrawFrame();
    ReportFrame(state);
}

/// The triangles that the crowd's frame drew, uploaded once and drawn by one call with what the frame left bound.
void RawDrawCall(benchmark::State& state) {
    World world;
    world.AddCrowd(200, 300);
    gl::Device& device = Service<Window>().Device();
    device.RecordFrames(true);
    world.DrawFrame();
    world.DrawFrame();
    const DrawList frame = *device.RecordedFrame();
    device.RecordFrames(false);

    glBufferData(GL_ARRAY_BUFFER, std::span(frame.vertices).size_bytes(), frame.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(frame.indices).size_bytes(), frame.indices.data(), GL_STATIC_DRAW);
    UsePlainestProgram();
    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame.indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    };
    draw();
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("The draw call failed");
    for (auto _ : state) draw();
    const size_t triangles = frame.indices.size() / 3;  // Three indices to a triangle.
    state.counters["triangles"] = static_cast<double>(triangles);
}

/// Standing still where the character entered: resident memory, draw calls, and the allocations of the median frame.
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
    state.SetLabel(Scenes::Active().Name());
}

/// Standing where the character entered, on a full HD screen, as on a phone or on a desktop.
void FullHdCamp(benchmark::State& state, bool phone) {
    World world(phone, {1920, 1080});
    for (auto _ : state) world.DrawFrame();
    ReportFrame(state);
}

// First, so that its resident memory is the camp's own rather than what the crowds before it left in the heap.
BENCHMARK(Camp)->Name("Camp")->UseRealTime()->Iterations(60)->Unit(benchmark::kMillisecond);
// In real time, because the software renderer works on threads of its own.
BENCHMARK_CAPTURE(CrowdFrames, , 200, 300)->Name("Crowd/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RawDrawCall)->Name("Crowd/limit")->UseRealTime()->Unit(benchmark::kMillisecond);
// In processor time of this thread: what the client itself spends on a crowd, beside the renderer's threads.
BENCHMARK_CAPTURE(CrowdFrames, , 400, 0)->Name("CrowdGrowth/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrowdFrames, , 100, 0)->Name("CrowdGrowth/limit")->Unit(benchmark::kMillisecond);
// A phone draws the world at three quarters of the screen's resolution: its frame costs no more than a desktop's.
BENCHMARK_CAPTURE(FullHdCamp, , true)->Name("PhoneFrame/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullHdCamp, , false)->Name("PhoneFrame/limit")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cinder

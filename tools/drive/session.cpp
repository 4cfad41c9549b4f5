#include "tools/drive/session.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "base/log.h"
#include "engine/platform/platform.h"
#include "engine/render/window.h"
#include "tools/drive/step_failed.h"
#include "tools/standin/lockstep/lockstep.h"

namespace cinder::drive {
namespace {

/// Of real time. Work that takes longer is taken to hang: the largest world that the generator makes takes about
/// 100 s of it in the sanitised build on a loaded machine.
constexpr auto kLongestPendingWork = 300s;
constexpr int kLongestStall = 4;

/// A whole number of the text, or `fallback` when it holds none.
int64_t NumberOr(std::string_view text, int64_t fallback) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? number : fallback;
}

}  // namespace

std::filesystem::path Session::BuildFolder() {
    // Programs lie in build/<preset>/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

Session::Session() : _simulatedClock(std::make_shared<SimulatedClock>()) {
    if (const char* asked = std::getenv("CINDER_STALLS")) {
        const std::string_view knob = asked;
        const size_t colon = knob.find(':');
        _stallChance = static_cast<double>(std::clamp<int64_t>(NumberOr(knob.substr(0, colon), 0), 0, 100)) / 100;
        const int64_t seed = colon == std::string_view::npos ? Random().Next() : NumberOr(knob.substr(colon + 1), 0);
        _stalls = Random(seed);
        Log::Info("[Session] {}% of the frames stall, seed {}", _stallChance * 100, seed);
    }
    _server.emplace(standin::Options{.clock = _simulatedClock});
    _deployment = Deployment(_server->Deployment());
    Restart();
}

Session::Session(Deployment deployment) : _deployment(std::move(deployment)) {
    Restart();
}

Session::~Session() = default;

void Session::Start() {
    if (!std::exchange(_started, true)) _game->Start();
}

void Session::Restart() {
    Quit();
    _started = false;
    GameOptions options{.deployment = _deployment, .dataFolder = DataFolder(), .isolated = true};
    if (_simulatedClock) options.clock = _simulatedClock;
    _game = std::make_unique<Game>(std::move(options));
    if (_server) standin::RunInLockstep(*_server, *_game);
    Service<Platform>().language = kFirstLanguage;
}

void Session::RunFrames(int count) {
    Start();
    for (int frame = 0; frame < count; ++frame) {
        if (_simulatedClock) {
            FinishPendingWork();
            AdvanceFrame();
        } else {
            Service<Window>().WaitForNextFrame();
        }
        _game->RunFrame();
        if (_simulatedClock) Stall();
    }
}

void Session::RunStillFrames(int count) {
    Start();
    for (int frame = 0; frame < count; ++frame) _game->RunFrame();
}

void Session::RunFor(Seconds span) {
    static_cast<void>(RunUntil([] { return false; }, span));
}

bool Session::RunUntil(const std::function<bool()>& condition, Seconds limit) {
    Start();
    const Clock& clock = *_game->GetClock();
    for (const Seconds end = clock.Elapsed() + limit - _frame / 2; !condition(); RunFrames()) {
        if (clock.Elapsed() >= end) return false;
    }
    return true;
}

void Session::AdvanceFrame() {
    // The servers keep their own pace through a long frame, until the client has work pending that only its next
    // frame can finish.
    Seconds left = _frame;
    for (; left > kFrame && _game->Pending().IsIdle(); left -= kFrame) {
        _simulatedClock->Advance(kFrame);
        standin::RunBetweenFrames(*_server);
    }
    _simulatedClock->Advance(left);
}

void Session::Stall() {
    if (!_stalls.Chance(_stallChance)) return;
    for (int frame = _stalls.Range(1, kLongestStall + 1); frame > 0; --frame) _game->RunFrame();
}

/// Some work is finished only by the main thread, so frames go on while the clock stands still.
void Session::FinishPendingWork() {
    const auto deadline = std::chrono::steady_clock::now() + kLongestPendingWork;
    while (!_game->Pending().IsIdle()) {
        if (std::chrono::steady_clock::now() > deadline) throw StepFailed("pending work never finished");
        std::this_thread::sleep_for(200us);
        if (!_game->Pending().IsIdle()) _game->RunFrame();
    }
}

}  // namespace cinder::drive

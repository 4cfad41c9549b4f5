#include "tools/drive/session.h"

#include <thread>
#include <utility>

#include "engine/platform/platform.h"
#include "engine/render/window.h"
#include "tools/drive/step_failed.h"
#include "tools/standin/lockstep/lockstep.h"

namespace cinder::drive {
namespace {

/// Of real time. Work that takes longer is taken to hang.
constexpr auto kLongestPendingWork = 120s;

}  // namespace

std::filesystem::path Session::BuildFolder() {
    // Programs lie in build/<preset>/bin.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

Session::Session() : _simulatedClock(std::make_shared<SimulatedClock>()) {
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
            _simulatedClock->Advance(_frame);
        } else {
            Service<Window>().WaitForNextFrame();
        }
        _game->RunFrame();
    }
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

/*
 * Keeps the one running game's state and drives it from start-up through its frames to shutdown.
 * The constructor publishes the instance through `current`, which `App` and the service lookup
 * read, and then makes the four services that starting, running frames and quitting rely on. Each
 * service is held twice: a slot table finds it by index, and an owning list in order of creation
 * decides when it goes. Systems and start-up steps wait in one list per phase until `Run` goes
 * through them.
 */
#include "engine/scene/application.h"

#include <atomic>

#include "base/log.h"
#include "engine/scene/frame_timer.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routines/scheduler.h"
#include "engine/scene/scene_manager.h"

namespace cinder {
namespace {

Application* current = nullptr;

}  // namespace

Application& App() {
    if (!current) throw std::logic_error("There is no Application");
    return *current;
}

// The count belongs to the process rather than to an application, so a slot number stays valid for
// the next application too.
size_t detail::NewServiceSlot() {
    static std::atomic<size_t> count = 0;
    return count++;
}

void* detail::FindService(size_t slot) {
    if (!current || slot >= current->_servicesBySlot.size()) return nullptr;
    return current->_servicesBySlot[slot];
}

void detail::StoreService(size_t slot, std::shared_ptr<void> service) {
    Application& app = App();
    // Slots are numbered across the process, so one may lie well past the end: storing slot 5 in a
    // table of 2 grows it to 6 and leaves slots 2 to 4 null.
    if (slot >= app._servicesBySlot.size()) app._servicesBySlot.resize(slot + 1);
    app._servicesBySlot[slot] = service.get();
    app._services.push_back(std::move(service));
}

Application::Application(std::shared_ptr<Clock> clock) : _clock(std::move(clock)) {
    if (current) throw std::logic_error("There is an Application already");
    current = this;

    // Made first, so that they outlive every other service.
    Service<FrameTimer>().unscaledNow = _clock->Elapsed().count();
    Service<Scheduler>();
    Service<Lifecycle>();
    Service<SceneManager>();
}

Application::~Application() {
    _quitting = true;
    Log::Guard("quit", [&] { OnQuit.Raise(); });
    Service<Scheduler>().StopAll();
    Service<SceneManager>().DestroyEverything();
    // Catches whatever was started while the objects were being destroyed.
    Service<Scheduler>().StopAll();
    Service<Lifecycle>().FinishFrame();

    // What the stored functions captured is released while the services still exist.
    _systems = {};
    _startupSteps = {};
    // Last made, first destroyed. Each service leaves the list before it is destroyed, so one
    // stored meanwhile is picked up by a later round. Its slot is cleared only afterwards, so its
    // own destructor can still find it.
    while (!_services.empty()) {
        auto service = std::move(_services.back());
        _services.pop_back();
        void* const address = service.get();
        service.reset();
        std::ranges::replace(_servicesBySlot, address, nullptr);
    }
    current = nullptr;
}

void Application::RegisterComponent(const ComponentType& type) {
    _componentTypes[type.name] = &type;
}

const ComponentType* Application::FindComponentType(std::string_view name) const {
    const auto found = _componentTypes.find(name);
    return found == _componentTypes.end() ? nullptr : found->second;
}

void Application::AddSystem(FramePhase phase, std::function<void()> system) {
    _systems[static_cast<size_t>(phase)].push_back(std::move(system));
}

void Application::AddStartupStep(StartupPhase phase, std::function<void()> step) {
    _startupSteps[static_cast<size_t>(phase)].push_back(std::move(step));
}

void Application::Run(FramePhase phase) {
    for (const auto& system : _systems[static_cast<size_t>(phase)]) Log::Guard("system", system);
}

void Application::Run(StartupPhase phase) {
    for (const auto& step : _startupSteps[static_cast<size_t>(phase)]) Log::Guard("start-up", step);
}

void Application::Start() {
    Run(StartupPhase::Reset);
    Run(StartupPhase::BeforeFirstScene);
    Service<SceneManager>().LoadFirstScene();
    Run(StartupPhase::AfterFirstScene);
}

void Application::RunFrame() {
    auto& timer = Service<FrameTimer>();
    auto& lifecycle = Service<Lifecycle>();
    auto& scheduler = Service<Scheduler>();

    timer.BeginFrame(_clock->Elapsed().count());
    Run(FramePhase::Input);
    Run(FramePhase::Events);
    // May run no round or several in one frame.
    while (timer.NextFixedStep()) {
        lifecycle.Run(Step::Fixed);
        Run(FramePhase::Physics);
    }
    lifecycle.Run(Step::Frame);
    scheduler.Poll(/*atEndOfFrame=*/false);
    Run(FramePhase::Animation);
    lifecycle.Run(Step::Late);
    Run(FramePhase::Effects);
    Run(FramePhase::Layout);
    Run(FramePhase::Draw);
    scheduler.Poll(/*atEndOfFrame=*/true);
    lifecycle.FinishFrame();
}

void Application::SetPaused(bool paused) {
    // The new state is in place before the handlers run, and setting the same state again raises
    // nothing.
    if (std::exchange(_paused, paused) != paused) Log::Guard("pause", [&] { OnPause.Raise(paused); });
}

void Application::SetFocus(bool focused) {
    if (std::exchange(_focused, focused) != focused) Log::Guard("focus", [&] { OnFocus.Raise(focused); });
}

}  // namespace cinder

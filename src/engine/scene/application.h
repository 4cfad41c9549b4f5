#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/clock.h"
#include "base/signal.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/service.h"
#include "engine/scene/types/component_type.h"

namespace cinder {

/// Where in a frame a system runs. The components' own steps are shown between them.
enum class FramePhase {
    Input,   ///< First of all.
    Events,  ///< Pointer events and finished requests.
    // Start and fixed steps.
    Physics,  ///< After each round of fixed steps.
    // Frame steps, then routines and timers.
    Animation,
    // Late steps.
    Effects,  ///< Particles and sound, once everything has its place.
    Layout,
    Draw,
    // Routines that wait for the end of the frame, then destruction.
};

enum class StartupPhase { Reset, BeforeFirstScene, AfterFirstScene };

/// Holds all state of a running game and runs its frames. One exists at a time.
class Application : public Tracked {
public:
    explicit Application(std::shared_ptr<Clock> clock = std::make_shared<SystemClock>());
    /// Raises `OnQuit`, then destroys all objects, then all services.
    ~Application();

    /// Lets templates and `Object::Add(name)` make these types. Adding one by its C++ type needs no registration.
    template <class... Components>
    void RegisterComponents() {
        (RegisterComponent(TypeOf<Components>()), ...);
    }
    const ComponentType* FindComponentType(std::string_view name) const;

    /// Systems of one phase, and start-up steps likewise, run in the order in which they were added.
    void AddSystem(FramePhase phase, std::function<void()> system);
    void AddStartupStep(StartupPhase phase, std::function<void()> step);

    /// Runs the start-up steps around the loading of the scene with build index 0, if there is one.
    void Start();
    void RunFrame();

    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    /// True from just before `OnQuit`.
    bool IsQuitting() const { return _quitting; }

    bool IsPaused() const { return _paused; }
    void SetPaused(bool paused);
    bool HasFocus() const { return _focused; }
    void SetFocus(bool focused);

    const std::shared_ptr<Clock>& GetClock() const { return _clock; }
    PendingWork& Pending() { return _pending; }
    /// For routines that must outlive every object.
    RoutineSet& Routines() { return _routines; }

    Signal<> OnQuit;
    Signal<bool> OnPause;
    Signal<bool> OnFocus;

private:
    friend void* detail::FindService(size_t);
    friend void detail::StoreService(size_t, std::shared_ptr<void>);
    using Actions = std::vector<std::function<void()>>;

    void RegisterComponent(const ComponentType& type);
    void Run(FramePhase phase);
    void Run(StartupPhase phase);

    std::shared_ptr<Clock> _clock;
    PendingWork _pending;
    std::unordered_map<std::string_view, const ComponentType*> _componentTypes;
    std::array<Actions, static_cast<size_t>(FramePhase::Draw) + 1> _systems;
    std::array<Actions, static_cast<size_t>(StartupPhase::AfterFirstScene) + 1> _startupSteps;
    std::vector<void*> _servicesBySlot;
    std::vector<std::shared_ptr<void>> _services;
    RoutineSet _routines;
    bool _quitRequested = false;
    bool _quitting = false;
    bool _paused = false;
    bool _focused = true;
};

/// The application that exists now.
Application& App();

}  // namespace cinder

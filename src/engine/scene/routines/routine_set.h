#pragma once

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/routines/routine.h"

namespace cinder {

class RunningRoutine;

/// Names a started routine. Letting go of it does not stop the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// True from the start until the routine ends or is stopped.
    bool IsRunning() const;
    /// Harmless when it is not running. A routine that stops itself goes on to its next wait.
    void Stop();

private:
    friend class RoutineSet;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

    std::weak_ptr<RunningRoutine> _routine;
};

/// Makes a routine of a coroutine lambda and keeps its captures alive, which calling the lambda would not.
template <std::invocable Lambda>
Routine RoutineFrom(Lambda lambda) {
    co_await lambda();
}

/// Owns running routines and stops them when it is destroyed. Components have one; a service declares its own, as its
/// last member, so that the routines clean up while the other members still exist.
class RoutineSet {
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() { StopAll(); }

    /// Runs `routine` at once, up to its first wait. An exception ends it and is logged.
    RoutineHandle Start(Routine routine);
    template <std::invocable Lambda>
    RoutineHandle Start(Lambda lambda) {
        return Start(RoutineFrom(std::move(lambda)));
    }

    void StopAll();

private:
    std::vector<RoutineHandle> _routines;
};

}  // namespace cinder

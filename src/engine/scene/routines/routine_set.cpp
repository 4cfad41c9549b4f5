/*
 * The scheduler holds the started routines; a set keeps only weak handles, drops the ended ones at
 * each start, and stops the rest on request.
 */
#include "engine/scene/routines/routine_set.h"

#include "engine/scene/routines/scheduler.h"
#include "engine/scene/service.h"

namespace cinder {

bool RoutineHandle::IsRunning() const {
    const auto routine = _routine.lock();
    return routine && !routine->HasEnded();
}

void RoutineHandle::Stop() {
    if (const auto routine = _routine.lock()) routine->Stop();
}

RoutineHandle RoutineSet::Start(Routine routine) {
    const auto running = std::make_shared<RunningRoutine>(std::move(routine));
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // Recorded before the routine first runs, so that a `StopAll` made during that run reaches it
    // too.
    _routines.push_back(RoutineHandle(running));
    Service<Scheduler>().Start(running);
    return RoutineHandle(running);
}

void RoutineSet::StopAll() {
    for (RoutineHandle& handle : std::exchange(_routines, {})) handle.Stop();
}

}  // namespace cinder

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/routines/routine.h"

namespace cinder {

/// A started routine.
class RunningRoutine {
public:
    explicit RunningRoutine(Routine routine);

    bool HasEnded() const { return _ended; }
    void Stop();
    /// Runs up to the next wait, if the present one is over and belongs to this part of the frame.
    void Poll(bool atEndOfFrame);

private:
    bool IsWaitOver(bool atEndOfFrame) const;

    std::optional<Routine> _routine;
    detail::RoutineCursor _cursor;
    int64_t _waitingSinceFrame = 0;
    bool _executing = false;
    bool _ended = false;
};

/// Resumes the application's routines, in the order in which they were started.
class Scheduler {
public:
    void Start(const std::shared_ptr<RunningRoutine>& routine);
    void Poll(bool atEndOfFrame);
    void StopAll();

private:
    std::vector<std::shared_ptr<RunningRoutine>> _routines;
};

}  // namespace cinder

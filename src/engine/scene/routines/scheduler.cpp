/*
 * Runs coroutines frame by frame. A poll resumes a routine's innermost coroutine once the wait
 * stored in its cursor is over, and that coroutine then stores its next wait there. Ended routines
 * leave the list after the pass.
 */
#include "engine/scene/routines/scheduler.h"

#include "base/log.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"

namespace cinder {

RunningRoutine::RunningRoutine(Routine routine) : _routine(std::move(routine)) {
    _routine->_frame.promise().cursor = &_cursor;
    _cursor.innermost = _routine->_frame;
}

void RunningRoutine::Stop() {
    // A routine that stops itself is only marked, because a coroutine must not be destroyed while
    // it executes; `Poll` releases it once it suspends.
    if (std::exchange(_ended, true) || _executing) return;
    _routine.reset();
}

bool RunningRoutine::IsWaitOver(bool atEndOfFrame) const {
    if (!_cursor.wait) return true;
    if (_cursor.wait->IsForEndOfFrame() != atEndOfFrame) return false;
    // A `NextFrame` awaited in frame 7 is not over on a second poll in frame 7, but is in frame 8.
    return (atEndOfFrame || _waitingSinceFrame != Time::FrameCount()) && _cursor.wait->IsOver();
}

void RunningRoutine::Poll(bool atEndOfFrame) {
    if (_ended || _executing) return;
    _executing = true;
    const bool sound = Log::Guard("routine", [&] {
        if (!IsWaitOver(atEndOfFrame) || _ended) return;
        _cursor.innermost.resume();
        _waitingSinceFrame = Time::FrameCount();
        if (_routine->_frame.done()) _routine->await_resume();
    });
    _executing = false;
    _ended |= !sound || _routine->_frame.done();
    if (_ended) _routine.reset();
}

void Scheduler::Start(const std::shared_ptr<RunningRoutine>& routine) {
    routine->Poll(false);
    if (!routine->HasEnded()) _routines.push_back(routine);
}

void Scheduler::Poll(bool atEndOfFrame) {
    // The count is taken first, so routines started during the pass, which are appended, wait for
    // the next one.
    for (size_t i = 0, count = _routines.size(); i < count; ++i) _routines[i]->Poll(atEndOfFrame);
    std::erase_if(_routines, [](const auto& routine) { return routine->HasEnded(); });
}

void Scheduler::StopAll() {
    for (const auto& routine : std::exchange(_routines, {})) routine->Stop();
}

}  // namespace cinder

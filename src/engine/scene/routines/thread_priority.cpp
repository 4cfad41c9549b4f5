#include "engine/scene/routines/thread_priority.h"

#include <cerrno>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

#include "base/log.h"

namespace cinder {
namespace {

/// The highest nice value. The idle class would starve the work whenever the machine is busy, and the work still has
/// someone waiting for it.
constexpr int kLowest = 19;

}  // namespace

void RunBelowFrames() {
    // On this system a thread's own id stands for it alone, not its whole process.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowest) != 0)
        Log::Warning("A background thread keeps its priority: {}", std::strerror(errno));
}

}  // namespace cinder

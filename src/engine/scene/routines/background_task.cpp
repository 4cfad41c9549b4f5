/*
 * Runs each piece of work on its own thread, kept in a list until a later call finds it finished.
 */
#include "engine/scene/routines/background_task.h"

#include <list>
#include <thread>

#include "engine/scene/application.h"

namespace cinder {
namespace {

struct BackgroundThreads {
    struct Worker {
        std::atomic<bool> finished = false;
        // Declared after the flag, so it is destroyed, and thereby joined, while the flag still
        // exists.
        std::jthread thread;
    };
    std::list<Worker> workers;
};

}  // namespace

std::stop_source detail::RunInBackground(std::function<void(std::stop_token)> work) {
    auto& workers = Service<BackgroundThreads>().workers;
    workers.remove_if([](const auto& worker) { return worker.finished.load(); });

    auto& worker = workers.emplace_back();
    worker.thread = std::jthread(
        [&worker, work = std::move(work), pending = App().Pending().Begin()](std::stop_token stop) mutable {
            // Emptying `work` destroys its captures before the task stops counting as pending.
            std::exchange(work, nullptr)(std::move(stop));
            pending.reset();
            worker.finished = true;
        });
    return worker.thread.get_stop_source();
}

}  // namespace cinder

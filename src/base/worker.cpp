/*
 * Hands jobs from any thread to a single one through a queue under a lock, with a condition that
 * wakes it for new jobs or for the end.
 */
#include "base/worker.h"

namespace cinder {

Worker::Worker() : _thread([this] { Serve(); }) {}

Worker::~Worker() {
    {
        const std::scoped_lock hold(_lock);
        _stopping = true;
    }
    _changed.notify_one();
    _thread.join();
}

void Worker::Post(std::function<void()> job) {
    {
        const std::scoped_lock hold(_lock);
        _jobs.push_back(std::move(job));
    }
    _changed.notify_one();
}

void Worker::Serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock hold(_lock);
            _changed.wait(hold, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Run with the lock released, so that others can post meanwhile, and so can the job
        // itself.
        job();
    }
}

}  // namespace cinder

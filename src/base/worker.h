#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace cinder {

/// One long-lived thread that runs jobs in the order they came, for results that their caller takes a little later.
/// One thread for them all keeps the heap from growing an arena for each job. A job must own what it touches; jobs
/// still waiting when the worker goes are run first.
class Worker {
public:
    Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

    /// The job's result, or what it threw, comes through the future.
    template <class Job>
    auto Run(Job job) -> std::future<std::invoke_result_t<Job&>> {
        using Result = std::invoke_result_t<Job&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        Post([task = std::move(task)] { (*task)(); });
        return result;
    }

private:
    void Post(std::function<void()> job);
    void Serve();

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;  ///< Last, so that it starts once the rest exists.
};

}  // namespace cinder

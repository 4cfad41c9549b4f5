#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

#include "engine/scene/routines/waits.h"

namespace cinder {

namespace detail {

/// Runs `work` on a thread of its own, which counts as pending work and which the application joins before it ends.
std::stop_source RunInBackground(std::function<void(std::stop_token)> work);

}  // namespace detail

/// Computes a `T` on another thread. Poll it, or `co_await` it. The work must own everything that it touches, and
/// should look at its stop token now and then: destroying the task asks it to stop, without waiting.
template <class T>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<T(std::stop_token)> work)
        : _stop(detail::RunInBackground([outcome = _outcome, work = std::move(work)](std::stop_token stop) {
              try {
                  outcome->value.emplace(work(std::move(stop)));
              } catch (...) {
                  outcome->error = std::current_exception();
              }
              outcome->done = true;
          })) {}
    BackgroundTask(BackgroundTask&&) noexcept = default;
    ~BackgroundTask() { Cancel(); }

    bool IsDone() const { return _outcome->done; }
    void Cancel() { _stop.request_stop(); }

    /// Once it is done: moves the result out, or throws what the work threw.
    T TakeResult() {
        if (_outcome->error) std::rethrow_exception(_outcome->error);
        return std::move(_outcome->value.value());
    }

    auto operator co_await() {
        struct Completion final : Wait {
            explicit Completion(BackgroundTask& awaited) : task(awaited) {}
            bool IsOver() override { return task.IsDone(); }
            T await_resume() { return task.TakeResult(); }
            BackgroundTask& task;
        };
        return Completion(*this);
    }

private:
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
        std::atomic<bool> done = false;
    };

    std::shared_ptr<Outcome> _outcome = std::make_shared<Outcome>();
    std::stop_source _stop;
};

}  // namespace cinder

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/routines/waits.h"

namespace cinder {

/// A connect or a login attempt. It goes on whether or not this handle is kept; `co_await` waits for its end and
/// gives `Succeeded`.
class NetTask final : public Wait {
    enum class Status { Running, Succeeded, Failed, Cancelled };
    struct State {
        Status status = Status::Running;
        std::string error;
    };

public:
    /// The side that does the work. Destroying it unfinished cancels the task.
    class Source {
    public:
        Source() = default;
        Source(Source&&) = default;
        ~Source() { Finish(Status::Cancelled); }

        NetTask Task() const { return NetTask(_state); }
        void Succeed() { Finish(Status::Succeeded); }
        void Fail(std::string error) { Finish(Status::Failed, std::move(error)); }

    private:
        void Finish(Status status, std::string error = {}) {
            if (_state && _state->status == Status::Running) *_state = {status, std::move(error)};
        }

        std::shared_ptr<State> _state = std::make_shared<State>();
    };

    bool IsDone() const { return _state->status != Status::Running; }
    bool Succeeded() const { return _state->status == Status::Succeeded; }
    bool IsCancelled() const { return _state->status == Status::Cancelled; }
    /// Empty unless it failed.
    const std::string& Error() const { return _state->error; }

    bool IsOver() override { return IsDone(); }
    bool await_ready() const { return IsDone(); }
    bool await_resume() const { return Succeeded(); }

private:
    explicit NetTask(std::shared_ptr<const State> state) : _state(std::move(state)) {}

    std::shared_ptr<const State> _state;
};

}  // namespace cinder

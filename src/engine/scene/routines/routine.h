#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace cinder {

class Wait;

namespace detail {

/// Where a routine, with the routines nested in it, stands between frames.
struct RoutineCursor {
    std::coroutine_handle<> innermost;
    Wait* wait = nullptr;
};

struct RoutinePromiseBase {
    struct ResumeCaller {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) noexcept {
            return ended.promise().caller;
        }
        void await_resume() noexcept {}
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    RoutineCursor* cursor = nullptr;
    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
};

template <class T>
struct RoutineResult {
    void return_value(T result) { value.emplace(std::move(result)); }
    std::optional<T> value;
};

template <>
struct RoutineResult<void> {
    void return_void() {}
};

}  // namespace detail

/// Work that spans frames and ends with a `T`, written as a coroutine on the main thread.
///
/// It does nothing until it is started (`Component::StartRoutine`, `RoutineSet`) or awaited by another routine.
/// Stopping it destroys its locals, so it cleans up by scope. Take parameters by value: references dangle after the
/// first wait.
template <class T>
class [[nodiscard]] RoutineOf {
public:
    struct promise_type : detail::RoutinePromiseBase, detail::RoutineResult<T> {
        RoutineOf get_return_object() { return RoutineOf(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    RoutineOf(RoutineOf&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    RoutineOf& operator=(RoutineOf other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~RoutineOf() {
        if (_frame) _frame.destroy();
    }

    bool await_ready() const { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) {
        _frame.promise().cursor = caller.promise().cursor;
        _frame.promise().caller = caller;
        return _frame;
    }
    T await_resume() {
        if (_frame.promise().error) std::rethrow_exception(_frame.promise().error);
        if constexpr (!std::is_void_v<T>) return std::move(*_frame.promise().value);
    }

private:
    friend class RunningRoutine;
    explicit RoutineOf(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

using Routine = RoutineOf<void>;

}  // namespace cinder

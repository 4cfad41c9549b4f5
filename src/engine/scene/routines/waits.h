#pragma once

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>

#include "base/clock.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

/// Base of what a routine can `co_await`. It is asked once a frame, after the frame steps, from the next frame on.
/// A subclass hides `await_ready` to skip the wait, and `await_resume` to give a result.
class Wait {
public:
    virtual bool IsOver() = 0;
    /// Whether it is asked after drawing instead, in this frame already.
    virtual bool IsForEndOfFrame() const { return false; }

    bool await_ready() { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        *routine.promise().cursor = {routine, this};
    }
    void await_resume() {}

protected:
    ~Wait() = default;
};

class [[nodiscard]] NextFrame final : public Wait {
public:
    bool IsOver() override { return true; }
};

class [[nodiscard]] EndOfFrame final : public Wait {
public:
    bool IsOver() override { return true; }
    bool IsForEndOfFrame() const override { return true; }
};

/// Waits in game time, which follows `Time::Scale`.
class [[nodiscard]] Delay final : public Wait {
public:
    explicit Delay(Seconds span);
    explicit Delay(double seconds) : Delay(Seconds(seconds)) {}
    bool IsOver() override;

private:
    double _end;
};

/// Waits in real time.
class [[nodiscard]] RealDelay final : public Wait {
public:
    explicit RealDelay(Seconds span);
    explicit RealDelay(double seconds) : RealDelay(Seconds(seconds)) {}
    bool IsOver() override;

private:
    double _end;
};

/// Waits for a condition, and not at all if it holds already. With a limit, in real time, it gives false on time-out.
class [[nodiscard]] Until final : public Wait {
public:
    explicit Until(std::function<bool()> condition) : _condition(std::move(condition)) {}
    Until(std::function<bool()> condition, Seconds limit) : _condition(std::move(condition)), _limit(limit) {}

    bool IsOver() override;
    bool await_ready() { return _met = _condition(); }
    bool await_resume() const { return _met; }

private:
    std::function<bool()> _condition;
    std::optional<RealDelay> _limit;
    bool _met = false;
};

}  // namespace cinder

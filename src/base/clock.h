#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace cinder {

using namespace std::chrono_literals;

/// A span of time. Chrono literals convert to it: `2s`, `350ms`, `0.35s`.
using Seconds = std::chrono::duration<double>;
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

/// The source of all time. Readable from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// Time since the clock was made. Never runs backwards.
    virtual Seconds Elapsed() const = 0;
    virtual UtcTime UtcNow() const = 0;
    /// How far local time is ahead of UTC.
    virtual std::chrono::seconds LocalOffset() const = 0;
};

/// The machine's time.
class SystemClock final : public Clock {
public:
    Seconds Elapsed() const override { return std::chrono::steady_clock::now() - _start; }
    UtcTime UtcNow() const override;
    std::chrono::seconds LocalOffset() const override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Time that passes only when told to, from one thread.
class SimulatedClock final : public Clock {
public:
    Seconds Elapsed() const override { return _elapsed.load(); }
    UtcTime UtcNow() const override;
    std::chrono::seconds LocalOffset() const override { return _localOffset; }

    void Advance(Seconds span);
    void SetUtcNow(UtcTime now);
    void SetLocalOffset(std::chrono::seconds offset) { _localOffset = offset; }

private:
    std::atomic<std::chrono::nanoseconds> _elapsed{};
    std::atomic<UtcTime> _utcAtStart{std::chrono::sys_days(2026y / 9 / 15) + 12h};
    std::atomic<std::chrono::seconds> _localOffset{};
};

/// Counts work that other threads will finish without any time having to pass: bytes on their way, background tasks.
/// Whoever drives a `SimulatedClock` holds it still while there is any, so a slow machine cannot cause a time-out.
class PendingWork {
public:
    /// Counts as one piece of work until its last copy is gone. May outlive the counter, on any thread.
    using Token = std::shared_ptr<const void>;

    [[nodiscard]] Token Begin();
    bool IsIdle() const { return *_count == 0; }

private:
    std::shared_ptr<std::atomic<int>> _count = std::make_shared<std::atomic<int>>(0);
};

}  // namespace cinder

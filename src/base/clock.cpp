/*
 * Implements the machine's clock, the simulated clock and the count of unfinished work. Simulated
 * UTC is a starting point plus the elapsed time, so advancing moves both together.
 */
#include "base/clock.h"

#include <ctime>

namespace cinder {

UtcTime SystemClock::UtcNow() const {
    return std::chrono::floor<UtcTime::duration>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemClock::LocalOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    return std::chrono::seconds(localtime_r(&now, &local) ? local.tm_gmtoff : 0);
}

UtcTime SimulatedClock::UtcNow() const {
    return _utcAtStart.load() + std::chrono::floor<UtcTime::duration>(_elapsed.load());
}

void SimulatedClock::Advance(Seconds span) {
    _elapsed = _elapsed.load() + std::chrono::round<std::chrono::nanoseconds>(span);
}

void SimulatedClock::SetUtcNow(UtcTime now) {
    // Taking off the elapsed time makes `UtcNow` return `now` at once: after 30 s, noon is stored
    // as 11:59:30.
    _utcAtStart = now - std::chrono::floor<UtcTime::duration>(_elapsed.load());
}

PendingWork::Token PendingWork::Begin() {
    ++*_count;
    // The token owns no object: its deleter only lowers the count, and its copy of the pointer
    // keeps the counter alive.
    return {_count.get(), [count = _count](const void*) { --*count; }};
}

}  // namespace cinder

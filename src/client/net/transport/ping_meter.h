#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>

#include "base/clock.h"

namespace cinder {

/// The last round trip, and the share of recent pings that went unanswered.
class PingMeter {
public:
    static constexpr std::chrono::seconds kPingLossTimeout{6};
    static constexpr size_t kPingOutcomeWindow = 30;

    /// Counts overdue pings as lost, and returns the stamp for a new one.
    int64_t BeginPing(Seconds now);
    /// `stamp` is whatever the server echoed.
    void OnPong(int64_t stamp, Seconds now);

    /// -1 until the first answer.
    int64_t LastRttMs() const { return _lastRttMs; }
    int32_t LossPercent() const;

private:
    enum class Outcome { Answered, Lost };

    void Record(Outcome outcome);

    std::set<int64_t> _outstanding;
    std::deque<Outcome> _outcomes;
    int64_t _lastRttMs = -1;
};

}  // namespace cinder

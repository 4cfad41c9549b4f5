#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "base/clock.h"

namespace cinder {

/// The last round trip, and the share of recent pings that went unanswered. Neither is reset by a close. The loss
/// figure may be read on any thread.
class PingMeter {
public:
    /// After this an unanswered ping counts as lost, at the next ping.
    static constexpr float PingLossTimeoutSeconds = 6.0f;
    static constexpr int32_t PingOutcomeWindow = 30;

    /// Counts overdue pings as lost, and returns the stamp for a new one.
    int64_t BeginPing(Seconds now);
    /// `stamp` is whatever the server echoed.
    void OnPong(int64_t stamp, Seconds now);

    /// -1 until the first answer.
    int64_t LastPingRttMs() const { return _lastPingRttMs; }
    int32_t PacketLossPercent() const;

private:
    void RecordPingOutcome_NoLock(bool answered);

    mutable std::mutex _pingStatsLock;
    /// The stamps of pings neither answered nor counted lost.
    std::set<int64_t> _outstandingPings;
    std::vector<int64_t> _tmpTimedOut;
    /// A ring of outcomes, true for an answer.
    std::array<bool, PingOutcomeWindow> _pingOutcomes{};
    int32_t _pingOutcomeIndex = 0;
    int32_t _pingOutcomeCount = 0;
    int64_t _lastPingRttMs = -1;
};

}  // namespace cinder

/*
 * Times pings by the stamp each one carries: `BeginPing` hands out the sending time, `OnPong` gets
 * its echo, and the difference is the round trip. A stamp stays outstanding until it is answered
 * or found overdue, and either way it enters one outcome in the ring that the loss is computed
 * from.
 */
#include "client/net/transport/ping_meter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace cinder {
namespace {

/// Stamps are microseconds of the real clock.
constexpr int64_t kTicksPerSecond = 1'000'000;

int64_t ToTicks(Seconds time) {
    return std::chrono::round<std::chrono::microseconds>(time).count();
}

}  // namespace

int64_t PingMeter::BeginPing(Seconds now) {
    const int64_t stamp = ToTicks(now);
    const std::scoped_lock lock(_pingStatsLock);
    _tmpTimedOut.clear();
    const auto limit = static_cast<int64_t>(static_cast<float>(kTicksPerSecond) * PingLossTimeoutSeconds);
    std::ranges::copy_if(_outstandingPings, std::back_inserter(_tmpTimedOut),
                         [&](int64_t sent) { return stamp - sent > limit; });
    // Works from a copy, because erasing an element invalidates an iterator that stands on it.
    for (const int64_t sent : _tmpTimedOut) {
        _outstandingPings.erase(sent);
        RecordPingOutcome_NoLock(false);
    }
    _outstandingPings.insert(stamp);
    return stamp;
}

void PingMeter::OnPong(int64_t stamp, Seconds now) {
    // In floating point, because a made-up stamp could overflow the difference.
    const double ticks = static_cast<double>(ToTicks(now)) - static_cast<double>(stamp);
    _lastPingRttMs = static_cast<int64_t>(ticks * 1000.0 / kTicksPerSecond);
    const std::scoped_lock lock(_pingStatsLock);
    // Only a stamp still outstanding records an outcome; a repeated or overdue echo has changed
    // nothing but the round trip above.
    if (_outstandingPings.erase(stamp) > 0) RecordPingOutcome_NoLock(true);
}

int32_t PingMeter::PacketLossPercent() const {
    const std::scoped_lock lock(_pingStatsLock);
    if (_pingOutcomeCount == 0) return 0;
    // Until the ring is full, its unused slots hold false and would pass for losses. With 1 lost
    // of 8, the 12.5 below becomes 12.
    const auto recorded = std::span(_pingOutcomes).first(static_cast<size_t>(_pingOutcomeCount));
    const auto lost = static_cast<double>(std::ranges::count(recorded, false));
    return static_cast<int32_t>(std::nearbyint(lost * 100.0 / _pingOutcomeCount));  // Halves go to even.
}

void PingMeter::RecordPingOutcome_NoLock(bool answered) {
    _pingOutcomes[static_cast<size_t>(_pingOutcomeIndex)] = answered;
    _pingOutcomeIndex = (_pingOutcomeIndex + 1) % PingOutcomeWindow;
    if (_pingOutcomeCount < PingOutcomeWindow) ++_pingOutcomeCount;
}

}  // namespace cinder

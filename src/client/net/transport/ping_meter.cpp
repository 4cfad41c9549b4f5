#include "client/net/transport/ping_meter.h"

#include <algorithm>
#include <cmath>

namespace cinder {
namespace {

constexpr double kTicksPerMillisecond = 1000;

int64_t ToTicks(Seconds time) {
    return std::chrono::round<std::chrono::microseconds>(time).count();
}

}  // namespace

int64_t PingMeter::BeginPing(Seconds now) {
    const int64_t stamp = ToTicks(now);
    const size_t overdue =
        std::erase_if(_outstanding, [&](int64_t sent) { return stamp - sent > ToTicks(kPingLossTimeout); });
    for (size_t lost = 0; lost < overdue; ++lost) Record(Outcome::Lost);
    _outstanding.insert(stamp);
    return stamp;
}

void PingMeter::OnPong(int64_t stamp, Seconds now) {
    // In floating point, because a made-up stamp could overflow the difference.
    const double ticks = static_cast<double>(ToTicks(now)) - static_cast<double>(stamp);
    _lastRttMs = static_cast<int64_t>(ticks / kTicksPerMillisecond);
    if (_outstanding.erase(stamp) > 0) Record(Outcome::Answered);
}

int32_t PingMeter::LossPercent() const {
    if (_outcomes.empty()) return 0;
    const auto lost = static_cast<double>(std::ranges::count(_outcomes, Outcome::Lost));
    return static_cast<int32_t>(std::nearbyint(lost * 100 / static_cast<double>(_outcomes.size())));
}

void PingMeter::Record(Outcome outcome) {
    _outcomes.push_back(outcome);
    if (_outcomes.size() > kPingOutcomeWindow) _outcomes.pop_front();
}

}  // namespace cinder

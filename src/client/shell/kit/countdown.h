#pragma once

#include <cstdint>
#include <string>

#include "base/clock.h"

namespace cinder {

/// Time left until a moment that a server announced, in real time. One that was never started is over.
class Countdown {
public:
    Countdown() = default;
    explicit Countdown(Seconds span);

    /// Never below zero.
    Seconds Left() const;
    /// Rounded up, so that it reads 0 only when it is over.
    int64_t SecondsLeft() const;
    bool IsOver() const { return Left() == Seconds::zero(); }

private:
    double _end = 0;
};

/// "59:59", and "01:00:00" from an hour up.
std::string FormatCountdown(int64_t seconds);
/// "59:59", and "1:00:00" from an hour up: the hours are not padded.
std::string FormatClockSpan(int64_t seconds);

}  // namespace cinder

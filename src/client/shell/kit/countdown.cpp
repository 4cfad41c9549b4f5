/*
 * Counts down against the unscaled clock and writes whole seconds as clock text. The time left is
 * worked out on each call, so a countdown needs no ticking.
 */
#include "client/shell/kit/countdown.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "base/math.h"
#include "engine/scene/time.h"

namespace cinder {

Countdown::Countdown(Seconds span) : _end(Time::UnscaledNow() + span.count()) {}

Seconds Countdown::Left() const {
    return Seconds(std::max(0.0, _end - Time::UnscaledNow()));
}

int64_t Countdown::SecondsLeft() const {
    // The difference of two clock readings can land a hair above a whole second. Taking this off
    // before rounding up keeps 5.0000001 at 5, while 4.2 still reads 5.
    constexpr double kRoundingNoise = 1e-6;
    return CeilToInt<int64_t>(Left().count() - kRoundingNoise);
}

namespace {

/// Minutes and seconds, with the hours before them from an hour up.
std::string FormatClock(int64_t seconds, bool padHours) {
    // Negative input reads "00:00". Hours do not wrap at a day: 90000 seconds give "25:00:00".
    const std::chrono::hh_mm_ss time(std::chrono::seconds(std::max<int64_t>(seconds, 0)));
    const std::string tail = fmt::format("{:02}:{:02}", time.minutes().count(), time.seconds().count());
    if (time.hours().count() == 0) return tail;
    return padHours ? fmt::format("{:02}:{}", time.hours().count(), tail)
                    : fmt::format("{}:{}", time.hours().count(), tail);
}

}  // namespace

std::string FormatCountdown(int64_t seconds) {
    return FormatClock(seconds, true);
}

std::string FormatClockSpan(int64_t seconds) {
    return FormatClock(seconds, false);
}

}  // namespace cinder

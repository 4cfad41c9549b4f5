#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// A length of time in ticks of 100 ns, the unit in which the servers count.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr double TotalSeconds(TimeSpan span) {
    return std::chrono::duration<double>(span).count();
}

/// A date and time of day in the years 1 to 9999; anything beyond stops at those bounds.
/// It is in UTC unless a zone's offset was added. The default is the earliest moment, which stands for "never".
class DateTime {
public:
    constexpr DateTime() = default;

    template <class Duration>
    constexpr DateTime(std::chrono::sys_time<Duration> moment)
        : DateTime(FromTicks(kUnixEpochTicks) + std::chrono::floor<TimeSpan>(moment.time_since_epoch())) {}

    /// Month and day count from 1.
    static constexpr DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        const auto date = std::chrono::year(year) / month / day;
        return DateTime(std::chrono::sys_days(date)) + std::chrono::seconds((hour * 60 + minute) * 60 + second);
    }

    /// Ticks count from the start of the year 1.
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime().Advanced(ticks, 1); }
    static constexpr DateTime FromUnixSeconds(int64_t seconds) {
        return FromTicks(kUnixEpochTicks).Advanced(seconds, kTicksPerSecond);
    }
    static constexpr DateTime Max() { return FromTicks(kMaxTicks); }

    /// Reads "2025-03-09" or "09.03.2025", then optionally " 18:05[:30[.25]]" ("T" may stand for the space) and
    /// "Z" or an offset such as "+03:00". A text without a zone is in UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr int64_t UnixSeconds() const { return _ticks / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(_ticks % kTicksPerDay); }

    /// Fills in yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s and f to fffffff; quoted and other characters stay.
    /// The pattern "o" gives the exact form "2025-03-09T18:05:30.2500000Z".
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    constexpr DateTime operator+(TimeSpan span) const { return Advanced(span.count(), 1); }
    constexpr DateTime operator-(TimeSpan span) const { return Advanced(span.count(), -1); }
    constexpr TimeSpan operator-(DateTime earlier) const { return TimeSpan(_ticks - earlier._ticks); }
    constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    constexpr DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// Adds a number of seconds that may be fractional, huge or from an untrusted source.
    DateTime AddSeconds(double seconds) const;

private:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

    constexpr DateTime Advanced(int64_t count, int64_t ticksEach) const {
        const __int128 ticks = _ticks + static_cast<__int128>(count) * ticksEach;
        DateTime moment;
        moment._ticks = ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : static_cast<int64_t>(ticks);
        return moment;
    }

    std::chrono::sys_days SystemDay() const;

    int64_t _ticks = 0;
};

}  // namespace cinder

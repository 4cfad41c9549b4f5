/*
 * Checks reading, counting and bounds of `DateTime`. Parsed texts are compared through the exact
 * "o" form, which shows all seven decimals of a second.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

using namespace std::chrono_literals;

TEST(DateTime, ReadsTheServersFormsAsUtc) {
    // An offset is subtracted to reach UTC: 23:00 at -01:30 is 00:30 on the next day. Digits
    // beyond the seventh decimal are cut, not rounded.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2024-02-29", "2024-02-29T00:00:00.0000000Z"},
        {" 2025-03-09 18:05:30 ", "2025-03-09T18:05:30.0000000Z"},
        {"2025-03-09T18:05:30.123456789Z", "2025-03-09T18:05:30.1234567Z"},
        {"2025-01-01T01:30:00.5+03:00", "2024-12-31T22:30:00.5000000Z"},
        {"2025-01-01 23:00-0130", "2025-01-02T00:30:00.0000000Z"},
        {"09.03.2025 8:05", "2025-03-09T08:05:00.0000000Z"},
        {"1969-12-31 23:59:59", "1969-12-31T23:59:59.0000000Z"},
    };
    for (const auto& [text, exact] : cases) {
        EXPECT_EQ(DateTime::Parse(text).value_or(DateTime()).ToString("o"), exact);
    }
    // 2025 is no leap year, hour 24 is refused, and one stray letter at the end spoils the whole
    // text.
    for (const auto* text :
         {"", "0000-00-00 00:00:00", "2025-02-29", "2025-13-01", "2025-03-09 24:00", "2025-03-09x"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
    }
}

TEST(DateTime, CountsTicksFromTheYearOne) {
    // A tick is 100 ns: 719,162 days of 864,000,000,000 ticks lie before 1970.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621'355'968'000'000'000);
    const auto moment = DateTime::FromUnixSeconds(1'741'543'530).AddSeconds(0.25);
    EXPECT_EQ(moment.ToString("d.M.yy 'day' HH:mm:ss.fff"), "9.3.25 day 18:05:30.250");
    EXPECT_EQ(moment.TimeOfDay(), 18h + 5min + 30250ms);
}

TEST(DateTime, StopsAtItsBoundsInsteadOfOverflowing) {
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::FromTicks(INT64_MIN).ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime().AddSeconds(1e300), DateTime::Max());
    // Subtracting the most negative span moves forward past the last date, so the result stops at
    // `Max`.
    EXPECT_EQ(DateTime() - TimeSpan::min(), DateTime::Max());
}

}  // namespace
}  // namespace cinder

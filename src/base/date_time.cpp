/*
 * Reads dates from text, splits a moment into calendar and clock fields, and writes it by a
 * pattern. Parsing matches one regular expression, checks that the day exists, and then turns the
 * local time into UTC by taking off the zone's offset. The field getters go through the system
 * calendar day or the time of day, and `ToString` builds on them.
 */
#include "base/date_time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/pattern.h"
#include "base/text.h"

namespace cinder {
namespace {

namespace chrono = std::chrono;

// One digit for each power of ten in a tick, so seven digits of fraction read as a whole number
// are a count of ticks.
constexpr size_t kFractionDigits = 7;

const Pattern& DateTimePattern() {
    // The year comes first with any of three separators, or last with dots only, so "03.04.2024"
    // is 3 April. A time needs hours and minutes, and a zone can only follow a time. Month and day
    // are checked only for their digits here.
    static const Pattern pattern(
        R"(^(?:(?<year>[0-9]{4})[-/.](?<month>[0-9]{1,2})[-/.](?<day>[0-9]{1,2}))"
        R"(|(?<dayFirst>[0-9]{1,2})\.(?<monthSecond>[0-9]{1,2})\.(?<yearLast>[0-9]{4})))"
        R"((?:(?:T| +)(?<hour>[01]?[0-9]|2[0-3]):(?<minute>[0-5][0-9]))"
        R"((?::(?<second>[0-5][0-9])(?:[.,](?<fraction>[0-9]+))?)?)"
        R"( *(?:Z|(?<zoneSign>[-+])(?<zoneHours>0?[0-9]|1[0-4])(?::?(?<zoneMinutes>[0-5][0-9]))?)?)?$)");
    return pattern;
}

/// What a run of `count` equal pattern letters stands for; nothing for other characters.
std::optional<std::string> WriteField(DateTime moment, char letter, size_t count) {
    const auto padded = [count](int number) { return fmt::format("{:0{}}", number, count); };
    switch (letter) {
        // The count is a minimum width, not a limit: "yy" gives 24 for 2024, while "yyy" gives all
        // four digits.
        case 'y': return padded(count <= 2 ? moment.Year() % 100 : moment.Year());
        case 'M': return padded(moment.Month());
        case 'd': return padded(moment.Day());
        case 'H': return padded(moment.Hour());
        case 'm': return padded(moment.Minute());
        case 's': return padded(moment.Second());
        case 'f':
            // Padded to the full seven digits before it is cut, so leading zeros survive. The cut
            // does not round: a fraction of .98 written with "f" gives 9.
            return fmt::format("{:0{}}", moment.Ticks() % TimeSpan::period::den, kFractionDigits).substr(0, count);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto match = DateTimePattern().Find(TrimView(text));
    if (!match) {
        return std::nullopt;
    }
    // A group that did not take part counts as 0, so a date alone is midnight, and a text without
    // a zone is read as UTC.
    const auto number = [&](std::string_view group) { return ParseInt(match->Group(group).value_or("")).value_or(0); };

    const bool isYearFirst = match->Group("year").has_value();
    const int year = number(isYearFirst ? "year" : "yearLast");
    const int month = number(isYearFirst ? "month" : "monthSecond");
    const int day = number(isYearFirst ? "day" : "dayFirst");
    // Refuses days such as 30 February, which the expression lets through. Year 0 needs its own
    // test, as `std::chrono` accepts it.
    if (year == 0 || !(chrono::year(year) / month / day).ok()) {
        return std::nullopt;
    }

    std::string fraction = match->Group("fraction").value_or("");
    // Pads or cuts to whole ticks: "25" becomes 2500000, a quarter of a second, and digits after
    // the seventh are dropped.
    fraction.resize(kFractionDigits, '0');
    const auto zone = chrono::hours(number("zoneHours")) + chrono::minutes(number("zoneMinutes"));
    // "10:00+02:00" becomes 08:00 UTC, and "10:00-02:00" becomes 12:00.
    return FromDate(year, month, day, number("hour"), number("minute"), number("second")) +
           TimeSpan(ParseInt(fraction).value_or(0)) - (match->Group("zoneSign") == "-" ? -zone : zone);
}

chrono::sys_days DateTime::SystemDay() const {
    // Rounds down, not towards zero, so that second -1 falls on 31 December 1969.
    return chrono::floor<chrono::days>(chrono::sys_seconds(chrono::seconds(UnixSeconds())));
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(SystemDay()).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(SystemDay()).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(SystemDay()).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(chrono::hh_mm_ss(TimeOfDay()).hours().count());
}

int DateTime::Minute() const {
    return static_cast<int>(chrono::hh_mm_ss(TimeOfDay()).minutes().count());
}

int DateTime::Second() const {
    return static_cast<int>(chrono::hh_mm_ss(TimeOfDay()).seconds().count());
}

DateTime DateTime::AddSeconds(double seconds) const {
    constexpr auto kWholeRange = static_cast<double>(kMaxTicks + 1);
    // NaN would pass through `std::clamp` unchanged, so it is tested first and adds nothing.
    // Infinities are cut to the whole range, which gives `llround` a finite number.
    const double ticks = std::isnan(seconds) ? 0 : std::clamp(seconds * kTicksPerSecond, -kWholeRange, kWholeRange);
    return *this + TimeSpan(std::llround(ticks));
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern == "o" || pattern == "O") {
        pattern = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
    }
    std::string text;
    while (!pattern.empty()) {
        const char symbol = pattern.front();
        // The length of the run of equal characters at the front; with none different after it,
        // the run reaches the end.
        size_t used = std::min(pattern.find_first_not_of(symbol), pattern.size());
        if (symbol == '\'') {
            // Quoted text is copied as it stands, so letters such as "d" can be written literally.
            // Without a closing quote, the rest of the pattern is taken as quoted.
            const size_t close = std::min(pattern.find('\'', 1), pattern.size());
            text += pattern.substr(1, close - 1);
            used = std::min(close + 1, pattern.size());
        } else {
            text += WriteField(*this, symbol, used).value_or(std::string(used, symbol));
        }
        pattern.remove_prefix(used);
    }
    return text;
}

}  // namespace cinder

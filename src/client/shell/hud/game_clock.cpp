/*
 * Works on a time that the caller holds as hours and minutes: brings it into one day and derives
 * from it the light's strength and tint and the numbers that the clock labels show. `Advance`
 * changes the caller's two floats, and nothing here changes the settings. The light follows all
 * four dawn and dusk hours, the countdown only the ends of dawn and dusk.
 */
#include "client/shell/hud/game_clock.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/math.h"
#include "base/text.h"

namespace cinder {

float GameClock::Smooth01(float t) {
    return SmoothStep(0, 1, t);
}

float GameClock::HourOfDay(float hours, float minutes) {
    float hour = hours + minutes / 60;
    // Rounding down wraps times before midnight too: 25.5 gives 1.5, and -1 gives 23.
    hour -= std::floor(hour / 24) * 24;
    return std::clamp(hour, 0.0f, 24.0f);
}

bool GameClock::IsWild(float hours, float minutes) {
    constexpr float kWildest = 1e6f;
    // Written as a negated test because every comparison with NaN is false, so NaN counts as wild
    // as well.
    return !(std::abs(hours) <= kWildest && std::abs(minutes) <= kWildest);
}

void GameClock::Advance(float& hours, float& minutes, float gameDelta) {
    minutes += gameDelta * kMinutesPerSecond;
    if (minutes >= 60) {
        minutes -= 60;
        hours += 1;
    }
    // Comes after the carry, which may have just made the hour 24: a second after 23 h 59.9 min it
    // is 0 h 0.1 min.
    if (hours >= 24) hours -= 24;
}

float GameClock::LightAt(float hour) const {
    const auto ramp = [](float from, float to, float start, float end, float at) {
        const float fraction = end > start ? (at - start) / (end - start) : 0;
        return from + (to - from) * Smooth01(fraction);
    };
    // Each test relies on the ones before it having failed, so the four hours must ascend.
    if (hour < dawnStartHour) return nightLightIntensity;
    if (hour < dawnEndHour) return ramp(nightLightIntensity, dayLightIntensity, dawnStartHour, dawnEndHour, hour);
    if (hour < duskStartHour) return dayLightIntensity;
    if (hour < duskEndHour) return ramp(dayLightIntensity, nightLightIntensity, duskStartHour, duskEndHour, hour);
    return nightLightIntensity;
}

Color GameClock::NightTinted(Color day, float intensity) const {
    const float span = dayLightIntensity - nightLightIntensity;
    // With the default intensities, a light of 0.55 is (1 - 0.55) / 0.9 = 0.5 of the way to night.
    // Without a positive span the day's colour stays as it is.
    const float night = span > 0 ? std::clamp((dayLightIntensity - intensity) / span, 0.0f, 1.0f) : 0;
    const Color tinted{day.r * nightTint.r, day.g * nightTint.g, day.b * nightTint.b, day.a};
    return Lerp(day, tinted, night);
}

bool GameClock::IsAlwaysDayScene(std::string_view sceneName) const {
    return std::ranges::any_of(alwaysDayScenes,
                               [&](const std::string& name) { return EqualsIgnoreCase(name, sceneName); });
}

float GameClock::HoursToNextChange(float hour) const {
    float remaining = (IsDay(hour) ? duskEndHour : dawnEndHour) - hour;
    // The change falls on the next day: at 22, 8 - 22 = -14 becomes 10 hours.
    if (remaining < 0) remaining += 24;
    return remaining;
}

GameClock::Written GameClock::Reading(float hours, float minutes) const {
    // Must come before the casts below, since casting NaN or a float beyond the range of int is
    // undefined.
    if (IsWild(hours, minutes)) hours = minutes = 0;
    const float hour = HourOfDay(hours, minutes);
    const float remaining = HoursToNextChange(hour);
    const float wholeHours = std::floor(remaining);
    return {
        .clockMinute = static_cast<int>(std::floor(minutes) + std::floor(hours) * 60),
        .countdownMinute = static_cast<int>(std::floor((remaining - wholeHours) * 60) + wholeHours * 60),
        .clockDay = IsDay(hour),
    };
}

std::string GameClock::CountdownValue(float hour) const {
    const float remaining = HoursToNextChange(hour);
    const float wholeHours = std::floor(remaining);
    return fmt::format("{:02}:{:02}", static_cast<int>(wholeHours),
                       static_cast<int>(std::floor((remaining - wholeHours) * 60)));
}

}  // namespace cinder

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"

namespace cinder {

class Label;

/// The day of the game and its light: when dawn and dusk fall, how bright day and night are, and how the clock reads.
/// A game hour lasts 300 s of game time, so a day lasts two hours.
struct GameClock {
    /// Game minutes that pass in a second of game time.
    static constexpr float kMinutesPerSecond = 0.2f;

    float dayLightIntensity = 1;
    float nightLightIntensity = 0.1f;
    float dawnStartHour = 5;
    float dawnEndHour = 8;
    float duskStartHour = 18;
    float duskEndHour = 21;
    /// The largest change of the light in a second of game time.
    float lightBlendSpeed = 0.35f;
    /// What the night does to the colour of the light, channel by channel: moonlight is blue, and the warm lamps and
    /// fires stand out against it. The blue is raised as much as red falls, so that the night is no darker for it.
    Color nightTint{0.68f, 0.8f, 1.3f, 1};
    /// Scenes that are always lit as day, by name in any case.
    std::vector<std::string> alwaysDayScenes{"Online 4 S", "Online 4", "Online 7"};

    /// What the clock labels were last written from; they are written again only when it changes.
    struct Written {
        int clockMinute = -1;
        int countdownMinute = -1;
        bool clockDay = false;
        std::string clockLanguage;
        const Label* clockTarget = nullptr;
        const Label* countdownTarget = nullptr;

        bool operator==(const Written&) const = default;
    };

    /// 0 below 0, 1 above 1, and a smooth step between.
    static float Smooth01(float t);
    /// The hour of the day from the hour and the minute, within 0 to 24.
    static float HourOfDay(float hours, float minutes);
    /// A time that only a broken server sends: no number, or one far beyond any day. It reads as midnight.
    static bool IsWild(float hours, float minutes);
    /// Moves the clock on by `gameDelta` seconds of game time: one carry into the hour at most, and round at 24.
    static void Advance(float& hours, float& minutes, float gameDelta);

    float LightAt(float hourOfDay) const;
    /// The colour of a light whose own colour is `day`, at `intensity`: that colour by day, tinted by `nightTint` as
    /// far as the light has come down towards the night's.
    Color NightTinted(Color day, float intensity) const;
    bool IsAlwaysDayScene(std::string_view sceneName) const;
    /// Day for the clock runs from the end of dawn to the end of dusk, which differs from the light's day.
    bool IsDay(float hourOfDay) const { return dawnEndHour <= hourOfDay && hourOfDay < duskEndHour; }
    /// Hours until the next end of dawn or dusk.
    float HoursToNextChange(float hourOfDay) const;
    /// What the clock labels show at that time; `language` and targets are left for the caller.
    Written Reading(float hours, float minutes) const;
    /// "05:07": hours and minutes of the remaining time.
    std::string CountdownValue(float hourOfDay) const;
};

}  // namespace cinder

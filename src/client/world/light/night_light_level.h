#pragma once

namespace cinder {

class Light;

/// How dark the world is, from the scene's global light, which the HUD dims by the game clock.
namespace NightLightLevel {

/// The scene's global light: the loading screen's, else the first global light there is. Null without one.
Light* FindDaylight();
/// The daylight's intensity, or full day without one.
float Ambient(const Light* daylight);
/// 1 at an ambient level of 0.15 or less, 0 at 0.75 or more, and linear in between.
float NightFactor(float ambient);
/// Night lights are off at or below this night factor.
inline constexpr float kDarkEnough = 0.01f;

}  // namespace NightLightLevel
}  // namespace cinder

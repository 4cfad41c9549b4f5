#pragma once

#include <chrono>
#include <cstdint>

#include "base/clock.h"

/// The application's clocks, in seconds. All but `RealNow` and `UtcNow` stand still during a frame.
namespace cinder::Time {

inline constexpr float kFixedDelta = 0.02f;
/// After a longer hitch, game time moves on by only this much.
inline constexpr double kLongestDelta = 1.0 / 3;

/// Game time, which follows `Scale`.
double Now();
/// Game time since the last frame; in a fixed step, `kFixedDelta`.
float Delta();

double UnscaledNow();
float UnscaledDelta();

/// Time since the application began, at this very moment.
double RealNow();
UtcTime UtcNow();
/// How far local time is ahead of UTC.
std::chrono::seconds LocalOffset();

/// How far game time has moved on from the last fixed step towards the next, from 0 to 1.
float FixedStepFraction();

/// 1 during the first frame.
int64_t FrameCount();

float Scale();
void SetScale(float scale);

}  // namespace cinder::Time

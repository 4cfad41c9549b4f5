/*
 * Keeps the frame's clocks. `BeginFrame` takes one reading, which serves the whole frame.
 * `NextFixedStep` has to be called until it gives false, because up to then `Now` and `Delta`
 * answer in fixed-step time. `RealNow` and the UTC functions ask the clock afresh.
 */
#include "engine/scene/time.h"

#include <algorithm>

#include "engine/scene/application.h"
#include "engine/scene/frame_timer.h"

namespace cinder {

void FrameTimer::BeginFrame(double realNow) {
    unscaledDelta = realNow - unscaledNow;
    unscaledNow = realNow;
    // The cap comes before the scale, so a long stall moves game time by at most `kLongestDelta *
    // scale`, while the unscaled clock takes it in full.
    delta = std::min(unscaledDelta, Time::kLongestDelta) * scale;
    now += delta;
    ++frameCount;
}

bool FrameTimer::NextFixedStep() {
    // If `kFixedDelta` were 0.02, with `fixedNow` at 1.00 and `now` at 1.05, steps would run at
    // 1.02 and 1.04 and the third call would give false; `FixedStepFraction` would then be 0.5.
    inFixedStep = fixedNow + Time::kFixedDelta <= now;
    if (inFixedStep) fixedNow += Time::kFixedDelta;
    return inFixedStep;
}

float Time::FixedStepFraction() {
    const auto& timer = Service<FrameTimer>();
    if (timer.inFixedStep) return 1;
    return std::clamp(static_cast<float>((timer.now - timer.fixedNow) / kFixedDelta), 0.0f, 1.0f);
}

double Time::Now() {
    const auto& timer = Service<FrameTimer>();
    return timer.inFixedStep ? timer.fixedNow : timer.now;
}

float Time::Delta() {
    const auto& timer = Service<FrameTimer>();
    return timer.inFixedStep ? kFixedDelta : static_cast<float>(timer.delta);
}

double Time::UnscaledNow() {
    return Service<FrameTimer>().unscaledNow;
}

float Time::UnscaledDelta() {
    return static_cast<float>(Service<FrameTimer>().unscaledDelta);
}

double Time::RealNow() {
    return App().GetClock()->Elapsed().count();
}

UtcTime Time::UtcNow() {
    return App().GetClock()->UtcNow();
}

std::chrono::seconds Time::LocalOffset() {
    return App().GetClock()->LocalOffset();
}

int64_t Time::FrameCount() {
    return Service<FrameTimer>().frameCount;
}

float Time::Scale() {
    return Service<FrameTimer>().scale;
}

void Time::SetScale(float scale) {
    // Written this way round, the test turns NaN into 0 as well as a negative scale.
    Service<FrameTimer>().scale = scale > 0 ? scale : 0;
}

}  // namespace cinder

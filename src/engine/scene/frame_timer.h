#pragma once

#include <cstdint>

namespace cinder {

/// The state behind `Time`, which the frame loop moves on.
struct FrameTimer {
    void BeginFrame(double realNow);
    /// Enters the next fixed step, or leaves the fixed steps and returns false when game time holds no further one.
    bool NextFixedStep();

    double now = 0;
    double delta = 0;
    double unscaledNow = 0;
    double unscaledDelta = 0;
    double fixedNow = 0;
    int64_t frameCount = 0;
    float scale = 1;
    bool inFixedStep = false;
};

}  // namespace cinder

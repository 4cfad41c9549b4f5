#pragma once

#include <optional>

#include "base/math.h"

namespace cinder {

/// Counts frames over spans of time and tells their rate as each span fills. A frame in which the clock stood still, as
/// the ones that only let the main thread finish work it waits for, shows nothing new and is not counted.
class FrameRateMeter {
public:
    explicit FrameRateMeter(float span) : _span(span) {}

    /// Counts a frame that took `delta` seconds; gives the frames per second of the span that it fills, if it fills
    /// one.
    std::optional<int> Count(float delta) {
        if (delta <= 0) return std::nullopt;
        _frames += 1;
        _timeElapsed += delta;
        if (_timeElapsed < _span) return std::nullopt;
        const int rate = RoundToInt(static_cast<float>(_frames) / _timeElapsed);
        _frames = 0;
        _timeElapsed = 0;
        return rate;
    }

private:
    float _span;
    int _frames = 0;
    float _timeElapsed = 0;
};

}  // namespace cinder

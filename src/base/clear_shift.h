#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "base/rect.h"

namespace cinder {

/// How far `box` has to move up (a `direction` of 1) or down (-1) to overlap none of `obstacles`, stepping past each
/// one in its way; none when that is further than `limit`.
inline std::optional<float> ClearShift(const Rect& box, std::span<const Rect> obstacles, float direction, float limit) {
    float shift = 0;
    while (true) {
        const Rect at{box.x, box.y + direction * shift, box.width, box.height};
        float past = 0;
        for (const Rect& obstacle : obstacles) {
            if (obstacle.IsEmpty() || !obstacle.Overlaps(at)) continue;
            past = std::max(past, direction < 0 ? at.Top() - obstacle.y : obstacle.Top() - at.y);
        }
        if (past <= 0) return shift;
        shift += past;
        if (shift > limit) return std::nullopt;
    }
}

}  // namespace cinder

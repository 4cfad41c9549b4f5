#pragma once

#include <optional>
#include <vector>

namespace cinder {

/// How a curve gets from one key to the next.
enum class Ease {
    Smooth,  ///< Without a kink and without overshooting.
    Linear,
    Step,  ///< Holds each key until the next.
};

/// A value that changes over a clip. Its time runs from 0 at the start of the clip to 1 at the end.
class Curve {
public:
    struct Key {
        std::optional<float> time;  ///< Keys without one are spread evenly between their neighbours.
        float value = 0;
    };

    /// `keys` is not empty, and its times rise within 0..1. A looping curve runs on from its last key to its first.
    Curve(std::vector<Key> keys, Ease ease, bool loops);

    /// Holds its end values outside 0..1.
    float At(float time) const;

private:
    struct Point {
        float time, value, slope = 0;
    };

    void SetSlopes(bool loops);

    std::vector<Point> _points;
    Ease _ease;
};

}  // namespace cinder

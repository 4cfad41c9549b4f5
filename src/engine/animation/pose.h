#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// What a clip can change about a part. Those before `Order` blend; the others switch.
enum class PoseChannel { X, Y, Z, Angle, ScaleX, ScaleY, Red, Green, Blue, Alpha, Order, Visible, Frame };

/// How one part differs from its rest: offsets and the angle add to it, scales and colours multiply it.
struct PartPose {
    std::array<float, static_cast<size_t>(PoseChannel::Order)> values{0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
    int order = 0;
    std::optional<bool> visible;
    const Asset<Sprite>* sprite = nullptr;  ///< Points into the clip that shows it.

    float& operator[](PoseChannel channel) { return values[static_cast<size_t>(channel)]; }
    float operator[](PoseChannel channel) const { return values[static_cast<size_t>(channel)]; }
};

/// One entry for each part of a `PartTable`.
using Pose = std::vector<PartPose>;

}  // namespace cinder

#pragma once

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;

/// A red pulse over the HUD while the local player's health is below 30 % of its maximum, stronger and faster the
/// lower it is. A hidden service for the whole run; it draws on the HUD of whatever location is loaded.
class LowHpScreenVignette final : public Component {
public:
    static constexpr float StartFraction = 0.3f;
    static constexpr float MinAlpha = 0.25f;
    static constexpr float MaxAlpha = 0.65f;
    /// Radians a second, at the threshold and at no health.
    static constexpr float PulseSlow = 3.0f;
    static constexpr float PulseFast = 7.0f;
    /// The largest change of the opacity in a second.
    static constexpr float FadeSpeed = 2.5f;
    static constexpr Color Tint{0.85f, 0, 0, 1};

    static void Bootstrap();
    /// The wanted opacity now.
    static float ComputeTargetAlpha();
    /// The same for a fraction of the maximum health, at `seconds` since start-up.
    static float TargetAlphaAt(float fraction, double seconds);

    float Alpha() const { return _alpha; }

private:
    void OnFrame() override;
    bool EnsureImage();

    Ref<Image> _image;
    float _alpha = 0;
};

}  // namespace cinder

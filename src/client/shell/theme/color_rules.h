#pragma once

#include "base/color.h"

namespace cinder {

/// The player's recolouring of the interface: a turn of the hue, and factors on saturation and brightness.
struct HueShift {
    static constexpr float kMaxSat = 2;
    static constexpr float kMinVal = 0.5f;
    static constexpr float kMaxVal = 1.5f;

    HueShift Clamped() const;
    /// Whether it is too small to recolour anything.
    bool IsNeutral() const;
    /// Keeps the alpha.
    Color Apply(Color color) const;
    /// Whether a selected element would come out so dark that the shader must lighten it.
    bool DarkensSelection() const;

    float hue = 0;  ///< In turns.
    float sat = 1;
    float val = 1;
};

/// The fraction of a turn, from 0 to 1.
float WrapHue(float hue);

/// Relative luminance, in linear light.
float Luminance(Color color);
/// The ratio of two luminances, from 1 to 21.
float Contrast(float a, float b);

/// A background on which `ink` is readable, with the alpha of `fill`: that colour itself if it will do, else the
/// better of `dark` and `light`, else black or white.
Color BadgeBackground(Color fill, Color ink, Color dark, Color light);

}  // namespace cinder

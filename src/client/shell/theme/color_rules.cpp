/*
 * Does the arithmetic of recolouring: shifts are clamped and applied in HSV, and contrast ratios
 * decide which background suits an ink. Luminance() feeds Contrast(), and BadgeBackground() runs
 * both for each candidate in turn. Nothing here keeps state.
 */
#include "client/shell/theme/color_rules.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"

namespace cinder {
namespace {

constexpr float kReadableContrast = 4.5f;

float WeighChannels(float red, float green, float blue) {
    return 0.2126f * red + 0.7152f * green + 0.0722f * blue;
}

/// The sRGB curve.
float ToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

HueShift HueShift::Clamped() const {
    return {WrapHue(hue), Clamp(sat, 0, kMaxSat), Clamp(val, kMinVal, kMaxVal)};
}

bool HueShift::IsNeutral() const {
    // Bounds, not differences: in single precision 1.01 - 1 falls short of 0.01.
    const auto isNearOne = [](float factor) { return factor > 0.99f && factor < 1.01f; };
    // Hue is a circle, so 0.998 of a turn is as close to no shift as 0.002.
    return (hue < 0.003f || hue > 0.997f) && isNearOne(sat) && isNearOne(val);
}

Color HueShift::Apply(Color color) const {
    if (IsNeutral()) return color;
    const Hsv own = color.ToHsv();
    return Color::FromHsv({WrapHue(own.h + hue), Clamp01(own.s * sat), Clamp01(own.v * val)}, color.a);
}

bool HueShift::DarkensSelection() const {
    constexpr float kSelectionHue = 1.0f / 9;
    constexpr float kDarkLuma = 0.55f;
    // The luma is weighed on the encoded channels, without ToLinear(). An unshifted selection
    // gives about 0.69 and stays as it is; at half brightness it gives about 0.34 and counts as
    // dark.
    const Color selection = Color::FromHsv({WrapHue(hue + kSelectionHue), Clamp01(sat), Clamp01(val)});
    return WeighChannels(selection.r, selection.g, selection.b) < kDarkLuma;
}

float WrapHue(float hue) {
    return Repeat(hue, 1);
}

float Luminance(Color color) {
    return WeighChannels(ToLinear(color.r), ToLinear(color.g), ToLinear(color.b));
}

float Contrast(float a, float b) {
    constexpr float kFlare = 0.05f;
    // The flare keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + kFlare) / (std::min(a, b) + kFlare);
}

Color BadgeBackground(Color fill, Color ink, Color dark, Color light) {
    const auto contrastOn = [&](Color background) { return Contrast(Luminance(ink), Luminance(background)); };
    if (contrastOn(fill) >= kReadableContrast) return fill;

    const Color themed = contrastOn(dark) >= contrastOn(light) ? dark : light;
    if (contrastOn(themed) >= kReadableContrast) return themed.WithAlpha(fill.a);

    // The contrasts with black and with white multiply to 21, so the better one is at least about
    // 4.58 and passes the limit.
    const bool prefersBlack = contrastOn(colors::kBlack) > contrastOn(colors::kWhite);
    return (prefersBlack ? colors::kBlack : colors::kWhite).WithAlpha(fill.a);
}

}  // namespace cinder

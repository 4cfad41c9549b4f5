/*
 * Converts colours between float channels, bytes, HSV and hex text, and compares and blends them.
 * Hex output goes through the byte form, so it carries that form's rounding.
 */
#include "base/color.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "base/math.h"

namespace cinder {

Color Color::FromHsv(Hsv hsv, float alpha) {
    const auto channel = [&](float offset) {
        // Each channel is the same trapezoid wave over six hue sectors, shifted by its offset. For
        // pure red (h 0, s 1, v 1) the sectors are 5, 3 and 1, which clamp to 0, 1 and 1 and give
        // 1, 0, 0.
        const float sector = Repeat(offset + hsv.h * 6, 6);
        return hsv.v - hsv.v * hsv.s * Clamp01(std::min(sector, 4 - sector));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // Other lengths get a width of 2 and fail the next check, as do an empty text and one of five
    // digits.
    const size_t width = text.size() == 3 || text.size() == 4 ? 1 : 2;
    if (text.size() != 3 * width && text.size() != 4 * width) return std::nullopt;

    std::array<uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i * width < text.size(); ++i) {
        const char* digits = text.data() + i * width;
        if (std::from_chars(digits, digits + width, channels[i], 16).ptr != digits + width) return std::nullopt;
        // Repeats the digit, so that "F" becomes 0xFF and "8" becomes 0x88.
        if (width == 1) channels[i] *= 0x11;
    }
    return FromBytes({channels[0], channels[1], channels[2], channels[3]});
}

Color32 Color::ToBytes() const {
    const auto byte = [](float channel) { return RoundToInt<uint8_t>(channel * 255); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

Hsv Color::ToHsv() const {
    const float max = std::max({r, g, b});
    const float spread = max - std::min({r, g, b});
    // Greys and black have no hue, and would divide by zero below.
    if (spread <= 0 || max <= 0) return {0, 0, max};
    const float sector = max == r ? (g - b) / spread : max == g ? 2 + (b - r) / spread : 4 + (r - g) / spread;
    // Reds that lean to blue come out negative and wrap round: (1, 0, 0.5) gives a sector of -0.5
    // and a hue of about 0.917.
    return {sector < 0 ? sector / 6 + 1 : sector / 6, spread / max, max};
}

std::string Color::ToHexRgb() const {
    return ToHexRgba().substr(0, 6);
}

std::string Color::ToHexRgba() const {
    const Color32 bytes = ToBytes();
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

bool SameColor(Color a, Color b) {
    const Color gap = a - b;
    return gap.r * gap.r + gap.g * gap.g + gap.b * gap.b + gap.a * gap.a < kSameSquaredDistance;
}

Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

}  // namespace cinder

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// A colour as four bytes, laid out as a pixel is.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

/// Hue, saturation and value, each in 0..1.
struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};

/// A colour with straight alpha, each channel nominally in 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color FromBytes(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    /// From 0xRRGGBB.
    static constexpr Color FromRgb(uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static Color FromHsv(Hsv hsv, float alpha = 1);
    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    /// Clamps each channel, and rounds halves to even.
    Color32 ToBytes() const;
    Hsv ToHsv() const;
    /// "RRGGBB" in capitals.
    std::string ToHexRgb() const;
    /// "RRGGBBAA" in capitals.
    std::string ToHexRgba() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// Scales alpha too.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    bool operator==(const Color&) const = default;
};

/// `t` is clamped to 0..1.
Color Lerp(Color from, Color to, float t);
/// Equal but for rounding: nearer than 1e-5 over all four channels.
bool SameColor(Color a, Color b);

namespace colors {
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
}  // namespace colors

}  // namespace cinder

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "base/color.h"
#include "tools/bake/recipe/statement.h"

namespace cinder::bake {

/// One colour of the palette, and how much of it there is.
struct Pixel {
    static constexpr uint8_t kOpaque = 255;

    uint8_t swatch = 0;
    uint8_t alpha = 0;

    explicit operator bool() const { return alpha != 0; }
    bool operator==(const Pixel&) const = default;

    /// Steps along the ramp that the colour belongs to; negative steps darken.
    Pixel Stepped(int steps) const;
    /// The same surface in a cast shadow: darker and cooler.
    Pixel Shaded() const;
    Color32 ToColor() const;
};

inline constexpr int kTones = 8;
/// Swatches from dark to light.
using Ramp = std::array<uint8_t, kTones>;

/// What a recipe paints with: a place on a ramp ("gold4", "stone3.5@40"), or a change to what is already there.
struct Paint {
    enum class Mode { Colour, Clear, Darker, Lighter, Shade };

    Mode mode = Mode::Colour;
    Ramp ramp{};
    float tone = 0;
    uint8_t alpha = Pixel::kOpaque;

    /// The ramp's colour `shift` tones from this one.
    Pixel Shifted(float shift = 0) const;
    /// What painting makes of the pixel `under`.
    Pixel Over(Pixel under, float shift = 0) const;
};

/// Reads the paints of one recipe, exchanging ramps as its `swap=red:blue,wood:stone` asks.
class PaintBox {
public:
    PaintBox() = default;
    explicit PaintBox(const Statement& head);

    Paint Read(std::string_view name, const Statement& statement) const;
    /// The paint that an option names.
    Paint Option(const Statement& statement, std::string_view option, std::string_view fallback) const {
        return Read(statement.Text(option, fallback), statement);
    }

private:
    std::map<std::string, std::string, std::less<>> _swaps;
};

/// A paint that the baker itself uses, by name.
Paint FixedPaint(std::string_view name);

}  // namespace cinder::bake

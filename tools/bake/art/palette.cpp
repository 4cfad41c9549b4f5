/*
 * Holds the fixed set of colours that pictures are made of, and resolves paint names against it.
 * The ramp table is turned once, on first use, into numbered swatches that know their darker,
 * lighter and shaded neighbours. Paint names are read into a ramp and a tone, and Paint picks a
 * swatch from that ramp. Afterwards a pixel carries only its swatch and alpha, so later darkening
 * or shading goes by the swatch's neighbours and not by the paint that put it there.
 */
#include "tools/bake/art/palette.h"

#include <algorithm>
#include <vector>

#include "base/text.h"
#include "tools/bake/recipe/expression.h"

namespace cinder::bake {
namespace {

// One colour may stand in several ramps, but its swatch has a single set of neighbours, so one
// ramp has to own it. `firstOwn` must be at least 1, because the constructor of Palette reads the
// tone below it.
struct RampColours {
    std::string_view name;
    std::array<uint32_t, kTones> rgb;
    int firstOwn;  ///< The tones from `firstOwn` to `lastOwn` belong to this ramp; it borrows the others.
    int lastOwn;
};

// If two ramps owned the same colour, the later one here would set its neighbours. Swatches are
// numbered in order of first appearance.
constexpr RampColours kRamps[] = {
    {"coal", {0x15131C, 0x15131C, 0x21242F, 0x32373F, 0x484D53, 0x616668, 0x7F827D, 0xA2A195}, 1, 2},
    {"stone", {0x21242F, 0x32373F, 0x484D53, 0x616668, 0x7F827D, 0xA2A195, 0xC7C3B0, 0xEFEAD6}, 1, 7},
    {"grass", {0x16252B, 0x273832, 0x394A35, 0x4F5E3A, 0x697442, 0x8C904F, 0xB8B068, 0xDCC48C}, 1, 6},
    {"pine", {0x15131C, 0x16252B, 0x1E3836, 0x2A4F41, 0x3F6B4C, 0x62895A, 0x8C904F, 0xB8B068}, 1, 5},
    {"wood", {0x15131C, 0x2A1F24, 0x41312E, 0x5A4537, 0x775D44, 0x967A55, 0xB99D6E, 0xDCC48C}, 1, 7},
    {"rust", {0x15131C, 0x3B1D26, 0x5D2C2B, 0x7E4234, 0xA15C3F, 0xC88050, 0xD69C74, 0xF0C49C}, 1, 5},
    {"blue", {0x15131C, 0x1B2538, 0x243B50, 0x30566A, 0x457785, 0x6AA0A3, 0xA9CFC6, 0xEFEAD6}, 1, 6},
    {"gold", {0x2A1F24, 0x41312E, 0x6B4722, 0x986A28, 0xC6912F, 0xF2B13E, 0xFFD077, 0xFFF4C8}, 2, 7},
    {"olive", {0x15131C, 0x2C2E25, 0x43462E, 0x5F613B, 0x7F7D4B, 0xA39B63, 0xDCC48C, 0xEFEAD6}, 1, 5},
    {"skin", {0x2A1F24, 0x3B1D26, 0x5D2C2B, 0x7A4A3C, 0xAD7154, 0xD69C74, 0xF0C49C, 0xFFF4C8}, 3, 6},
    {"red", {0x15131C, 0x3B1D26, 0x6E1D2D, 0xA02A32, 0xD04638, 0xF07A3C, 0xF2B13E, 0xFFD077}, 2, 5},
    {"violet", {0x15131C, 0x1B2538, 0x322B47, 0x514166, 0x7D6192, 0xB394BD, 0xC7C3B0, 0xEFEAD6}, 2, 5},
    {"mint", {0x16252B, 0x1E3836, 0x2A4F41, 0x3F6B4C, 0x4FA574, 0x7EDCA4, 0xA9CFC6, 0xEFEAD6}, 4, 5},
    {"sky", {0x15131C, 0x1B2538, 0x243B50, 0x2F5F96, 0x468CD7, 0x80CCF7, 0xC4E8F8, 0xFFFFFF}, 3, 6},
    {"snow", {0x1B2538, 0x243B50, 0x506A82, 0x7A93A8, 0xA3B9C9, 0xC5D5DE, 0xDFE9EA, 0xF7FAF4}, 2, 7},
    {"panel", {0x15131C, 0x131E25, 0x222E35, 0x2B3B44, 0x354952, 0x536F7C, 0xB8CCD1, 0xF3F0E5}, 1, 7},
    {"tint", {0x000000, 0x383838, 0x606060, 0x858585, 0xA8A8A8, 0xC8C8C8, 0xE6E6E6, 0xFFFFFF}, 1, 7},
};

/// The ramps' colours numbered as swatches, with the neighbours of each.
class Palette {
public:
    struct Swatch {
        Color32 color;
        uint8_t darker = 0;
        uint8_t lighter = 0;
        uint8_t shaded = 0;
    };

    // Built on the first call and kept until the program ends, so the ramps that FindRamp points
    // to stay valid.
    static const Palette& Get() {
        static const Palette palette;
        return palette;
    }

    const Swatch& operator[](uint8_t swatch) const { return _swatches[swatch]; }

    const Ramp* FindRamp(std::string_view name) const {
        const auto found = _ramps.find(name);
        return found != _ramps.end() ? &found->second : nullptr;
    }

private:
    Palette() {
        for (const RampColours& colours : kRamps) {
            Ramp& ramp = _ramps[colours.name];
            // The whole ramp gets its swatches before the loop below takes references into
            // `_swatches`; adding one in between could move the vector's storage.
            std::ranges::transform(colours.rgb, ramp.begin(), [this](uint32_t rgb) { return SwatchOf(rgb); });
            for (int tone = colours.firstOwn; tone <= colours.lastOwn; ++tone) {
                Swatch& swatch = _swatches[ramp[tone]];
                swatch.darker = ramp[tone - 1];
                // The lightest tone is its own lighter neighbour, so stepping up from it stays
                // put.
                swatch.lighter = ramp[std::min(tone + 1, kTones - 1)];
                // Light tones lie close together, and need two steps to read as shadow.
                swatch.shaded = ramp[tone - (tone >= 5 || (tone >= 3 && colours.name == "grass") ? 2 : 1)];
            }
        }
    }

    uint8_t SwatchOf(uint32_t rgb) {
        const Color32 color = Color::FromRgb(rgb).ToBytes();
        // Numbers are a byte wide, so there may be at most 256 different colours; 17 ramps of 8
        // make 136 at the very most.
        const auto index =
            static_cast<uint8_t>(std::ranges::find(_swatches, color, &Swatch::color) - _swatches.begin());
        // A new swatch starts as its own neighbour on all sides, and stays so if no ramp owns it.
        if (index == _swatches.size()) _swatches.push_back({color, index, index, index});
        return index;
    }

    std::vector<Swatch> _swatches;
    std::map<std::string_view, Ramp> _ramps;
};

}  // namespace

Pixel Pixel::Stepped(int steps) const {
    Pixel stepped = *this;
    // The steps follow the owning ramp, which can lead out of the ramp painted with: a pixel of
    // coal at tone 7 is owned by stone as its tone 5, so one step lighter is stone's tone 6.
    for (int step = 0; step < std::abs(steps); ++step) {
        const Palette::Swatch& current = Palette::Get()[stepped.swatch];
        stepped.swatch = steps < 0 ? current.darker : current.lighter;
    }
    return stepped;
}

Pixel Pixel::Shaded() const {
    return {Palette::Get()[swatch].shaded, alpha};
}

Color32 Pixel::ToColor() const {
    const Color32 color = Palette::Get()[swatch].color;
    // Fully transparent pixels come out alike, whichever swatch they still carry.
    return alpha == 0 ? Color32{} : Color32{color.r, color.g, color.b, alpha};
}

Pixel Paint::Shifted(float shift) const {
    // Rounds to the nearest tone and clamps to the ramp: tone 4 shifted by -0.6 gives floor(3.9),
    // so 3, and shifted by 9 gives 7.
    return {ramp[std::clamp(FloorToInt(tone + shift + 0.5f), 0, kTones - 1)], alpha};
}

// Only Colour heeds `shift`, and it replaces the pixel with its alpha, without blending.
Pixel Paint::Over(Pixel under, float shift) const {
    switch (mode) {
        case Mode::Colour: return Shifted(shift);
        case Mode::Clear: return {};
        case Mode::Darker: return under.Stepped(-1);
        case Mode::Lighter: return under.Stepped(1);
        case Mode::Shade: return under.Shaded();
    }
    return under;
}

PaintBox::PaintBox(const Statement& head) {
    for (const std::string& swap : head.List("swap")) {
        const std::vector<std::string> names = Split(swap, ':');
        if (names.size() != 2 || !Palette::Get().FindRamp(names[0]) || !Palette::Get().FindRamp(names[1])) {
            head.Fail("\"{}\" must name two ramps, as in red:blue", swap);
        }
        // A swap works one way and is looked up once per paint, so red:blue together with blue:red
        // exchanges the two ramps.
        _swaps[names[0]] = names[1];
    }
}

Paint PaintBox::Read(std::string_view name, const Statement& statement) const {
    if (name == "clear") return {Paint::Mode::Clear};
    if (name == "darker") return {Paint::Mode::Darker};
    if (name == "lighter") return {Paint::Mode::Lighter};
    if (name == "shade") return {Paint::Mode::Shade};

    // For "stone6@40" the ramp is "stone", the tone "6" and the percentage "40", which gives an
    // alpha of 0.4 * 255 = 102. The tone may also be an expression, starting at a digit or an
    // opening bracket.
    const size_t percentAt = std::min(name.find('@'), name.size());
    const size_t toneAt = std::min(name.find_first_of("0123456789("), percentAt);
    const auto swap = _swaps.find(name.substr(0, toneAt));
    const Ramp* ramp = Palette::Get().FindRamp(swap != _swaps.end() ? swap->second : name.substr(0, toneAt));
    const auto tone = Evaluate(name.substr(toneAt, percentAt - toneAt));
    const auto percent = percentAt < name.size() ? Evaluate(name.substr(percentAt + 1)) : 100;
    // The return below dereferences these three, so it relies on Fail not returning.
    if (!ramp || !tone || !percent) statement.Fail("\"{}\" is not a paint such as gold4 or stone6@40", name);
    return {Paint::Mode::Colour, *ramp, *tone, static_cast<uint8_t>(Round(Clamp01(*percent / 100) * Pixel::kOpaque))};
}

Paint FixedPaint(std::string_view name) {
    // Read with an empty PaintBox, so a recipe's `swap` has no effect on such a paint.
    return PaintBox().Read(name, {});
}

}  // namespace cinder::bake

#pragma once

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"

namespace cinder {

class Font;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// One of the nine places in a box.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The place as fractions of the box: (0, 0) is the bottom left corner and (1, 1) the top right one.
constexpr Vec2 AlignmentPoint(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    const int column = index % 3;
    const int row = index / 3;
    return {0.5f * static_cast<float>(column), 1 - 0.5f * static_cast<float>(row)};
}

/// What becomes of text that does not fit its box. The first line is always shown.
enum class TextOverflow {
    Visible,   ///< It runs out of the box.
    Truncate,  ///< Lines below the box are left out.
    Ellipsis,  ///< It is cut on both axes and ends in "…".
};

/// Everything but the box that decides where the characters of a text go.
struct TextStyle {
    Asset<Font> font;  ///< None stands for the default font.
    float size = 16;
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::Left;
    float lineSpacing = 1;
    bool richText = true;
    bool upperCase = false;  ///< Only as it is drawn.
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Visible;
    bool bestFit = false;  ///< Ignores `size` for the largest one from `minSize` to `maxSize` that fits.
    float minSize = 10;
    float maxSize = 40;

    bool operator==(const TextStyle&) const = default;
};

/// A rim around the letters and a shadow behind them. Lengths are in the units of the font size.
struct TextEffects {
    float outlineWidth = 0;
    Color outlineColor{0.06f, 0.08f, 0.1f, 1};
    Vec2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0.6f};

    bool operator==(const TextEffects&) const = default;
};

}  // namespace cinder

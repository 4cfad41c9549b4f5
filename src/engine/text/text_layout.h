#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_style.h"

namespace cinder {

class FontFace;

/// A text broken into lines and placed in a box. Needs no graphics device and does not depend on the screen.
///
/// Positions are measured from the top left corner of the box with y up, so the text lies at negative y. An index
/// counts characters as they are shown, without tags; a caret index may equal their number.
class TextLayout {
public:
    /// The distance between baselines as a fraction of the font size, at a line spacing of 1.
    static constexpr float kLineHeight = 1.2f;

    struct Line {
        size_t first = 0;
        size_t end = 0;  ///< One past its last character, the line feed or the spaces that end it included.
        float left = 0;
        float width = 0;  ///< Without the spaces at which it wrapped.
        float top = 0;
        float baseline = 0;
        float height = 0;
    };

    /// Something to draw, with the pen on its baseline.
    struct Glyph {
        const FontFace* face = nullptr;
        uint32_t index = 0;
        Vec2 pen{};
        std::optional<Color32> color;
    };

    /// Reads the text and looks up its glyphs, after which it can be measured and arranged.
    void Shape(std::string_view text, const TextStyle& style);
    /// Places the shaped text in a box of this size.
    void Arrange(Vec2 box);

    /// The width of the longest line if nothing wraps.
    float PreferredWidth() const;
    /// The width below which words are split, or the text leaves its box.
    float NarrowestWidth() const;
    float PreferredHeight(float width) const;
    /// Characters that no font of the fallback chain has.
    std::vector<char32_t> MissingCharacters() const;

    // Valid after Arrange.
    float FontSize() const { return _fontSize; }
    Vec2 Size() const { return _size; }
    /// Whether some of the text is cut off or lies outside the box.
    bool Overflows() const { return _overflows; }
    /// Whether a line ends inside a word, as the box is narrower than that word.
    bool SplitsWord() const { return _splitsWord; }
    /// Never empty: an empty text has one empty line.
    std::span<const Line> Lines() const { return _lines; }
    std::span<const Glyph> Glyphs() const { return _glyphs; }

    size_t CharacterCount() const { return _characters.size(); }
    size_t ByteOffsetOf(size_t index) const;
    size_t LineOf(size_t index) const;
    /// The top of a caret that stands before the character; it is as high as its line.
    Vec2 CaretPosition(size_t index) const;
    /// The caret index nearest to a point.
    size_t IndexAt(Vec2 point) const;

private:
    /// How a character is drawn. Lengths are fractions of the font size.
    struct Shaped {
        const FontFace* face = nullptr;  // None for a character that draws nothing.
        uint32_t glyph = 0;
        float advance = 0;  // With the kerning towards the next character.
    };

    struct Break {
        size_t end = 0;
        float width = 0;
        bool splitsWord = false;
        bool isLast = false;
    };

    struct Extent {
        size_t lines = 0;
        float width = 0;
        bool splitsWord = false;
    };

    Break BreakLine(size_t first, float limit) const;
    Extent Measure(float limit) const;
    float WrapLimit(float width, float fontSize) const;
    float HeightOf(size_t lines, float fontSize) const;
    float LargestSize() const;
    float ChooseSize(Vec2 box) const;
    /// A centred text that wraps takes the narrowest limit that keeps its number of lines, so that its last line is
    /// not left with a word or two under full ones.
    float BalancedLimit(float limit) const;
    void CollectLines(Vec2 box);
    /// A text that wraps against one side takes the last word of the line above down to a word left alone on its last
    /// line, when that line keeps two words and the two fit together.
    void KeepLastWordCompany(float limit, bool aboveSplitsWord);
    /// Where the last word of the characters [first, end) begins, or `first` when they hold one word.
    size_t LastWordStart(size_t first, size_t end) const;
    /// Whether the character at `index` is a dash that stands between spaces, or ends the text or its line.
    bool LoneDashAt(size_t index) const;
    /// The width of the characters without the spaces that end them.
    float InkedWidth(size_t first, size_t end) const;
    void PlaceLine(Line& line, float boxWidth, bool continuesOutOfView);
    float Advance(size_t first, size_t end) const;

    TextStyle _style;
    size_t _byteCount = 0;
    std::vector<StyledCharacter> _characters;
    std::vector<Shaped> _shapes;

    float _fontSize = 0;
    Vec2 _size{};
    bool _overflows = false;
    bool _splitsWord = false;
    std::vector<Line> _lines;
    std::vector<Glyph> _glyphs;
};

/// The size that `text` takes, wrapped at `width` if one is given and the style wraps.
Vec2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> width = std::nullopt);

}  // namespace cinder

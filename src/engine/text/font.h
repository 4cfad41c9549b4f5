#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/rect.h"
#include "engine/assets/asset.h"
#include "engine/text/text_style.h"

namespace cinder {

class FontFace;

/// A typeface in its four styles. The key names the regular face ("Fonts/PTSans"); the others add "-Bold", "-Italic"
/// and "-BoldItalic" to it. Characters that it lacks come from the default font, then from the symbol font.
class Font {
public:
    struct Glyph {
        const FontFace* face = nullptr;
        uint32_t index = 0;  ///< 0 when no font has the character: the box that stands for it.
        float advance = 0;   ///< As a fraction of the font size.
    };

    static constexpr EntryKind kKind = EntryKind::Font;
    static Asset<Font> FromEntry(Entry entry);

    /// PT Sans. Throws when no mounted pack has it.
    static Asset<Font> Default();

    Font(std::string key, Asset<FontFace> regular);

    std::string_view Name() const { return KeyName(_key); }
    const std::string& Key() const { return _key; }

    Glyph Find(char32_t character, FontStyle style) const;
    /// The height of capital letters as a fraction of the font size.
    float CapHeight(FontStyle style = FontStyle::Normal) const;
    /// The pixels that a character covers at a size, relative to the pen; none when no font has it.
    std::optional<Rect> GlyphBounds(char32_t character, float pixelSize, FontStyle style) const;

private:
    const FontFace& Face(FontStyle style) const;
    const Font* Fallback() const;

    std::string _key;
    mutable std::array<Asset<FontFace>, 4> _faces;  // By style, loaded on first use.
    mutable Asset<Font> _fallback;
};

}  // namespace cinder

/*
 * Finds the face and the glyph for a character in a given style. Find tries the font's own face
 * and then walks the chain of fallback fonts. Faces and fallbacks are probed when first needed and
 * then kept in the font.
 */
#include "engine/text/font.h"

#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/text/font_face.h"

namespace cinder {
namespace {

constexpr std::string_view kDefaultFont = "Fonts/PTSans";
constexpr std::string_view kSymbolFont = "Fonts/DejaVuSans";
constexpr std::string_view kStyleSuffixes[] = {"", "-Bold", "-Italic", "-BoldItalic"};

}  // namespace

Asset<Font> Font::FromEntry(Entry entry) {
    std::string key = entry.key;
    return std::make_shared<Font>(std::move(key), FontFace::FromEntry(std::move(entry)));
}

Asset<Font> Font::Default() {
    auto font = Resources::Probe<Font>(kDefaultFont);
    if (!font) throw std::runtime_error("Missing the default font " + std::string(kDefaultFont));
    return font;
}

Font::Font(std::string key, Asset<FontFace> regular) : _key(std::move(key)), _faces{std::move(regular)} {}

const FontFace& Font::Face(FontStyle style) const {
    const auto index = static_cast<size_t>(style);
    Asset<FontFace>& face = _faces[index];
    if (!face) face = Resources::Probe<FontFace>(_key + std::string(kStyleSuffixes[index]));
    // A style without a face of its own shares the regular one, stored in its slot so that the
    // resource is not probed again. The constructor has filled the first slot.
    if (!face) face = _faces.front();
    return *face;
}

const Font* Font::Fallback() const {
    // The chain runs from other fonts to the default and from there to the symbol font, which has
    // no fallback, so the loop in Find ends.
    if (!_fallback && _key != kSymbolFont) {
        _fallback = Resources::Probe<Font>(_key == kDefaultFont ? kSymbolFont : kDefaultFont);
    }
    return _fallback.get();
}

Font::Glyph Font::Find(char32_t character, FontStyle style) const {
    for (const Font* font = this; font; font = font->Fallback()) {
        const FontFace& face = font->Face(style);
        const FontFace::Glyph glyph = face.Find(character);
        if (glyph.index != 0) return {&face, glyph.index, glyph.advance};
    }
    // No font in the chain has the character, so the box comes from this font and not from the
    // last one tried.
    const FontFace& face = Face(style);
    return {&face, 0, face.Find(character).advance};
}

float Font::CapHeight(FontStyle style) const {
    return Face(style).CapHeight();
}

std::optional<Rect> Font::GlyphBounds(char32_t character, float pixelSize, FontStyle style) const {
    const Glyph glyph = Find(character, style);
    if (glyph.index == 0) return std::nullopt;
    const GlyphBitmap bitmap = glyph.face->Rasterize(glyph.index, {.size = pixelSize});
    return Rect{static_cast<float>(bitmap.left), static_cast<float>(bitmap.bottom), static_cast<float>(bitmap.width),
                static_cast<float>(bitmap.height)};
}

}  // namespace cinder

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"

namespace cinder {

/// Which picture of a glyph is wanted. All lengths are in pixels.
struct GlyphRaster {
    float size = 16;
    float shift = 0;    ///< How far right of a whole pixel the pen stands, 0 to 1.
    float outline = 0;  ///< How much the shape grows on every side.
};

/// The coverage of one glyph, row 0 at the bottom; `left` and `bottom` place it relative to the pen.
struct GlyphBitmap {
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

/// One font file. Metrics are fractions of the font size and are not hinted, so text breaks into the same lines on
/// every screen; only the pictures are fitted to pixels.
class FontFace : public std::enable_shared_from_this<FontFace> {
public:
    /// A character as this face draws it. Index 0 is the face's "missing character" box.
    struct Glyph {
        uint32_t index = 0;
        float advance = 0;
    };

    static constexpr EntryKind kKind = EntryKind::Font;
    static Asset<FontFace> FromEntry(Entry entry);

    /// Throws std::runtime_error, naming the face, when the bytes are not a scalable font.
    FontFace(std::string_view name, std::string file);
    ~FontFace();

    float CapHeight() const { return _capHeight; }

    Glyph Find(char32_t character) const;
    float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const;
    GlyphBitmap Rasterize(uint32_t glyph, const GlyphRaster& raster) const;

private:
    struct Library;

    std::unique_ptr<Library> _library;
    float _unit = 0;  // One design unit as a fraction of the font size.
    float _capHeight = 0;
    mutable std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace cinder

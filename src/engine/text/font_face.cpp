/*
 * Loads a font held in memory through FreeType and hands out its measures and pictures. The
 * constructor opens the face and reads the cap height, Find and Kerning answer in fractions of the
 * font size, and only Rasterize works in pixels. The unscaled measures therefore do not depend on
 * the size that Rasterize last set. Rasterize takes a glyph from the face's single glyph slot,
 * optionally thickens it, renders it and copies the coverage out.
 */
#include "engine/text/font_face.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

namespace cinder {
namespace {

constexpr float kUsualCapHeight = 0.7f;

// A deleter without state, so an owning pointer to a FreeType handle is no larger than the plain
// handle.
template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};

/// FreeType counts in sixty-fourths of a pixel.
FT_Pos ToFixed(float pixels) {
    // Rounds to the nearest step: 16 pixels become 1024, and a shift of 0.25 becomes 16.
    return std::lround(pixels * 64);
}

using OwnedGlyph = std::unique_ptr<FT_GlyphRec_, Releaser<FT_Done_Glyph>>;

/// Runs one of the FreeType calls that replace a glyph by another, and tells whether it succeeded.
bool Convert(OwnedGlyph& glyph, auto call) {
    // Ownership is given up first because `call` may free the old glyph and write another pointer
    // into `raw`. Taking `raw` back afterwards keeps one owner whether or not the call succeeded.
    FT_Glyph raw = glyph.release();
    const FT_Error error = call(&raw);
    glyph.reset(raw);
    return error == 0;
}

GlyphBitmap Copy(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = glyph.left;
    // FreeType's `top` is the distance from the baseline up to the first row: a top of 10 with 12
    // rows gives a bottom of -2.
    bitmap.bottom = glyph.top - bitmap.height;
    bitmap.coverage.reserve(size_t{source.width} * source.rows);
    // FreeType's first row is the top one, so going backwards puts row 0 at the bottom. Copying by
    // row also drops the padding that `pitch` may include.
    for (int row = bitmap.height - 1; row >= 0; --row) {
        const uint8_t* start = source.buffer + ptrdiff_t{row} * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + source.width);
    }
    return bitmap;
}

}  // namespace

struct FontFace::Library {
    std::string file;  // FreeType reads from it for as long as the face lives.
    // Members are destroyed in reverse order, so the stroker and the face go before the library
    // they came from, and the bytes go last.
    std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> freetype;
    std::unique_ptr<FT_FaceRec_, Releaser<FT_Done_Face>> face;
    std::unique_ptr<FT_StrokerRec_, Releaser<FT_Stroker_Done>> stroker;
};

Asset<FontFace> FontFace::FromEntry(Entry entry) {
    // The face has to be owned by a shared pointer, since GlyphAtlas calls `shared_from_this` on
    // it.
    return std::make_shared<FontFace>(entry.key, std::move(entry.bytes));
}

FontFace::FontFace(std::string_view name, std::string file) : _library(std::make_unique<Library>()) {
    _library->file = std::move(file);

    FT_Library freetype = nullptr;
    FT_Stroker stroker = nullptr;
    const bool started = FT_Init_FreeType(&freetype) == 0 && FT_Stroker_New(freetype, &stroker) == 0;
    // Both handles get their owners before the check, so whatever was created is released when the
    // constructor throws.
    _library->freetype.reset(freetype);
    _library->stroker.reset(stroker);
    if (!started) throw std::runtime_error("FreeType could not start");

    FT_Face face = nullptr;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(_library->file.data());
    const FT_Error error = FT_New_Memory_Face(freetype, bytes, static_cast<FT_Long>(_library->file.size()), 0, &face);
    _library->face.reset(face);
    if (error != 0 || !FT_IS_SCALABLE(face)) throw std::runtime_error("Not a scalable font: " + std::string(name));

    // With 1000 units to the em, an advance of 500 units becomes 0.5 of the font size.
    _unit = 1.0f / static_cast<float>(face->units_per_EM);
    const bool hasCapitals = FT_Get_Char_Index(face, 'H') != 0 && FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0;
    _capHeight = hasCapitals ? static_cast<float>(face->glyph->metrics.horiBearingY) * _unit : kUsualCapHeight;
}

FontFace::~FontFace() = default;

FontFace::Glyph FontFace::Find(char32_t character) const {
    const auto [entry, isNew] = _glyphs.try_emplace(character);
    // A character is looked up in the font once; one that the font lacks is remembered too, with
    // index 0.
    if (isNew) {
        FT_Face face = _library->face.get();
        const FT_UInt index = FT_Get_Char_Index(face, character);
        FT_Fixed advance = 0;
        FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
        entry->second = {index, static_cast<float>(advance) * _unit};
    }
    return entry->second;
}

float FontFace::Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const {
    FT_Vector kerning{};
    FT_Get_Kerning(_library->face.get(), leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) * _unit;
}

GlyphBitmap FontFace::Rasterize(uint32_t glyph, const GlyphRaster& raster) const {
    FT_Face face = _library->face.get();
    // At 72 dots per inch a point is a pixel, so `size` can be passed as it is; the width of 0
    // means the same as the height.
    if (FT_Set_Char_Size(face, 0, ToFixed(raster.size), 72, 72) != 0) return {};
    // Light hinting snaps only heights to pixels, which leaves the unhinted advances true.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};

    // The outline moves before it is rendered, so a shift of half a pixel changes the coverage of
    // the edges.
    FT_Outline_Translate(&face->glyph->outline, ToFixed(raster.shift), 0);

    OwnedGlyph shape;
    if (!Convert(shape, [&](FT_Glyph* raw) { return FT_Get_Glyph(face->glyph, raw); })) return {};
    if (raster.outline > 0) {
        FT_Stroker stroker = _library->stroker.get();
        FT_Stroker_Set(stroker, ToFixed(raster.outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border, whose filled inside is the whole glyph grown by the radius, not
        // a ring around it.
        if (!Convert(shape, [&](FT_Glyph* raw) { return FT_Glyph_StrokeBorder(raw, stroker, 0, 1); })) return {};
    }
    if (!Convert(shape, [](FT_Glyph* raw) { return FT_Glyph_To_Bitmap(raw, FT_RENDER_MODE_NORMAL, nullptr, 1); })) {
        return {};
    }
    return Copy(*reinterpret_cast<FT_BitmapGlyph>(shape.get()));
}

}  // namespace cinder

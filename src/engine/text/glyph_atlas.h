#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/color.h"
#include "base/rect.h"
#include "base/signal.h"
#include "engine/assets/asset.h"
#include "engine/text/font_face.h"

namespace cinder {

class Texture;

/// The pictures of the glyphs of all fonts and sizes, on one texture so that all text batches together.
///
/// A page starts low and, when its rows are taken, is followed by one twice as high that begins with the same glyphs,
/// up to a square. A full square is never redrawn: a fresh page takes its place. An old page lives on for as long as a
/// mesh holds it, so text on screen never goes blank.
class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;
    /// What the driver clears for a fresh page: enough for the texts of a menu.
    static constexpr int kFirstPageHeight = 64;
    /// Larger text is drawn by stretching glyphs of this size.
    static constexpr float kLargestGlyph = 128;

    struct Slot {
        Rect pixels;  ///< Relative to the pen. Empty for a glyph that draws nothing.
        Rect uv;
    };

    /// The glyph's place on `Page()`, which may be a fresh page after the call.
    Slot Find(const FontFace& face, uint32_t glyph, const GlyphRaster& raster);
    /// Whether `Find` would take the glyph from the page as it stands, without making its picture.
    bool Holds(const FontFace& face, uint32_t glyph, const GlyphRaster& raster) const;
    /// The place in texels on `Page()` of a smooth picture that stands among texts, as a rank beside a name, so that it
    /// is drawn in their calls. Its edge texels are repeated around it, so that it is sampled as a texture of its own
    /// that clamps. `pixels` are read only for a `key` that the page does not hold yet, bottom row first; empty for a
    /// picture larger than a page.
    Rect Picture(std::string_view key, Vec2i size, std::span<const Color32> pixels);
    const Asset<Texture>& Page();

    Signal<> PageReplaced;

private:
    using Key = std::tuple<const FontFace*, uint32_t, float, float, float>;

    /// Where a glyph lies on the pages, in texels.
    struct Place {
        Rect pixels;
        Rect texels;
    };

    Place Store(const GlyphBitmap& bitmap);
    /// The corner of a free area of `size` on the page, which may be grown or fresh after the call.
    Vec2i Reserve(Vec2i size);
    void StartPage();
    /// Follows the page with a higher one that holds the same glyphs.
    void GrowPage(int height);

    Asset<Texture> _page;
    std::map<Key, Place> _slots;
    std::map<std::string, Rect, std::less<>> _pictures;
    std::set<std::shared_ptr<const FontFace>> _faces;  // Keeps the addresses in the keys from being reused.
    /// What `Store` writes, kept so that a new glyph allocates nothing.
    std::vector<Color32> _glyphPixels;
    Vec2i _cursor{0, 0};
    int _shelfHeight = 0;
};

}  // namespace cinder

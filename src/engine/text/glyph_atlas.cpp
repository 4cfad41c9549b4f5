/*
 * Packs glyph pictures and small images onto one shared texture and remembers where they lie. On a
 * miss, Find rasterizes the glyph and Store asks Reserve for an area to write it into; Picture
 * does the same with pixels it is given. Reserve fills shelves from left to right and, when a
 * shelf would pass the page's top, grows the page or starts a fresh one, then raises PageReplaced.
 * Places are kept in texels, which survive growth, while texture coordinates depend on the page's
 * height.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

/// Clear pixels around each glyph: its edges fade into them when it is stretched or turned.
constexpr int kMargin = 1;
/// The side of the white square in the first corner of a page, from whose middle plain colour is drawn, so that the
/// bars and panels among texts share their draw calls.
constexpr int kPlainSide = 3;

Asset<Texture> NewPage(int height) {
    auto page = Texture::Create("Glyphs", GlyphAtlas::kPageSide, height,
                                {.filter = TextureFilter::Bilinear, .drawnOnlyWhereSet = true});
    // Texel 1 of 0 to 2 has white neighbours on every side, so bilinear filtering there yields
    // pure white.
    page->SetPlainTexel(Vec2i(kPlainSide / 2));
    return page;
}

}  // namespace

GlyphAtlas::Slot GlyphAtlas::Find(const FontFace& face, uint32_t glyph, const GlyphRaster& raster) {
    const Key key{&face, glyph, raster.size, raster.shift, raster.outline};
    auto found = _slots.find(key);
    if (found == _slots.end()) {
        // Store comes before both inserts because it may start a fresh page, which clears `_slots`
        // and `_faces`. A glyph without a picture gets an empty place and is not rasterized again.
        const Place place = Store(face.Rasterize(glyph, raster));
        _faces.insert(face.shared_from_this());
        found = _slots.emplace(key, place).first;
    }
    // Worked out on every call, since a row of 32 lies at 0.5 on a page 64 high but at 0.25 once
    // the page has grown to 128.
    const Vec2 side(Page()->Size());
    const Rect& texels = found->second.texels;
    return {found->second.pixels, Rect::FromMinMax(texels.Min() / side, texels.Max() / side)};
}

bool GlyphAtlas::Holds(const FontFace& face, uint32_t glyph, const GlyphRaster& raster) const {
    return _slots.contains({&face, glyph, raster.size, raster.shift, raster.outline});
}

const Asset<Texture>& GlyphAtlas::Page() {
    if (!_page) StartPage();
    return _page;
}

GlyphAtlas::Place GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    const Vec2i size = Vec2i(bitmap.width, bitmap.height) + 2 * kMargin;
    if (bitmap.coverage.empty() || size.x > kPageSide || size.y > kPageSide) return {};

    const Vec2i corner = Reserve(size);
    Texture& page = *Page();
    // What does not fit on the page is left out.
    const Vec2i inside = corner + kMargin;
    const int width = std::clamp(page.Width() - inside.x, 0, bitmap.width);
    const int height = std::clamp(page.Height() - inside.y, 0, bitmap.height);
    _glyphPixels.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The source row is `bitmap.width` long even when fewer columns are written.
            _glyphPixels.push_back({255, 255, 255, bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x]});
        }
    }
    // Within a clear margin of its own, where nothing that was drawn from the page reaches.
    page.AddPixels(inside.x, inside.y, width, height, _glyphPixels);
    // The margin belongs to both rectangles, so a glyph 10 by 12 is drawn from 12 by 14 texels at
    // its own scale.
    const Vec2i fromPen = Vec2i(bitmap.left, bitmap.bottom) - kMargin;
    return {Rect::FromMinMax(fromPen, fromPen + size), Rect::FromMinMax(corner, corner + size)};
}

Rect GlyphAtlas::Picture(std::string_view key, Vec2i size, std::span<const Color32> pixels) {
    if (const auto found = _pictures.find(key); found != _pictures.end() && _page) return found->second;
    const Vec2i ringed = size + 2;
    if (size.x < 1 || size.y < 1 || ringed.x > kPageSide || ringed.y > kPageSide ||
        pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y)) {
        return {};
    }
    const Vec2i corner = Reserve(ringed);
    Texture& page = *Page();
    for (int y = 0; y < ringed.y; ++y) {
        for (int x = 0; x < ringed.x; ++x) {
            // Clamping repeats the edges: for a picture 4 wide, the columns 0 to 5 read 0, 0, 1,
            // 2, 3, 3.
            const auto from =
                static_cast<size_t>(std::clamp(y - 1, 0, size.y - 1) * size.x + std::clamp(x - 1, 0, size.x - 1));
            page.SetPixel(corner.x + x, corner.y + y, pixels[from]);
        }
    }
    const Vec2 inside = Vec2(corner) + 1.0f;
    // The ring stays outside the returned place. The entry is added only now because Reserve may
    // have cleared `_pictures`.
    return _pictures.emplace(key, Rect::FromMinMax(inside, inside + Vec2(size))).first->second;
}

Vec2i GlyphAtlas::Reserve(Vec2i size) {
    // The next shelf begins above the highest area of this one: from (1000, 3) with a shelf height
    // of 20, an area 30 wide moves to (0, 23).
    if (_cursor.x + size.x > kPageSide) _cursor = {0, _cursor.y + std::exchange(_shelfHeight, 0)};
    // The height is read before the comparison because Page may start the first page, which moves
    // the cursor past the white square.
    if (const int height = Page()->Height(); _cursor.y + size.y > height) {
        if (height < kPageSide) {
            // An area that ends at row 140 needs 256 rows, even where doubling 64 would give only
            // 128.
            const auto needed = static_cast<int>(std::bit_ceil(static_cast<unsigned>(_cursor.y + size.y)));
            GrowPage(std::min(std::max(2 * height, needed), kPageSide));
        } else {
            StartPage();
        }
        PageReplaced.Raise();
    }
    const Vec2i corner = _cursor;
    _cursor.x += size.x;
    _shelfHeight = std::max(_shelfHeight, size.y);
    return corner;
}

void GlyphAtlas::StartPage() {
    _page = NewPage(kFirstPageHeight);
    for (int y = 0; y < kPlainSide; ++y) {
        for (int x = 0; x < kPlainSide; ++x) _page->SetPixel(x, y, {255, 255, 255, 255});
    }
    _slots.clear();
    _pictures.clear();
    _faces.clear();
    _cursor = {kPlainSide, 0};
    // Counting the square as part of the first shelf keeps later shelves clear of it and makes
    // GrowPage copy it.
    _shelfHeight = kPlainSide;
}

void GlyphAtlas::GrowPage(int height) {
    const Asset<Texture> old = std::exchange(_page, NewPage(height));
    // Only rows in use are copied. Both pages have the same width, so they form one unbroken run,
    // and the places, the cursor and the shelf stay valid.
    const int taken = std::min(_cursor.y + _shelfHeight, old->Height());
    _page->SetPixels(0, 0, kPageSide, taken, old->Pixels().first(static_cast<size_t>(taken) * kPageSide));
}

}  // namespace cinder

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
    page->SetPlainTexel(Vec2i(kPlainSide / 2));
    return page;
}

}  // namespace

GlyphAtlas::Slot GlyphAtlas::Find(const FontFace& face, uint32_t glyph, const GlyphRaster& raster) {
    const Key key{&face, glyph, raster.size, raster.shift, raster.outline};
    auto found = _slots.find(key);
    if (found == _slots.end()) {
        const Place place = Store(face.Rasterize(glyph, raster));
        _faces.insert(face.shared_from_this());
        found = _slots.emplace(key, place).first;
    }
    const Vec2 side(Page()->Size());
    const Rect& texels = found->second.texels;
    return {found->second.pixels, Rect::FromMinMax(texels.Min() / side, texels.Max() / side)};
}

const Asset<Texture>& GlyphAtlas::Page() {
    if (!_page) StartPage();
    return _page;
}

GlyphAtlas::Place GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    const Vec2i size = Vec2i(bitmap.width, bitmap.height) + 2 * kMargin;
    if (bitmap.coverage.empty() || size.x > kPageSide || size.y > kPageSide) return {};

    if (_cursor.x + size.x > kPageSide) _cursor = {0, _cursor.y + std::exchange(_shelfHeight, 0)};
    if (const int height = Page()->Height(); _cursor.y + size.y > height) {
        if (height < kPageSide) {
            const auto needed = static_cast<int>(std::bit_ceil(static_cast<unsigned>(_cursor.y + size.y)));
            GrowPage(std::min(std::max(2 * height, needed), kPageSide));
        } else {
            StartPage();
        }
        PageReplaced.Raise();
    }

    Texture& page = *Page();
    const Vec2i corner = _cursor;
    auto coverage = bitmap.coverage.begin();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            page.SetPixel(corner.x + kMargin + x, corner.y + kMargin + y, {255, 255, 255, *coverage++});
        }
    }
    _cursor.x += size.x;
    _shelfHeight = std::max(_shelfHeight, size.y);

    const Vec2i fromPen = Vec2i(bitmap.left, bitmap.bottom) - kMargin;
    return {Rect::FromMinMax(fromPen, fromPen + size), Rect::FromMinMax(corner, corner + size)};
}

void GlyphAtlas::StartPage() {
    _page = NewPage(kFirstPageHeight);
    for (int y = 0; y < kPlainSide; ++y) {
        for (int x = 0; x < kPlainSide; ++x) _page->SetPixel(x, y, {255, 255, 255, 255});
    }
    _slots.clear();
    _faces.clear();
    _cursor = {kPlainSide, 0};
    _shelfHeight = kPlainSide;
}

void GlyphAtlas::GrowPage(int height) {
    const Asset<Texture> old = std::exchange(_page, NewPage(height));
    const int taken = std::min(_cursor.y + _shelfHeight, old->Height());
    _page->SetPixels(0, 0, kPageSide, taken, old->Pixels().first(static_cast<size_t>(taken) * kPageSide));
}

}  // namespace cinder

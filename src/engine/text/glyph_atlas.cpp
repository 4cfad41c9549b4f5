#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/render/resources/texture.h"

namespace cinder {
namespace {

/// Clear pixels around each glyph: its edges fade into them when it is stretched or turned.
constexpr int kMargin = 1;

}  // namespace

GlyphAtlas::Slot GlyphAtlas::Find(const FontFace& face, uint32_t glyph, const GlyphRaster& raster) {
    const Key key{&face, glyph, raster.size, raster.shift, raster.outline};
    if (const auto found = _slots.find(key); found != _slots.end()) return found->second;

    const Slot slot = Store(face.Rasterize(glyph, raster));
    _faces.insert(face.shared_from_this());
    return _slots[key] = slot;
}

const Asset<Texture>& GlyphAtlas::Page() {
    if (!_page) StartPage();
    return _page;
}

GlyphAtlas::Slot GlyphAtlas::Store(const GlyphBitmap& bitmap) {
    const Vec2i size = Vec2i(bitmap.width, bitmap.height) + 2 * kMargin;
    if (bitmap.coverage.empty() || size.x > kPageSide || size.y > kPageSide) return {};

    if (_cursor.x + size.x > kPageSide) _cursor = {0, _cursor.y + std::exchange(_shelfHeight, 0)};
    if (_cursor.y + size.y > kPageSide) {
        StartPage();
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
    constexpr auto kSide = static_cast<float>(kPageSide);
    return {Rect::FromMinMax(fromPen, fromPen + size),
            Rect::FromMinMax(Vec2(corner) / kSide, Vec2(corner + size) / kSide)};
}

void GlyphAtlas::StartPage() {
    _page =
        Texture::Create("Glyphs", kPageSide, kPageSide, {.filter = TextureFilter::Bilinear, .drawnOnlyWhereSet = true});
    _slots.clear();
    _faces.clear();
    _cursor = {0, 0};
    _shelfHeight = 0;
}

}  // namespace cinder

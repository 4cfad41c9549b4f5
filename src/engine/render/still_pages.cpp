/*
 * Hands out places on shared page textures and moves finished rows of a tile from the canvas to
 * its page. A tile takes a slot, its rows are drawn on the canvas and held, and `PlaceRowsDrawn`
 * then copies them and updates the opaque cells from their alpha. Only one set of rows can wait,
 * so it must be placed before the canvas is drawn on again.
 */
#include "engine/render/still_pages.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/render/gl/device.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/window.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using StillGrid::kCellSide;
using StillGrid::kTileCells;
using StillGrid::kTileSide;

constexpr int kPageSide = kTileSide * StillPages::kPageTiles;
/// Pictures of which renderer each pixel shows.
constexpr TextureOptions kIdPicture{.filter = TextureFilter::Point, .twoChannels = true};
/// The pages, which tiles' pictures are copied to.
constexpr TextureOptions kPage{.filter = TextureFilter::Point, .copiedIntoOnly = true};
constexpr TextureOptions kIdPage{.filter = TextureFilter::Point, .twoChannels = true, .copiedIntoOnly = true};

}  // namespace

size_t StillPages::Count() const {
    return static_cast<size_t>(std::ranges::count_if(_pages, [](const Page& page) { return page.texture != nullptr; }));
}

StillPages::Slot StillPages::Take() {
    // A page given back has `used` at 0, so its entry is found here and gets a new texture before
    // the list grows.
    auto page = std::ranges::find_if(_pages, [](const Page& page) { return page.used < kPageTiles * kPageTiles; });
    // Growing the list may move its pages, so a reference from `PageOf` must not be held across
    // `Take`.
    if (page == _pages.end()) page = _pages.emplace(_pages.end());
    if (!page->texture) page->texture = Texture::CreateTarget("Still world", kPageSide, kPageSide, kPage);
    const auto free = std::ranges::find(page->taken, false);
    *free = true;
    // Bits left by the place's last tile would have the new picture drawn without blending.
    page->opaque[free - page->taken.begin()] = 0;
    ++page->used;
    return {static_cast<uint32_t>(page - _pages.begin()), static_cast<uint32_t>(free - page->taken.begin())};
}

void StillPages::Release(const Slot& slot) {
    if (slot.IsEmpty()) return;
    // Rows still waiting would otherwise be copied to a page without a texture, or over the next
    // tile that takes the place.
    if (_rowsDrawn && _rowsDrawn->slot == slot) _rowsDrawn.reset();
    Page& page = _pages[slot.page];
    page.taken[slot.place] = false;
    // The entry itself stays, because slots hold page indices that erasing would shift.
    if (--page.used == 0) {
        page.texture.reset();
        page.ids.reset();
    }
}

PixelBox StillPages::AreaOf(const Slot& slot) {
    // Place 10 is column 2 of row 1, so its area runs from (512, 256) to (768, 512).
    const int left = static_cast<int>(slot.place % kPageTiles) * kTileSide;
    const int bottom = static_cast<int>(slot.place / kPageTiles) * kTileSide;
    return {left, bottom, left + kTileSide, bottom + kTileSide};
}

Texture& StillPages::Canvas() {
    if (!_canvas) _canvas = Texture::CreateTarget("Still world canvas", kTileSide, kTileSide, TextureFilter::Point);
    return *_canvas;
}

Texture& StillPages::IdCanvas() {
    if (!_idCanvas) _idCanvas = Texture::CreateTarget("Still world's names", kTileSide, kTileSide, kIdPicture);
    return *_idCanvas;
}

void StillPages::PlaceRowsDrawn() {
    if (!_rowsDrawn) return;
    // Emptied first, so a second call does nothing.
    const auto [slot, area, ids] = *std::exchange(_rowsDrawn, std::nullopt);
    const PixelBox place = AreaOf(slot);
    gl::Device& device = Service<Window>().Device();
    Page& page = _pages[slot.page];
    // Rows are as wide as the tile, so only the bottom is offset: at place 10, rows from canvas
    // height 128 land at 256 + 128 = 384.
    device.Copy(*_canvas, area, *page.texture, {place.left, place.bottom + area.bottom});
    if (ids) {
        if (!page.ids) page.ids = Texture::CreateTarget("Still world's names", kPageSide, kPageSide, kIdPage);
        device.Copy(*_idCanvas, area, *page.ids, {place.left, place.bottom + area.bottom});
    }
    // The rows are whole rows of cells of the tile, which lies at the canvas's origin.
    const std::vector<uint8_t> alpha = device.ReadAlpha(*_canvas, area);
    // Only the rows in `area` are visited; the bits of the tile's other rows stay as they were.
    StillGrid::Cells& opaque = page.opaque[slot.place];
    for (int row = area.bottom / kCellSide; row < area.top / kCellSide; ++row) {
        for (int column = 0; column < kTileCells; ++column) {
            bool whole = true;
            for (int y = row * kCellSide; y < (row + 1) * kCellSide && whole; ++y) {
                // `alpha` begins at the area's first row, hence the subtraction of `area.bottom`.
                const auto first = alpha.begin() + (y - area.bottom) * kTileSide + column * kCellSide;
                whole = std::all_of(first, first + kCellSide, [](uint8_t value) { return value == UINT8_MAX; });
            }
            const StillGrid::Cells bit = StillGrid::CellBit(column, row);
            // The bit is cleared as well as set, since a redrawn cell may no longer be opaque.
            opaque = static_cast<StillGrid::Cells>(whole ? opaque | bit : opaque & ~bit);
        }
    }
}

void StillPages::DrawCells(Painter& painter, Vec2i origin, StillGrid::TileKey key, const Slot& slot,
                           const struct Paint& paint, const StillGrid::CellBox& box) {
    constexpr float kSide = kPageSide;
    const Vec2 corner(origin + Vec2i(key.x, key.y) * kTileSide);
    const PixelBox area = AreaOf(slot);
    const Vec2 onPage(area.left, area.bottom);
    const auto at = [&](Vec2i cell) {
        // The same offset serves the target and the page, so one texel falls on one pixel.
        const Vec2 pixels(cell * kCellSide);
        return Vertex{.position = Vec3(corner + pixels, 0), .uv = (onPage + pixels) / kSide};
    };
    // A box includes its last cells, hence the + 1: {0, 0, 3, 3} ends at cell edge 4, which is 256
    // pixels.
    const std::array corners{at({box.left, box.bottom}), at({box.left, box.top + 1}), at({box.right + 1, box.top + 1}),
                             at({box.right + 1, box.bottom})};
    painter.Draw(corners, Sprite::kTriangles, Mat4(1), paint);
}

}  // namespace cinder

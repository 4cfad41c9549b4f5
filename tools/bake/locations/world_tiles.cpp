/*
 * Paints the locations' plan pictures onto a sea-coloured canvas and cuts the canvas into PNG
 * entries. The atlas is drawn at one pixel to a map unit and cut into strips; the tiles are drawn
 * once at the finest zoom, and each coarser level is halved from the one before. Both get the
 * layout, and through DrawLocations the plans, from `find`, so those must be baked first. Map
 * positions count upwards while bitmap rows count down from the top, and Blit turns one into the
 * other.
 */
#include "tools/bake/locations/world_tiles.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "base/color.h"
#include "base/json.h"
#include "engine/assets/pack/bitmap.h"
#include "shared/catalogs/locations/field_atlas_layout.h"
#include "shared/catalogs/locations/world_tiles.h"

namespace cinder::bake {
namespace {

/// The sea between the locations, a cool dark slate.
constexpr Color32 kSea{34, 41, 50, 255};
constexpr Color32 kRim{14, 16, 22, 255};

/// Draws `picture` into `rect` of `canvas` (both y up, in pixels), nearest pixel, with a dark rim around it.
void Blit(Bitmap& canvas, const Bitmap& picture, int left, int bottom, int width, int height) {
    // The loops run two pixels past the rectangle on each side, which is where the rim goes; it
    // follows the rectangle, not the picture's shape.
    for (int py = -2; py < height + 2; ++py) {
        for (int px = -2; px < width + 2; ++px) {
            const int cx = left + px, cy = canvas.height - 1 - (bottom + py);
            // Clipped pixel by pixel, so a location may hang over the canvas's edge.
            if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
            uint8_t* out = canvas.At(cx, cy);
            if (px < 0 || py < 0 || px >= width || py >= height) {
                std::copy_n(&kRim.r, Bitmap::kChannels, out);
                continue;
            }
            const int sx = std::min(picture.width - 1, px * picture.width / width);
            // The top row of the rectangle, `py` = `height` - 1, reads row 0 of the picture.
            // Across, a picture 8 pixels wide drawn 4 wide reads columns 0, 2, 4 and 6.
            const int sy = std::min(picture.height - 1, (height - 1 - py) * picture.height / height);
            const uint8_t* in = picture.At(sx, sy);
            // Pixels under half opacity leave the canvas as it was; the rest are written fully
            // opaque, so no blending is needed.
            if (in[3] < 128) continue;
            std::copy_n(in, 3, out);
            out[3] = 255;
        }
    }
}

/// Halves the picture, each pixel the mean of four.
Bitmap Halved(const Bitmap& picture) {
    Bitmap half(picture.width / 2, picture.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < Bitmap::kChannels; ++channel) {
                // Four bytes add up to 1020 at most, so the sum needs an int and its quarter fits
                // a byte again, rounded down.
                const int sum = picture.At(2 * x, 2 * y)[channel] + picture.At(2 * x + 1, 2 * y)[channel] +
                                picture.At(2 * x, 2 * y + 1)[channel] + picture.At(2 * x + 1, 2 * y + 1)[channel];
                half.At(x, y)[channel] = static_cast<uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

/// A canvas of the sea, `width` by `height` pixels.
Bitmap Sea(int width, int height) {
    Bitmap canvas(width, height);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) std::copy_n(&kSea.r, Bitmap::kChannels, canvas.At(x, y));
    }
    return canvas;
}

/// Draws each location's plan where it lies on the tiled map's square, `pixelsPerUnit` pixels to a unit of it, onto
/// `canvas`, whose lower left corner is the square's point `origin`.
void DrawLocations(Bitmap& canvas, const FieldAtlas::Layout& layout, float pixelsPerUnit, Vec2 origin,
                   const std::function<const Entry*(std::string_view key)>& find) {
    // Locations are drawn in the layout's order, so where two overlap the later one, rim included,
    // covers the earlier.
    for (const FieldAtlas::Location& location : layout.locations) {
        const Entry* plan = find(fmt::format("FieldAtlas/Plan{}", location.scene));
        // A location whose plan is absent or can't be decoded stays sea, and the others are still
        // drawn.
        if (!plan) continue;
        const std::optional<Bitmap> picture = DecodeBitmap(plan->bytes);
        if (!picture) continue;
        const Rect rect = WorldTiles::LocationRect(Vec2(location.x, location.y), layout.height,
                                                   Vec2(location.maxX - location.minX, location.maxY - location.minY));
        // Position and size are rounded separately, and a location too small for the scale still
        // gets one pixel inside its rim.
        Blit(canvas, *picture, static_cast<int>(std::lround((rect.x - origin.x) * pixelsPerUnit)),
             static_cast<int>(std::lround((rect.y - origin.y) * pixelsPerUnit)),
             std::max(1, static_cast<int>(std::lround(rect.width * pixelsPerUnit))),
             std::max(1, static_cast<int>(std::lround(rect.height * pixelsPerUnit))));
    }
}

}  // namespace

std::vector<Entry> BakeWorldAtlas(const std::function<const Entry*(std::string_view key)>& find) {
    const Entry* layoutEntry = find(FieldAtlas::kLayoutKey);
    if (!layoutEntry) return {};
    const Result<FieldAtlas::Layout> layout = FromJson<FieldAtlas::Layout>(layoutEntry->bytes);
    // The strip width is a divisor below, so zero has to be turned away here.
    if (!layout || layout->width < 1 || layout->height < 1 || layout->stripWidth < 1) return {};
    const int width = layout->width;
    const int height = layout->height;
    // The atlas is the middle band of the tiled map's square, one pixel to a unit.
    Bitmap canvas = Sea(width, height);
    // The origin lifts the canvas to the band's lower edge: a square of side 1000 and a layout 600
    // high would give 200.
    DrawLocations(canvas, *layout, 1, Vec2(0, (WorldTiles::kSide - layout->height) / 2), find);

    // Without a tile height the strips are as tall as the atlas, in a single row.
    const int rowHeight = layout->tileHeight >= 1 ? layout->tileHeight : height;
    // Rounded up, so the remainder gets a narrower strip: a width of 2500 in strips of 1024 gives
    // 3 columns, the last 452 wide.
    const int columns = (width + layout->stripWidth - 1) / layout->stripWidth;
    const int rows = (height + rowHeight - 1) / rowHeight;
    std::vector<Entry> entries;
    for (int index = 0; index < columns * rows; ++index) {
        const int left = index % columns * layout->stripWidth;
        const int top = index / columns * rowHeight;
        Bitmap strip(std::min(layout->stripWidth, width - left), std::min(rowHeight, height - top));
        for (int y = 0; y < strip.height; ++y)
            std::copy_n(canvas.At(left, top + y), strip.width * Bitmap::kChannels, strip.At(0, y));
        entries.push_back(
            {EntryKind::Binary, fmt::format("FieldAtlas/World{}", index), layoutEntry->origin, EncodePng(strip)});
    }
    return entries;
}

std::vector<Entry> BakeWorldTiles(const std::function<const Entry*(std::string_view key)>& find) {
    const Entry* layoutEntry = find(FieldAtlas::kLayoutKey);
    if (!layoutEntry) return {};
    const Result<FieldAtlas::Layout> layout = FromJson<FieldAtlas::Layout>(layoutEntry->bytes);
    if (!layout || layout->height <= 0) return {};
    const std::string& origin = layoutEntry->origin;

    // Each zoom level doubles the side, so tiles of 256 pixels and 3 levels would need 256 << 2 =
    // 1024 pixels, 4 tiles each way.
    const int finest = WorldTiles::kTilePixels << (WorldTiles::kZoomLevels - 1);
    Bitmap canvas = Sea(finest, finest);
    DrawLocations(canvas, *layout, static_cast<float>(finest) / WorldTiles::kSide, Vec2(0), find);

    std::vector<Entry> entries;
    Bitmap level = std::move(canvas);
    // Runs from finest to coarsest, because each level is made from the pixels of the one before;
    // zoom 0 is a single tile.
    for (int zoom = WorldTiles::kZoomLevels - 1; zoom >= 0; --zoom) {
        const int count = 1 << zoom;
        for (int row = 0; row < count; ++row) {
            for (int column = 0; column < count; ++column) {
                Bitmap tile(WorldTiles::kTilePixels, WorldTiles::kTilePixels);
                // Rows count upwards from the bottom of the picture, whose top row comes first.
                const int top = (count - 1 - row) * WorldTiles::kTilePixels;
                for (int y = 0; y < tile.height; ++y) {
                    std::copy_n(level.At(column * WorldTiles::kTilePixels, top + y), tile.width * Bitmap::kChannels,
                                tile.At(0, y));
                }
                entries.push_back({EntryKind::Binary,
                                   fmt::format("{}/z{}/t_{}_{}", WorldTiles::kFolder, zoom, column, row), origin,
                                   EncodePng(tile)});
            }
        }
        if (zoom > 0) level = Halved(level);
    }
    // These bounds must match the square that DrawLocations was given: origin 0 and `kSide` units
    // each way. Doubled braces are fmt's escape for literal ones.
    entries.push_back({EntryKind::Text, fmt::format("{}/{}", WorldTiles::kFolder, WorldTiles::kMetadataFile), origin,
                       fmt::format(R"({{"worldMinX": 0, "worldMinY": 0, "worldMaxX": {0}, "worldMaxY": {0}, )"
                                   R"("zoomLevels": {1}}})",
                                   WorldTiles::kSide, WorldTiles::kZoomLevels)});
    return entries;
}

}  // namespace cinder::bake

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/assets/pack/bitmap.h"

namespace cinder {

/// An `EntryKind::Page`: an atlas of many sprites, or the pixels of one sprite that stands alone. A page of the
/// second sort has its sprite's key, so it can also be loaded as a plain texture.
struct PageRecord {
    /// What a record tells before its pixels are decoded.
    struct Header {
        BitmapSize size;
        bool repeats = false;
        bool smooth = false;
    };

    Bitmap bitmap;
    bool repeats = false;  ///< Texture coordinates wrap round; otherwise they are clamped.
    bool smooth = false;   ///< Filtered linearly; otherwise by the nearest pixel.

    std::string Encode() const;
    /// Throws `PackError`.
    static PageRecord Decode(std::string_view bytes);
    /// Throws `PackError` for a record whose picture has no readable size.
    static Header DecodeHeader(std::string_view bytes);
    /// The pixels alone, into `rgba` of the header's size, the bottom row first. Throws `PackError`.
    static void DecodePixelsBottomUp(std::string_view bytes, std::span<uint8_t> rgba);
};

/// An `EntryKind::Sprite`. A sheet is a folder of keys: the sub-sprite "Head" of the sheet "Rig" is "Rig/Head".
struct SpriteRecord {
    /// The widths of the edges that keep their size when the sprite is sliced, in pixels.
    struct Border {
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;

        bool operator==(const Border&) const = default;
    };
    /// A rectangle of its pixels, half-open, from its bottom-left corner, y up.
    struct Area {
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;

        bool operator==(const Area&) const = default;
        static void Layout(auto& io, auto& self) { io(self.left, self.bottom, self.right, self.top); }
    };

    std::string page;  ///< The key of its page.
    int32_t x = 0;     ///< Its top-left pixel, from the page's top-left corner.
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    Vec2 pivot{0.0f};  ///< In pixels from the sprite's bottom-left corner, y up.
    Border border;
    float pixelsPerUnit = 24.0f;

    // What a world object covers, in world units from the pivot, y up. Each is empty where it does not apply.
    std::vector<Vec2> footprint;  ///< The convex outline of the ground under it, counter-clockwise.
    std::vector<Vec2> footLine;   ///< The footprint's near edge, left to right: actors below it stand in front.
    std::vector<std::vector<Vec2>> colliders;  ///< Convex counter-clockwise polygons that block walking.
    std::string shadow;                        ///< The key of the sprite of its cast shadow, with the same pivot.
    /// What it draws: a rectangle around its opaque pixels in each band of a few rows, bottom to top, as four corners
    /// counter-clockwise. Bands that draw nothing have none.
    std::vector<std::vector<Vec2>> silhouette;
    /// Where any of its pixels can show, however it is filtered: bands of rows, bottom to top, that hold every pixel
    /// next to one that is not wholly transparent. Empty where that is all of it.
    std::vector<Area> shown;
    /// Every one of its pixels is wholly opaque or wholly transparent, so that where it is drawn texel for texel it
    /// covers a pixel or leaves it as it was.
    bool opaqueOrClear = false;

    bool operator==(const SpriteRecord&) const = default;

    std::string Encode() const;
    /// Throws `PackError`.
    static SpriteRecord Decode(std::string_view bytes);

    static void Layout(auto& io, auto& self) {
        io(self.page, self.x, self.y, self.width, self.height, self.pivot);
        io(self.border.left, self.border.bottom, self.border.right, self.border.top, self.pixelsPerUnit);
        io(self.footprint, self.footLine, self.colliders, self.shadow, self.silhouette, self.shown, self.opaqueOrClear);
    }
};

}  // namespace cinder

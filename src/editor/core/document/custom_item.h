#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"

namespace cinder {

class Sprite;

/// A small picture that a player drew for maps: an item that can be picked up, or decor that stands on the map.
struct CustomItem {
    static constexpr std::string_view kKeyPrefix = "ci:";
    static constexpr int kLongestId = 24;
    /// The widest and tallest picture, in pixels.
    static constexpr int kLargestPicture = 64;
    /// The most sprites kept before the cache starts afresh.
    static constexpr size_t kMostCachedSprites = 300;

    /// Painted cells, by offset from the object's own cell, and their kinds (of `MapEditorCatalog::Cell`).
    using CellWork = std::map<std::pair<int32_t, int32_t>, uint8_t>;
    /// Pixels of a picture: row by row from the bottom one, four bytes r, g, b, a a pixel.
    struct Pixels {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> rgba;
    };

    std::string id;
    std::string name;
    std::string desc;
    /// 1 is an item, anything else decor.
    int32_t kind = 0;
    int32_t w = 32;
    int32_t h = 32;
    /// The drawn picture's width in world units.
    float units = 2;
    /// The rectangular footprint of decor, in cells.
    int32_t fw = 0;
    int32_t fh = 0;
    /// Decor's own cell mask: one digit per cell, row by row from row 0.
    std::string cells;
    int32_t cw = 0;
    int32_t ch = 0;
    /// The mask cell that the object stands on.
    int32_t cax = 0;
    int32_t cay = 0;
    /// Base64 of a PNG of at most 64 by 64 pixels.
    std::string png;
    std::string baseKey;
    std::string baseName;

    static void Fields(auto& field, auto& self) {
        field("id", self.id);
        field("name", self.name);
        field("desc", self.desc);
        field("kind", self.kind);
        field("w", self.w);
        field("h", self.h);
        field("units", self.units);
        field("fw", self.fw);
        field("fh", self.fh);
        field("cells", self.cells);
        field("cw", self.cw);
        field("ch", self.ch);
        field("cax", self.cax);
        field("cay", self.cay);
        field("png", self.png);
        field("baseKey", self.baseKey);
        field("baseName", self.baseName);
    }

    bool IsItem() const { return kind == 1; }
    bool HasCells() const { return !cells.empty(); }
    bool HasBase() const { return !baseKey.empty(); }
    std::string Key() const { return std::string(kKeyPrefix) + id; }

    /// 1 to 24 digits and lower-case Latin letters: safe as a file name.
    static bool IsValidId(std::string_view id);
    static bool IsKey(std::string_view key) { return key.starts_with(kKeyPrefix); }
    /// The id of a custom item's object key.
    static std::optional<std::string> IdOfKey(std::string_view key);
    /// Twelve lower-case hexadecimal digits.
    static std::string NewId();

    /// Without angle brackets and control characters, trimmed, and at most `longest` text units long.
    static std::string Clean(std::string_view text, int longest);

    /// Validates and clamps the record in place. False, with the record unchanged, when it is unusable.
    bool Normalize();
    bool ValidCells() const;
    void ClearCells();
    /// The mask of the painted cells' bounding box, the object's cell at the offset (0, 0), in place of the footprint.
    /// Cells beyond 12 by 12 leave no mask and the footprint as it was; none painted leave no mask either.
    void SetCells(const CellWork& work);

    /// Base64 of the PNG of `width` by `height` pixels, the bottom row first. Throws when the picture cannot be made.
    static std::string Encode(std::span<const uint8_t> rgba, int32_t width, int32_t height);
    /// The picture's pixels, the bottom row first; none unless it is a PNG of 1 to 64 pixels a side, which its header
    /// says before any pixel is decoded.
    std::optional<Pixels> Decode() const;
    /// Differs with the picture and with the width in units.
    std::string CacheKey() const;
    /// The picture, `units` wide and standing on its bottom middle, shared by all that show the same; null for a
    /// picture that `Decode` would refuse.
    Asset<Sprite> GetSprite() const;
    /// The sprites made so far, by `CacheKey`.
    static size_t CachedSprites();

    CustomItem Clone() const { return *this; }

    bool operator==(const CustomItem&) const = default;
};

}  // namespace cinder

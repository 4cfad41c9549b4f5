#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cinder {

/// A small picture that a player drew for maps: an item that can be picked up, or decor that stands on the map.
struct CustomItem {
    static constexpr std::string_view kKeyPrefix = "ci:";
    static constexpr int kLongestId = 24;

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
    std::string Key() const { return std::string(kKeyPrefix) + id; }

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

    CustomItem Clone() const { return *this; }

    bool operator==(const CustomItem&) const = default;
};

}  // namespace cinder

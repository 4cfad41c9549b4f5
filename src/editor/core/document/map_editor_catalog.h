#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "shared/catalogs/locations/base_terrain_palette_record.h"
#include "shared/catalogs/translations.h"

namespace cinder {

/// Everything a map can be built from, with the footprints of objects in cells, and the geometry of the map grid: a
/// square grid turned by `rotateZDegrees` and squashed to half its height. Pictures are named by their resource keys.
struct MapEditorCatalog {
    static constexpr std::string_view ResourcePath = "Редактор карт/Каталог редактора карт";

    /// What a cell means for walking, shooting, water and building.
    enum class Cell : uint8_t { Skip = 0, Walkable = 1, Wall = 2, Water = 3, Shoot = 4, NoBuild = 5 };

    struct KindStyleOf {
        Color color;
        /// The keys of the kind's name and of its badge among the editor's texts.
        std::string_view nameKey;
        std::string_view badgeKey;
    };

    /// A placeable object.
    struct Item {
        std::string key;
        std::string name;
        std::string category;
        std::string templateKey;
        std::string icon;
        /// The footprint, in cells.
        int32_t w = 1;
        int32_t h = 1;
        /// The footprint's cell that sits at the object's anchor.
        int32_t anchorX = 0;
        int32_t anchorY = 0;
        /// One `Cell` for each footprint cell, row by row.
        std::vector<uint8_t> cells;
        /// Of the picture from the pivot; x is mirrored with the object.
        Vec2 picOffset{0};
        /// `name` in other languages, for the palette.
        Translations nameTranslations;

        static void Fields(auto& field, auto& self) {
            field("key", self.key);
            field("name", self.name);
            field("nameTranslations", self.nameTranslations);
            field("category", self.category);
            field("template", self.templateKey);
            field("icon", self.icon);
            field("w", self.w);
            field("h", self.h);
            field("anchorX", self.anchorX);
            field("anchorY", self.anchorY);
            field("cells", self.cells);
            field("picOffset", self.picOffset);
        }

        bool HasCells() const;
        /// Bit v for each kind v from 1 to 7 in the footprint.
        uint32_t KindMask() const;
        bool Has(Cell kind) const { return (KindMask() >> static_cast<int>(kind) & 1) != 0; }
        /// The kind of highest priority in the footprint; Skip for none.
        Cell MainKind() const;
        Vec2 PicOffset(bool flip) const { return flip ? Vec2(-picOffset.x, picOffset.y) : picOffset; }
    };

    using Ground = TerrainGround;

    struct MobIcon {
        int32_t kind = 0;
        std::string icon;

        static void Fields(auto& field, auto& self) {
            field("kind", self.kind);
            field("icon", self.icon);
        }
    };

    struct PlacedCell {
        Vec2i cell;
        Cell kind;
        bool operator==(const PlacedCell&) const = default;
    };

    std::vector<Item> items;
    std::vector<MobIcon> mobIcons;
    std::vector<std::string> decalSprites;
    std::vector<Ground> grounds;
    std::vector<std::string> categories;
    /// Each category's name in other languages.
    std::map<std::string, Translations> categoryTranslations;
    std::string waterSprite;
    std::string shoreSprite;
    /// Of the shore sprite's height.
    Vec2 shoreBand{0, 1};
    std::string lineMaterial;
    float cellSizeX = 1;
    float cellSizeY = 1;
    /// Where grid corner (0, 0) lies.
    Vec2 gridOffset{0};
    /// Counter-clockwise.
    float rotateZDegrees = 45;

    static void Fields(auto& field, auto& self) {
        field("items", self.items);
        field("mobIcons", self.mobIcons);
        field("decalSprites", self.decalSprites);
        field("grounds", self.grounds);
        field("categories", self.categories);
        field("categoryTranslations", self.categoryTranslations);
        field("waterSprite", self.waterSprite);
        field("shoreSprite", self.shoreSprite);
        field("shoreBand", self.shoreBand);
        field("lineMaterial", self.lineMaterial);
        field("cellSizeX", self.cellSizeX);
        field("cellSizeY", self.cellSizeY);
        field("gridOffset", self.gridOffset);
        field("rotateZDegrees", self.rotateZDegrees);
    }

    static KindStyleOf KindStyle(Cell kind);
    /// Which of two claims on one cell wins.
    static int Priority(Cell kind);
    /// Counter-clockwise.
    static Vec2 Rotate(Vec2 v, float degrees);

    /// The later of two items with one key. Null for an empty or unknown key. Later changes of `items` are not seen.
    const Item* Find(std::string_view key) const;
    /// The sprite key of the kind's catalog icon, else of its seasonal portrait; empty when there is neither.
    std::string MobIconOf(int32_t kind) const;

    // The grid.
    Vec2 WorldToGridF(Vec2 world) const;
    Vec2 ToGridSpace(Vec2 world) const { return WorldToGridF(world); }
    /// `CornerToWorld` with the grid's turn worked out once, for the many corners of a mesh: the same arithmetic, so
    /// the same points.
    struct Corners {
        Vec2 offset;
        Vec2 cellSize;
        float cos, sin;

        Vec2 operator()(float gx, float gy) const {
            const float u = cellSize.x * gx;
            const float v = cellSize.y * gy;
            return {offset.x + u * cos - v * sin, offset.y + 0.5f * (u * sin + v * cos)};
        }
    };
    Corners GridCorners() const;
    Vec2 CornerToWorld(float gx, float gy) const { return GridCorners()(gx, gy); }
    Vec2 CornerToWorld(Vec2 grid) const { return CornerToWorld(grid.x, grid.y); }
    Vec2i WorldToCell(Vec2 world) const;
    /// How flat ground pictures lie: turned like the grid, then tilted back so that their height is halved.
    Quat GroundRotation() const;
    /// The nearest grid corner, where objects are anchored.
    Vec2i WorldToAnchor(Vec2 world) const;
    /// Appends the footprint of an item placed at `pivot`. Flipping swaps the footprint's axes about the anchor.
    void CollectCells(const Item& item, Vec2 pivot, bool flip, std::vector<PlacedCell>& cells) const;

private:
    mutable std::shared_ptr<const std::unordered_map<std::string, size_t>> _byKey;
};

}  // namespace cinder

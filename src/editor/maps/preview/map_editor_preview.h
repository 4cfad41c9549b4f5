#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/color.h"
#include "base/math.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/assets/asset.h"

namespace cinder {

class Sprite;
class Texture;

/// A small overhead picture of a map, as shared maps show it: the ground cover, decals, walls and objects as flat
/// colours on the map's isometric frame, and the spawn point as a red dot in a white ring. Computed from the document
/// and the catalog alone, on the main thread. The picture is always 320 by 200 pixels, row 0 at the bottom.
namespace MapEditorPreview {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;
inline constexpr std::string_view kPictureName = "Превью карты";
inline constexpr std::string_view kLogTag = "[Превью карты] ";

inline constexpr Color Background{0.07f, 0.08f, 0.09f, 1};
inline constexpr Color Water{0.2f, 0.42f, 0.66f, 1};
inline constexpr Color Sand{0.82f, 0.72f, 0.48f, 1};
inline constexpr Color DefaultGround{0.3f, 0.52f, 0.22f, 1};
inline constexpr Color32 SpawnInner{230, 40, 40, 255};
inline constexpr Color32 SpawnRing{255, 255, 255, 255};

/// Colours by grid cell, keyed by `CellKey`.
using PaintMap = std::unordered_map<int64_t, Color>;
using CellMap = std::unordered_map<int64_t, MapEditorCatalog::Cell>;

inline int64_t CellKey(int32_t x, int32_t y) {
    return static_cast<int64_t>(x) << 32 | static_cast<uint32_t>(y);
}

/// The picture's PNG file; nothing when `Render` gives no picture.
std::optional<std::string> RenderPng(const MapEditorMap* map, const MapEditorCatalog* cat);
/// The picture, named "Превью карты"; null without a map or a catalog.
Asset<Texture> Render(const MapEditorMap* map, const MapEditorCatalog* cat);

Color TerrainColor(std::string_view name, const MapEditorCatalog& cat);
/// Marks the cells whose middles the decal covers: with `paint`, in the sprite's average colour, else in `cells` with
/// `kind`, by priority.
void RasterDecal(const MapEditorMap::Decal& d, const Asset<Sprite>& sprite, const MapEditorCatalog& cat,
                 PaintMap* paint, CellMap* cells, MapEditorCatalog::Cell kind);
/// The sprite's average colour over its pixels of alpha 0.3 or more, sampled on an 8 by 8 grid; computed once per
/// sprite and kept. `DefaultGround` for no sprite.
Color Avg(const Asset<Sprite>& sprite);
/// The colour of a cell of this kind over `under`.
Color ObjectColor(MapEditorCatalog::Cell kind, Color under);
/// Whether `p` lies inside the quadrilateral or on its edge, whichever way its corners wind.
bool Inside(const std::array<Vec2, 4>& q, Vec2 p);
/// Merges `kind` into the cell by priority: it replaces only a kind of strictly lower priority.
void Merge(CellMap& cells, int64_t key, MapEditorCatalog::Cell kind);

}  // namespace MapEditorPreview

}  // namespace cinder

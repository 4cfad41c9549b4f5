#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "client/player/look/character_rig.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace cinder {

class LabWallThickness;
class Material;
class Sprite;

/// A cell of the editor's grid, as the editor's maps and sets key it.
using MapEditorCellKey = std::pair<int, int>;

/// A map object present in the editor's scene.
struct MapEditorPlaced {
    /// Shared with the map's `objects`; an object's record keeps its identity until the map is replaced.
    std::shared_ptr<MapEditorMap::Obj> data;
    const MapEditorCatalog::Item* item = nullptr;
    Ref<Object> go;
    /// Of the sprites' union, measured unflipped at the origin.
    Vec2 boundsOffset{0};
    Vec2 boundsSize{1};
    /// The laboratory wall panel that its template carries; none for most objects.
    Ref<LabWallThickness> wall;
    /// An NPC's figure, which its look dresses; none for any other object.
    std::optional<CharacterRig> rig;

    /// Where it is hit and selected.
    Rect WorldRect() const;
};

/// One paintable ground of the editor: its index among the editor's terrains is its brush.
struct MapEditorTerrain {
    /// Shown on its brush, and the key under which maps store it.
    std::string name;
    /// `name` in other languages.
    Translations nameTranslations;
    /// What painting it makes of a cell: `Water` for water, `Skip` for the others.
    MapEditorCatalog::Cell cell = MapEditorCatalog::Cell::Skip;
    Asset<Sprite> icon;
    /// The sprite's area inside its texture, 0 to 1.
    Rect uv{0, 0, 1, 1};
    /// Cells that one repeat of the texture spans along the grid's x and y.
    int tileX = 1;
    int tileY = 1;
    Color tint = colors::kWhite;
    Asset<Material> mat;
};

}  // namespace cinder

/*
 * Plain fields without behaviour, which the controller inherits privately; a null `_cellTarget` is
 * what its `CellEditing` reads as not editing.
 */
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "engine/scene/object.h"

namespace cinder {

class Image;
class Label;

/// What painting a drawn decor's own cells keeps.
struct MapEditorCellEditState {
    // Owns nothing: placed objects belong to the controller's `_placed`, so this must be cleared
    // before its object goes.
    MapEditorPlaced* _cellTarget = nullptr;
    std::map<MapEditorCellKey, MapEditorCatalog::Cell> _cellWork;
    MapEditorCatalog::Cell _brush = MapEditorCatalog::Cell::Wall;
    bool _cellPainting = false;
    Ref<Object> _cellPanel;
    Ref<Label> _cellTitle;
    std::vector<std::pair<Ref<Image>, MapEditorCatalog::Cell>> _brushButtons;
    std::vector<Ref<Object>> _picControls;
    Vec2 _picOffsetBefore{0};
    Ref<Label> _picOffsetText;
};

}  // namespace cinder

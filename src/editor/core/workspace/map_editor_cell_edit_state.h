#pragma once

#include <map>
#include <utility>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "engine/render/vertex.h"
#include "engine/scene/object.h"

namespace cinder {

class MeshRenderer;

class Image;
class Label;

/// What painting a drawn decor's own cells keeps, and the mesh of the cell overlay that it and the workspace draw.
struct MapEditorCellEditState {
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
    // The cell overlay's mesh, built whole or for some of its blocks.
    std::vector<Vertex> _verts;
    std::vector<uint32_t> _tris;
    /// The block of each vertex in `_verts`.
    std::vector<MapEditorCellKey> _vertBlocks;
    /// What objects and ground sprites claim, as the last whole build of the overlay found it; a stroke of paint or
    /// walls changes none of it, so the overlay's blocks about the stroke are made again from it alone.
    std::map<MapEditorCellKey, MapEditorCatalog::Cell> _claimedCells;
    /// Whether `_claimedCells` and the overlay's blocks are those of the map's cells with the toggle on, the selection
    /// as `_cellsSelection`; an object's cells or a ground sprite that change clear it.
    bool _cellsOverlayCurrent = false;
    const MapEditorPlaced* _cellsSelection = nullptr;
    /// The overlay drawn in blocks of the ground's chunks, so that a camera draws only those in its view.
    std::map<MapEditorCellKey, Ref<MeshRenderer>> _cellBlocks;
};

}  // namespace cinder

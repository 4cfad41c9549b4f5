#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "engine/render/vertex.h"

namespace cinder {

class MeshRenderer;
class Object;

/// The overlay of the cells' kinds over the map ("Клетки"): in normal editing every cell that is claimed, painted or
/// walled, with the selected object's own cells laid again over them; while a drawn decor's own cells are painted, a
/// checkerboard over its picture with the work cells and the anchor. It is drawn in blocks of the ground's chunks, so
/// that a camera draws only those in its view; the blocks are still, and only those whose cells change are drawn into
/// the still world's pictures again.
class CellOverlay {
public:
    using Cell = MapEditorCatalog::Cell;
    using Cells = std::map<MapEditorCellKey, Cell>;

    /// Makes the overlay's holder under `parent`; `blockArea` is where the block of a chunk lies in the world.
    CellOverlay(Object& parent, const MapEditorCatalog& catalog, std::function<Rect(Vec2i)> blockArea);

    /// The overlay's colour of a kind.
    static Color CellColor(Cell kind, float alpha);

    /// Whether its holder is still in the scene.
    bool Alive() const { return static_cast<bool>(_cellsRenderer); }
    /// Shows nothing: in a test walk, or with the toggle off.
    void Hide();
    /// The checkerboard over the target's picture, the work cells, by offset from the anchor in the item's own axes,
    /// and the anchor; shown whatever the toggle says.
    void ShowCellEdit(const MapEditorPlaced& target, const Cells& work);
    /// Switches the overlay on for the map's cells and keeps its blocks as they are until `ShowMapCells` lays them.
    void BeginMapCells();
    /// Every cell by its kind, and the selected object's own cells again over them.
    void ShowMapCells(const Cells& cells, const MapEditorPlaced* selected);
    /// Lays again only the blocks about the cells named, from `cells` as they are now, as `ShowMapCells` would.
    void ShowMapCellsAt(const std::vector<Vec2i>& changed, const Cells& cells, const MapEditorPlaced* selected);
    /// Whether the blocks are the map's cells as `ShowMapCells` last laid them, and nothing has changed the cells that
    /// objects and ground sprites claim since; `CurrentWith` also asks that the selection be the same.
    bool Current() const { return _current; }
    bool CurrentWith(const MapEditorPlaced* selected) const { return _current && _selection == selected; }
    /// The cells that objects or ground sprites claim have changed.
    void Outdate() { _current = false; }
    /// The quads that the blocks hold.
    size_t QuadCount() const;

private:
    using CellKey = MapEditorCellKey;

    void AddQuad(Vec2i cell, Color color);
    void ClearCellQuads();
    /// Puts the quads into the blocks: all of them, or only those named.
    void ApplyCellsMesh(const std::set<CellKey>* only = nullptr);
    void BuildCellEditMesh(const MapEditorPlaced& target, const Cells& work);
    /// The selected object's own cells, into `_selectedCells`.
    void CollectSelected(const MapEditorPlaced& selected);

    const MapEditorCatalog& _cat;
    std::function<Rect(Vec2i)> _blockArea;
    /// It draws nothing itself: its blocks, below it, hold the cells. Its switch is theirs.
    Ref<MeshRenderer> _cellsRenderer;
    /// The blocks by the chunk whose cells they draw.
    std::map<CellKey, Ref<MeshRenderer>> _blocks;
    // The quads, built whole or for some of the blocks.
    std::vector<Vertex> _verts;
    std::vector<uint32_t> _tris;
    /// The block of each vertex in `_verts`.
    std::vector<CellKey> _vertBlocks;
    std::vector<MapEditorCatalog::PlacedCell> _selectedCells;
    bool _current = false;
    const MapEditorPlaced* _selection = nullptr;
};

}  // namespace cinder

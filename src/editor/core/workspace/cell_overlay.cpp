/*
 * Turns kinds of cells into coloured quads and keeps them in one mesh per chunk. Each way of
 * showing empties the shared quad buffers, fills them anew and hands them to ApplyCellsMesh, which
 * sorts the triangles into blocks and rewrites only meshes that differ; BeginMapCells alone stops
 * short of that and leaves the blocks standing. The holder's enabled flag must be set before
 * ApplyCellsMesh, which copies it to the blocks it fills. `_current` is true only after the map's
 * cells were laid whole, and callers check it before they patch single chunks.
 */
#include "editor/core/workspace/cell_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "editor/core/workspace/map_editor_controller.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/still_world.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

// Caps the checkerboard under a very large picture. Counted from the lowest cell, with the margin
// of 2 before it, that is at most 120 cells along each axis.
constexpr int kMostCheckerRows = 118;
constexpr float kCellsAlpha = 0.42f;
constexpr float kSelectedCellsAlpha = 0.35f;
constexpr float kWorkAlpha = 0.6f;
constexpr Color kAnchorColor{0.3f, 1, 1, 1};

/// Puts a mesh of the overlay, its holder's or a block's, at the top of the scene, still and lit as the still world
/// keeps them: under the editor's one white light of full strength their lit material draws as an unlit one.
MeshRenderer& MakeMesh(Object& holder) {
    auto& renderer = holder.Add<MeshRenderer>();
    renderer.CreateMesh(holder.Name());
    renderer.SetMaterial(Material::Lit());
    MapEditorController::SetTopSorting(renderer, 30000);
    renderer.SetStill(true);
    return renderer;
}

}  // namespace

// The catalogue is held by reference and must outlive the overlay. Only the holder is made here;
// ApplyCellsMesh makes each block when its chunk first gets a quad.
CellOverlay::CellOverlay(Object& parent, const MapEditorCatalog& catalog, std::function<Rect(Vec2i)> blockArea)
    : _cat(catalog), _blockArea(std::move(blockArea)) {
    Object& cells = Object::Create("Клетки", &parent);
    cells.SetPosition(Vec3(0, 0, -150));
    // Still and lit as its blocks are, it takes no cells of the still world's pictures from them.
    _cellsRenderer = MakeMesh(cells);
}

Color CellOverlay::CellColor(Cell kind, float alpha) {
    switch (kind) {
        case Cell::Walkable: return {0.25f, 0.9f, 0.4f, alpha};
        case Cell::Wall: return {0.95f, 0.2f, 0.15f, alpha};
        case Cell::Water: return {0.2f, 0.55f, 1.0f, alpha};
        case Cell::Shoot: return {1.0f, 0.6f, 0.1f, alpha};
        case Cell::NoBuild: return {0.8f, 0.3f, 0.95f, alpha};
        default: return {1, 1, 1, alpha};
    }
}

// Applying empty buffers clears every block and marks the areas of those that held something
// stale. The block objects stay for later use.
void CellOverlay::Hide() {
    ClearCellQuads();
    _current = false;
    _cellsRenderer->SetEnabled(false);
    ApplyCellsMesh();
}

void CellOverlay::ShowCellEdit(const MapEditorPlaced& target, const Cells& work) {
    ClearCellQuads();
    _current = false;
    _cellsRenderer->SetEnabled(true);
    BuildCellEditMesh(target, work);
    ApplyCellsMesh();
}

// Leaves the old blocks in view, so RebuildCellsSteps does not blink while it waits a frame. Since
// `_current` is false from here, finding it true after the wait means that another call has laid
// the cells.
void CellOverlay::BeginMapCells() {
    ClearCellQuads();
    _current = false;
    _cellsRenderer->SetEnabled(true);
}

void CellOverlay::ShowMapCells(const Cells& cells, const MapEditorPlaced* selected) {
    ClearCellQuads();
    for (const auto& [cell, kind] : cells) AddQuad({cell.first, cell.second}, CellColor(kind, kCellsAlpha));
    if (selected) {
        // The selected object's own cells stand out over the rest.
        CollectSelected(*selected);
        for (const auto& [cell, kind] : _selectedCells) AddQuad(cell, CellColor(kind, kSelectedCellsAlpha));
    }
    ApplyCellsMesh();
    _current = true;
    // Kept only to be compared in CurrentWith.
    _selection = selected;
}

// Relies on all other blocks being right already, for the same selection, and so leaves `_current`
// and `_selection` as they are; RebuildCellsAt checks this first.
void CellOverlay::ShowMapCellsAt(const std::vector<Vec2i>& changed, const Cells& cells,
                                 const MapEditorPlaced* selected) {
    std::set<CellKey> touched;
    for (const Vec2i& cell : changed) {
        const Vec2i chunk = MapEditorController::ChunkOf(cell);
        touched.insert({chunk.x, chunk.y});
    }
    // Each block as the whole build lays it: its cells in the map's order, then the selected object's own.
    ClearCellQuads();
    if (selected) CollectSelected(*selected);
    constexpr int side = MapEditorController::ChunkSize;
    for (const auto& [bx, by] : touched) {
        const int x0 = bx * side;
        const int y0 = by * side;
        for (int x = x0; x < x0 + side; ++x) {
            // The map is ordered by x and then y, so each column of the block is one lookup and a
            // short walk instead of a pass over all cells. Were the side 16, block (-1, 2) would
            // take x from -16 to -1 and y from 32 to 47.
            for (auto at = cells.lower_bound({x, y0});
                 at != cells.end() && at->first.first == x && at->first.second < y0 + side; ++at)
                AddQuad({x, at->first.second}, CellColor(at->second, kCellsAlpha));
        }
        if (!selected) continue;
        for (const auto& [cell, kind] : _selectedCells) {
            // The selected object may reach into chunks that were not touched. A quad added for
            // one of those would make ApplyCellsMesh replace that whole block with the selection's
            // cells alone.
            if (MapEditorController::ChunkOf(cell) == Vec2i(bx, by))
                AddQuad(cell, CellColor(kind, kSelectedCellsAlpha));
        }
    }
    ApplyCellsMesh(&touched);
}

size_t CellOverlay::QuadCount() const {
    size_t vertices = 0;
    for (const auto& [key, renderer] : _blocks) {
        if (renderer) vertices += renderer->GetMesh()->Vertices().size();
    }
    // Each quad has four vertices of its own; the anchor's diamond in cell editing counts as one.
    return vertices / 4;
}

void CellOverlay::CollectSelected(const MapEditorPlaced& selected) {
    _selectedCells.clear();
    _cat.CollectCells(*selected.item, {selected.data->x, selected.data->y}, selected.data->f, _selectedCells);
}

void CellOverlay::AddQuad(Vec2i cell, Color color) {
    const auto base = static_cast<uint32_t>(_verts.size());
    const Color32 bytes = color.ToBytes();
    for (const Vec2i& corner : {cell, cell + Vec2i(1, 0), cell + Vec2i(1, 1), cell + Vec2i(0, 1)}) {
        Vertex vertex;
        vertex.position = Vec3(_cat.CornerToWorld(Vec2(corner)), 0);
        vertex.color = bytes;
        _verts.push_back(vertex);
    }
    const Vec2i chunk = MapEditorController::ChunkOf(cell);
    // One entry for each vertex just added: `_vertBlocks` must stay in step with `_verts`, because
    // ApplyCellsMesh looks up a triangle's block by vertex index.
    _vertBlocks.insert(_vertBlocks.end(), 4, CellKey{chunk.x, chunk.y});
    // Two triangles share the diagonal: with 8 vertices before it, the quad gets 8, 9, 10 and 8,
    // 10, 11.
    _tris.insert(_tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CellOverlay::ClearCellQuads() {
    _verts.clear();
    _tris.clear();
    _vertBlocks.clear();
}

void CellOverlay::ApplyCellsMesh(const std::set<CellKey>* only) {
    // The cells of a large map run to hundreds of thousands of quads: in one mesh all of them would be drawn in every
    // frame, wherever the camera looks. Each block holds the triangles of its cells.
    struct Block {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> triangles;
    };
    std::map<CellKey, Block> blocks;
    // Maps each vertex of the shared buffer to its block and its index there, with UINT32_MAX for
    // one not copied yet. Vertices 8 to 11, if first in their block, become 0 to 3, and the second
    // triangle reuses two of them instead of copying them again.
    std::vector<std::pair<CellKey, uint32_t>> moved(_verts.size(), {{0, 0}, UINT32_MAX});
    for (size_t first = 0; first + 2 < _tris.size(); first += 3) {
        const CellKey key = _vertBlocks[_tris[first]];
        Block& block = blocks[key];
        for (size_t corner = first; corner < first + 3; ++corner) {
            auto& [owner, index] = moved[_tris[corner]];
            if (index == UINT32_MAX || owner != key) {
                owner = key;
                index = static_cast<uint32_t>(block.vertices.size());
                block.vertices.push_back(_verts[_tris[corner]]);
            }
            block.triangles.push_back(index);
        }
    }
    const bool shown = _cellsRenderer->IsEnabled();
    // The blocks are still: the still world's pictures hold them, and only the blocks whose cells changed are drawn
    // into them again.
    const auto emptied = [&](const CellKey& key) {
        const auto found = _blocks.find(key);
        if (found == _blocks.end() || !found->second || blocks.contains(key)) return;
        if (!found->second->GetMesh()->Vertices().empty())
            Service<StillWorld>().MarkStale(_blockArea({key.first, key.second}));
        found->second->GetMesh()->Clear();
        found->second->SetEnabled(false);
    };
    // With `only` given, blocks outside it keep their meshes, as the buffers say nothing about
    // them.
    if (only) {
        for (const CellKey& key : *only) emptied(key);
    } else {
        for (const auto& [key, renderer] : _blocks) emptied(key);
    }
    for (auto& [key, block] : blocks) {
        Ref<MeshRenderer>& renderer = _blocks[key];
        // True for a chunk seen for the first time and for one whose renderer no longer exists.
        if (!renderer)
            renderer =
                MakeMesh(Object::Create(fmt::format("Клетки {} {}", key.first, key.second), &_cellsRenderer->Owner()));
        std::shared_ptr<Mesh> mesh = renderer->GetMesh();
        const auto sameVertex = [](const Vertex& a, const Vertex& b) {
            return a.position == b.position && a.color == b.color && a.uv == b.uv && a.uv2 == b.uv2;
        };
        // An unchanged block is neither uploaded nor marked stale, so laying the whole map again
        // after a small edit redraws only the blocks that differ.
        if (!std::ranges::equal(mesh->Vertices(), block.vertices, sameVertex) ||
            !std::ranges::equal(mesh->Triangles(), block.triangles)) {
            mesh->Clear();
            mesh->SetVertices(block.vertices);
            mesh->SetTriangles(block.triangles);
            Service<StillWorld>().MarkStale(_blockArea({key.first, key.second}));
        }
        renderer->SetEnabled(shown);
    }
}

// Adds the checkerboard first, then the work cells, then the anchor. Triangles keep this order
// within a block, which puts the later ones on top.
void CellOverlay::BuildCellEditMesh(const MapEditorPlaced& target, const Cells& work) {
    const Vec2i anchor = _cat.WorldToAnchor({target.data->x, target.data->y});
    const Rect rect = target.WorldRect();
    Vec2 low(INFINITY);
    Vec2 high(-INFINITY);
    // All four corners are needed, because a rectangle upright in the world need not be upright in
    // the grid, and two opposite corners could miss its extent there.
    for (const Vec2& corner :
         {rect.Min(), rect.Max(), Vec2(rect.Min().x, rect.Max().y), Vec2(rect.Max().x, rect.Min().y)}) {
        const Vec2 grid = _cat.WorldToGridF(corner);
        low = glm::min(low, grid);
        high = glm::max(high, grid);
    }
    // Two cells of margin on each side: a picture from 3.4 to 7.2 in the grid gets rows 1 to 9.
    const int y0 = static_cast<int>(std::floor(low.y)) - 2;
    const int y1 =
        std::min(static_cast<int>(std::ceil(high.y)) + 2, static_cast<int>(std::floor(low.y)) + kMostCheckerRows);
    const int x0 = static_cast<int>(std::floor(low.x)) - 2;
    const int x1 =
        std::min(static_cast<int>(std::ceil(high.x)) + 2, static_cast<int>(std::floor(low.x)) + kMostCheckerRows);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Negative coordinates alternate too: an odd negative sum leaves -1, which is not 0
            // and so takes the dark colour.
            AddQuad({x, y}, (x + y) % 2 == 0 ? Color(1, 1, 1, 0.06f) : Color(0, 0, 0, 0.10f));
        }
    }
    for (const auto& [cell, kind] : work) {
        const Vec2i at = target.data->f ? Vec2i(cell.second, cell.first) : Vec2i(cell.first, cell.second);
        AddQuad(anchor + at, CellColor(kind, kWorkAlpha));
    }
    const Vec2 p = _cat.CornerToWorld(Vec2(anchor));
    const auto base = static_cast<uint32_t>(_verts.size());
    // A diamond 0.72 wide and 0.36 high in world units, centred on the anchor cell's corner. It is
    // not a cell's shape, so it is written to the buffers without AddQuad.
    for (const Vec2& offset : {Vec2(0, -0.18f), Vec2(0.36f, 0), Vec2(0, 0.18f), Vec2(-0.36f, 0)}) {
        Vertex vertex;
        vertex.position = Vec3(p + offset, 0);
        vertex.color = kAnchorColor.ToBytes();
        _verts.push_back(vertex);
    }
    // All four vertices are given the block of the diamond's first point, so it stays whole in one
    // mesh even where it crosses a chunk's border.
    const Vec2i chunk = MapEditorController::ChunkOf(_cat.WorldToCell(Vec2(_verts[base].position)));
    _vertBlocks.insert(_vertBlocks.end(), 4, CellKey{chunk.x, chunk.y});
    _tris.insert(_tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace cinder

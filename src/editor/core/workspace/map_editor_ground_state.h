#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "editor/core/workspace/paint_cells.h"
#include "engine/assets/asset.h"
#include "engine/render/vertex.h"
#include "engine/scene/object.h"

namespace cinder {

class Button;
class Material;
class MeshRenderer;
class SpriteRenderer;
class Texture;

/// What the ground keeps: the paint of every cell and the chunk meshes that draw it, the walls, the ground sprites
/// and the base ground's blocks.
struct MapEditorGroundState {
    /// Cells along a side of a chunk of ground mesh.
    static constexpr int ChunkSize = 32;

    struct Chunk {
        Ref<MeshRenderer> terrain;
        /// One quad over the chunk, showing its beach.
        Ref<MeshRenderer> sand;
        /// The stones along its water's edges; none without a shore sprite.
        Ref<MeshRenderer> shore;
        /// Made when the beach first has a pixel.
        Asset<Texture> sandTex;
        Asset<Material> sandMat;
    };

    /// A terrain that the map's `terrains` names: the one of `_terrains` that it is, and its first cell in the map's
    /// rows.
    struct DocTerrain {
        int terrain;
        int firstY, firstX;
    };

    // Ground paint.
    std::vector<MapEditorTerrain> _terrains;
    PaintCells _paint;
    bool _paintMode = false;
    int _paintBrush = 0;
    int _paintSize = 1;
    std::vector<std::pair<Ref<Button>, int>> _paintTiles;
    bool _painting = false;
    Vec2 _lastPaintWorld{0};
    /// What each cell held before the stroke first touched it; the eraser's brush for none.
    StrokeCells _strokeOld;
    /// While the map's `paint` and `terrains` are just what writing `_paint` out whole would give, the terrain of
    /// each of the map's `terrains`, so that a stroke merges its own cells into them; none when that is not known.
    std::optional<std::vector<DocTerrain>> _paintDocTerrains;
    /// Chunks to make again whole: their cover, beach and stones.
    std::set<MapEditorCellKey> _dirtyChunks;
    /// Chunks whose cover alone changed, as paint of one land over another leaves every beach and stone as it was.
    std::set<MapEditorCellKey> _dirtyCovers;
    /// The chunk last added to `_dirtyCovers`, as a dab's cells come a chunk after another.
    std::optional<Vec2i> _lastDirtyCover;
    /// The cell of the stroke's last dab: a dab on the same cell again paints the same footprint, so it is skipped.
    std::optional<Vec2i> _lastDabCell;
    /// The generated textures and sprites, kept for as long as the editor is open.
    std::vector<std::shared_ptr<void>> _paintOwned;
    Ref<Object> _terrainRoot;
    std::map<MapEditorCellKey, Chunk> _chunks;
    std::vector<Vertex> _pVerts;
    std::vector<std::vector<uint32_t>> _pTris;
    std::array<bool, ChunkSize * ChunkSize> _pUsed{};
    /// The paint of the chunk being meshed, row by row.
    std::array<int, ChunkSize * ChunkSize> _pCells{};
    std::vector<uint32_t> _sTris;
    /// Cells along a side of a chunk with the ring of cells around it.
    static constexpr int RingedChunkSize = ChunkSize + 2;
    /// Of the chunk being built and the ring around it, which cells are water, row by row from the ring's corner.
    std::array<bool, RingedChunkSize * RingedChunkSize> _pWater{};
    /// The water cells around the sand cell being drawn.
    std::vector<Rect> _nearWater;
    /// The beach's pixels of one chunk, reused for every chunk.
    std::vector<Color32> _sandBuf;
    Asset<Material> _shoreMat;
    /// The band of the shore sprite that the stones are drawn from.
    Rect _shoreUv{0, 0, 1, 1};
    /// Half the band's width, and the length of one repeat of it, in world units.
    float _shoreHalf = 0;
    float _shoreTexLen = 0;
    /// The cell of the wall brush's last dab, for the joint of a diagonal step.
    std::optional<Vec2i> _lastWallDab;

    // Walls.
    std::set<MapEditorCellKey> _walls;
    /// Whether each cell that the stroke changed was a wall before it.
    std::map<MapEditorCellKey, bool> _wallStroke;
    std::map<MapEditorCellKey, Ref<MeshRenderer>> _wallMeshes;
    std::set<MapEditorCellKey> _wallDirty;

    // Ground sprites and the base ground's blocks.
    /// The cell kinds that ground sprites claim.
    std::map<MapEditorCellKey, MapEditorCatalog::Cell> _decalCells;
    Ref<Object> _decalRoot;
    std::vector<Ref<Object>> _decalObjs;
    /// The base ground's extra blocks, reused; spare ones stay inactive.
    std::vector<Ref<SpriteRenderer>> _groundTiles;
};

}  // namespace cinder

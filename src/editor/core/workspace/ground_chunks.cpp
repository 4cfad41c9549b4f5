// The painted ground as meshes in chunks of 32 by 32 cells, so that a stroke re-meshes only the chunks it touches, and
// the generated textures of the paint.

#include <algorithm>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "client/world/ground/ground_patterns.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/render/still_world.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// Generated paint textures: pixels a side and pixels a unit.
constexpr int kPatternSide = GroundPatterns::kSide;
// The orders rise by one so that, within the one sorting layer the parts share, the beach lies
// over the paint and the shore stones over the beach.
constexpr int kTerrainOrder = -32767;
constexpr int kSandOrder = -32766;
constexpr int kShoreOrder = -32765;
/// Beach pixels along a chunk's side.
constexpr int kSandSide = MapEditorController::ChunkSize * SandPx;
/// A distance from the water beyond the widest that the beach's wobbling edge reaches, with a margin for rounding.
constexpr float kBeyondSand = 1.01f * (SandWobble + 1) * SandWidth;

/// The remainder that stays non-negative, for texture phases of negative cells.
int Mod(int a, int m) {
    // C++ gives the remainder the sign of the dividend, so -1 % 4 is -1; adding 4 and taking the
    // remainder again gives 3, while 5 gives 1 as usual. `m` must be positive.
    return ((a % m) + m) % m;
}

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

}  // namespace

// The texture also goes into _paintOwned, so dropping one early takes a call to ReleasePaintObject
// besides clearing the caller's own handle.
Asset<Texture> MapEditorController::NewPixelTexture(std::string name, int width, int height) {
    Asset<Texture> texture = Texture::Create(std::move(name), width, height);
    _paintOwned.push_back(texture);
    return texture;
}

// Pixels a unit equal pixels a side, so the sprite is one world unit across. Both the texture and
// the sprite are put into _paintOwned.
Asset<Sprite> MapEditorController::MakeWaterSprite() {
    Asset<Texture> texture = NewPixelTexture("Вода (редактор карт)", kPatternSide, kPatternSide);
    texture->SetPixels(GroundPatterns::WaterPixels());
    Asset<Sprite> sprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kPatternSide});
    _paintOwned.push_back(sprite);
    return sprite;
}

Asset<Sprite> MapEditorController::MakeSandSprite() {
    Asset<Texture> texture = NewPixelTexture("Песок (редактор карт)", kPatternSide, kPatternSide);
    texture->SetPixels(GroundPatterns::SandPixels());
    Asset<Sprite> sprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kPatternSide});
    _paintOwned.push_back(sprite);
    return sprite;
}

// Brings the meshes up to date with the queued keys. Full builds go first, and a key queued in
// both sets is skipped in the second loop because BuildChunk has already meshed its cover.
void MapEditorController::FlushChunks() {
    for (const auto& [x, y] : _dirtyChunks) BuildChunk({x, y});
    for (const CellKey& key : _dirtyCovers) {
        if (!_dirtyChunks.contains(key)) RebuildCover({key.first, key.second});
    }
    _dirtyChunks.clear();
    _dirtyCovers.clear();
    _lastDirtyCover.reset();
}

// The short way for a chunk whose paint changed but whose water did not: it meshes the cover again
// and leaves beach and stones as they are. A change of water in the chunk or in the cells around
// it needs BuildChunk.
void MapEditorController::RebuildCover(Vec2i key) {
    const auto found = _chunks.find({key.x, key.y});
    // The parts don't exist yet, so the full build has to make them.
    if (found == _chunks.end()) return BuildChunk(key);
    MeshRenderer& cover = *found->second.terrain;
    MeshCover(key, cover);
    // MeshCover disables a cover that came out empty. Then the chunk may have nothing left at all,
    // and BuildChunk removes it; the flag is tested first because ChunkHasContent may walk over
    // the whole chunk. BuildChunk marks the area stale itself on that way out.
    if (!cover.IsEnabled() && !ChunkHasContent(key)) return BuildChunk(key);
    Service<StillWorld>().MarkStale(ChunkArea(key));
}

// A repeatable value from 0 to 1, both included: the two halves of `h` are folded into 16 bits,
// whose highest value 65535 gives exactly 1. The arithmetic is unsigned, so negative cells and
// overflow wrap in a defined way, and a cell gives the same value in whichever chunk asks.
float MapEditorController::Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h ^= h >> 13;
    h *= 1274126177u;
    return static_cast<float>((h >> 16) ^ (h & 0xFFFFu)) / 65535.f;
}

// Smooth noise from 0 to 1: the hashes at the four whole-number corners around the point are
// blended along x, then along y. Neighbouring squares share corners, so the value has no jump
// between them.
float MapEditorController::ValueNoise(float x, float y) {
    // Rounds down instead of cutting off the fraction, so that -0.3 falls in square -1 at 0.7 and
    // not in square 0 at a negative offset.
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0);
    const int iy = static_cast<int>(fy0);
    const float fx = x - fx0;
    const float fy = y - fy0;
    // Eases the blend so that its slope is zero at both ends: 0.25 becomes 0.0625 * 2.5 = 0.156,
    // and 0.5 stays 0.5. Without it the corners' grid would show as creases.
    const float sx = Clamp01(fx * fx * (3 - 2 * fx));
    const float sy = Clamp01(fy * fy * (3 - 2 * fy));
    const float bottom = std::lerp(Hash(ix, iy), Hash(ix + 1, iy), sx);
    const float top = std::lerp(Hash(ix, iy + 1), Hash(ix + 1, iy + 1), sx);
    return std::lerp(bottom, top, sy);
}

Rect MapEditorController::SpriteUvRect(const Sprite& sprite) {
    return sprite.Uv();
}

// The sand part stays in the chunk, disabled, while there is no beach, so its being there isn't
// enough for a yes.
bool MapEditorController::ChunkHasSand(Vec2i key) const {
    const auto found = _chunks.find({key.x, key.y});
    return found != _chunks.end() && found->second.sand && found->second.sand->IsEnabled();
}

// The part may be null, when the chunk was made without a shore material, or disabled, when
// BuildShore found no edges.
bool MapEditorController::ChunkHasShore(Vec2i key) const {
    const auto found = _chunks.find({key.x, key.y});
    return found != _chunks.end() && found->second.shore && found->second.shore->IsEnabled();
}

// Takes the object out of the owning list and no more: a handle that the chunk still holds keeps
// it alive until that is cleared too. Null is ignored.
void MapEditorController::ReleasePaintObject(const std::shared_ptr<void>& object) {
    if (object) std::erase(_paintOwned, object);
}

// Makes one drawn part of a chunk, with a mesh of its own, under the terrain root. `materials` go
// by sub-mesh index. The part is marked still, so whoever changes it later has to mark the chunk's
// area stale in StillWorld.
MeshRenderer& MapEditorController::MakeChunkPart(const std::string& name, std::vector<Asset<Material>> materials,
                                                 int order) {
    Object& part = Object::Create(name, _terrainRoot.Get());
    auto& renderer = part.Add<MeshRenderer>();
    renderer.CreateMesh(name);
    renderer.SetSubMeshMaterials(std::move(materials));
    // Its parts' materials are lit copies, as the base ground is: the still world's pictures hold them.
    renderer.SetMaterial(Material::Lit());
    renderer.SetSortingLayerId(SortingLayers::Bottom());
    renderer.SetSortingOrder(order);
    renderer.SetStill(true);
    return renderer;
}

// Decides whether a chunk exists at all: it needs a paint block of its own or water in the
// one-cell ring around it. BeginChunk removes a chunk for which this is false.
bool MapEditorController::ChunkHasContent(Vec2i key) const {
    if (_paint.BlockOf(key)) return true;
    // Water beside the chunk's edge gives it a beach.
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    for (int y = y0 - 1; y <= y0 + ChunkSize; ++y) {
        for (int x = x0 - 1; x <= x0 + ChunkSize; ++x) {
            // For chunk 0,0 with 32 cells a side the loops run from -1 to 32, and the ring is
            // where x or y is -1 or 32. Its corners count, because DrawSandRow looks at diagonal
            // neighbours as well.
            const bool ring = x < x0 || y < y0 || x >= x0 + ChunkSize || y >= y0 + ChunkSize;
            if (ring && IsWater({x, y})) return true;
        }
    }
    return false;
}

// Tells whether MeshCover may take the cell into the rectangle it is growing: same terrain and not
// covered yet. The index isn't checked, so the cell must lie in the chunk whose paint is in
// _pCells; the `widest` and `tallest` limits see to that.
bool MapEditorController::PaintMatches(int x, int y, int x0, int y0, int terrain) const {
    const auto at = static_cast<size_t>((x - x0) + ChunkSize * (y - y0));
    return !_pUsed[at] && _pCells[at] == terrain;
}

// The upright world rectangle around the chunk. The grid may be slanted in the world, so two
// opposite corners wouldn't do and the bounds are taken over four.
Rect MapEditorController::ChunkArea(Vec2i key) const {
    const float x0 = static_cast<float>(ChunkSize * key.x);
    const float y0 = static_cast<float>(ChunkSize * key.y);
    const float side = ChunkSize;
    Vec2 low(std::numeric_limits<float>::max());
    // The lowest float, not min(), which is the smallest positive one and would give wrong bounds
    // left of or below zero.
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : {Vec2(x0, y0), Vec2(x0 + side, y0), Vec2(x0 + side, y0 + side), Vec2(x0, y0 + side)}) {
        const Vec2 world = _cat->CornerToWorld(corner);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return Rect::FromMinMax(low, high);
}

// Builds a chunk whole, in a fixed order: BeginChunk meshes the cover and reads the water into
// _pWater, which the beach and then the stones use. No other chunk may begin in between, since
// _pWater holds one chunk at a time.
void MapEditorController::BuildChunk(Vec2i key) {
    Chunk* chunk = BeginChunk(key);
    if (!chunk) return;
    BuildSand(key, *chunk);
    EndChunk(key, *chunk);
}

// Makes, keeps or removes the chunk and prepares what the later steps read. It returns null when
// the chunk has no content, so there is nothing to finish. The pointer leads into _chunks and is
// of no use once that entry is erased.
MapEditorController::Chunk* MapEditorController::BeginChunk(Vec2i key) {
    const CellKey id{key.x, key.y};
    auto existing = _chunks.find(id);
    if (!ChunkHasContent(key)) {
        if (existing != _chunks.end()) {
            // `chunk` refers into the entry, so its parts are destroyed and its texture and
            // material released before the erase. Marking the area stale then lets the still
            // picture lose the removed ground.
            Chunk& chunk = existing->second;
            for (const Ref<MeshRenderer>& part : {chunk.terrain, chunk.sand, chunk.shore}) {
                if (part) part->Owner().Destroy();
            }
            ReleasePaintObject(chunk.sandTex);
            ReleasePaintObject(chunk.sandMat);
            _chunks.erase(existing);
            Service<StillWorld>().MarkStale(ChunkArea(key));
        }
        return nullptr;
    }
    if (existing == _chunks.end()) {
        std::vector<Asset<Material>> materials;
        // One material for each terrain in the order of _terrains, because MeshCover puts the
        // triangles of terrain t into sub-mesh t.
        for (const Terrain& terrain : _terrains) materials.push_back(terrain.mat);
        Chunk chunk;
        chunk.terrain =
            MakeChunkPart(fmt::format("Покрытие {0},{1}", key.x, key.y), std::move(materials), kTerrainOrder);
        chunk.sand = MakeChunkPart(fmt::format("Песчаный берег {0},{1}", key.x, key.y), {}, kSandOrder);
        // The beach begins hidden and without a material; FinishSand gives it a picture, a
        // material and a quad when the first sand is drawn.
        chunk.sand->SetEnabled(false);
        if (_shoreMat)
            chunk.shore = MakeChunkPart(fmt::format("Берег {0},{1}", key.x, key.y), {_shoreMat}, kShoreOrder);
        existing = _chunks.emplace(id, std::move(chunk)).first;
    }
    Chunk& chunk = existing->second;
    MeshCover(key, *chunk.terrain);
    ReadChunkWater(key);
    return &chunk;
}

// Finishes a chunk that BeginChunk returned, while _pWater still holds its water. The area is
// marked stale last, after the parts have their new meshes. When the map has no stones BuildShore
// still runs, to empty a mesh from before.
void MapEditorController::EndChunk(Vec2i key, Chunk& chunk) {
    if (chunk.shore) BuildShore(key, *chunk.shore, _map.ShoreHasStones(), &MapEditorController::StoneEdge);
    Service<StillWorld>().MarkStale(ChunkArea(key));
}

void MapEditorController::ReadChunkPaint(Vec2i key) {
    // The block is copied whole, which is right only while a paint block and a chunk have the same
    // side and row order.
    static_assert(ChunkSize == PaintCells::Side);
    if (const PaintCells::Block* cells = _paint.BlockOf(key))
        std::ranges::copy(*cells, _pCells.begin());
    else
        _pCells.fill(EraserBrush);
}

// Fills _pWater for the chunk and a ring one cell wide, so that beach and stones can look past the
// chunk's edge without further block lookups. Blocks that don't exist are skipped, which is why
// the array is set to false first.
void MapEditorController::ReadChunkWater(Vec2i key) {
    _pWater.fill(false);
    // The chunk and the cells of its eight neighbours that touch it, each block looked up once.
    for (int by = -1; by <= 1; ++by) {
        for (int bx = -1; bx <= 1; ++bx) {
            const PaintCells::Block* cells = _paint.BlockOf(key + Vec2i(bx, by));
            if (!cells) continue;
            // A neighbour gives just the row or column that touches the chunk. With 32 cells a
            // side, the block at by = -1 gives row 31, which lands at y = 31 + 1 - 32 = 0, and the
            // block at by = 1 gives row 0, which lands at y = 33.
            const int rowLow = by < 0 ? ChunkSize - 1 : 0, rowHigh = by > 0 ? 1 : ChunkSize;
            const int columnLow = bx < 0 ? ChunkSize - 1 : 0, columnHigh = bx > 0 ? 1 : ChunkSize;
            for (int row = rowLow; row < rowHigh; ++row) {
                // Where the block's row lies in the chunk with its ring, which starts one cell before the chunk.
                const int y = row + 1 + by * ChunkSize;
                for (int column = columnLow; column < columnHigh; ++column) {
                    const int x = column + 1 + bx * ChunkSize;
                    _pWater[static_cast<size_t>(x + RingedChunkSize * y)] =
                        IsWaterTerrain((*cells)[static_cast<size_t>(column + ChunkSize * row)]);
                }
            }
        }
    }
}

// Reads the water stored by ReadChunkWater, which must have run for the same chunk. `x` may go
// from x0 - 1 to x0 + ChunkSize, and `y` likewise; the added 1 skips the ring's first cell.
// Nothing checks the range.
bool MapEditorController::ChunkWater(int x, int y, int x0, int y0) const {
    return _pWater[static_cast<size_t>((x - x0 + 1) + RingedChunkSize * (y - y0 + 1))];
}

// Turns the chunk's paint into as few quads as a simple scan finds: from each cell not covered yet
// it grows right, then up, over the same terrain. Vertices are shared by the whole mesh, triangles
// are kept by terrain. The work goes through _pCells, _pUsed, _pVerts and _pTris, so one chunk is
// meshed at a time.
void MapEditorController::MeshCover(Vec2i key, MeshRenderer& renderer) {
    ReadChunkPaint(key);
    _pTris.resize(_terrains.size());
    // Emptied one by one instead of rebuilt, so the lists keep their memory from chunk to chunk.
    for (auto& list : _pTris) list.clear();
    _pVerts.clear();
    _pUsed.fill(false);
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    const MapEditorCatalog::Corners corners = _cat->GridCorners();
    const auto corner = [&](int x, int y, Vec2 uv, Color32 colour) {
        Vertex vertex;
        vertex.position = Vec3(corners(static_cast<float>(x), static_cast<float>(y)), 0);
        vertex.uv = uv;
        vertex.color = colour;
        return vertex;
    };
    // Greedy rectangles that stop at the chunk's edge and at the texture's repeats, so each quad maps onto one repeat.
    for (int y = y0; y < y0 + ChunkSize; ++y) {
        for (int x = x0; x < x0 + ChunkSize; ++x) {
            const int t = _pCells[static_cast<size_t>((x - x0) + ChunkSize * (y - y0))];
            // A negative terrain is unpainted ground, and a used cell already lies under an
            // earlier rectangle.
            if (t < 0 || _pUsed[static_cast<size_t>((x - x0) + ChunkSize * (y - y0))]) continue;
            const Terrain& terrain = _terrains[static_cast<size_t>(t)];
            const int u = Mod(x, terrain.tileX);
            const int v = Mod(y, terrain.tileY);
            // With a texture that repeats over 4 cells, x = 6 has u = 2, so the quad may be at
            // most 2 wide even if the same paint goes on. The next quad then starts at u = 0.
            const int widest = std::min(x0 + ChunkSize - x, terrain.tileX - u);
            int w = 1;
            while (w < widest && PaintMatches(x + w, y, x0, y0, t)) ++w;
            const int tallest = std::min(y0 + ChunkSize - y, terrain.tileY - v);
            int h = 1;
            // A row is added only when its whole width matches; the first cell that doesn't ends
            // the growth, which keeps the shape a rectangle.
            while (h < tallest) {
                bool rowMatches = true;
                for (int i = 0; i < w && rowMatches; ++i) rowMatches = PaintMatches(x + i, y + h, x0, y0, t);
                if (!rowMatches) break;
                ++h;
            }
            // Marks the rectangle so that neither the scan nor the growth of a later one takes
            // these cells again.
            for (int row = 0; row < h; ++row) {
                for (int column = 0; column < w; ++column)
                    _pUsed[static_cast<size_t>((x + column - x0) + ChunkSize * (y + row - y0))] = true;
            }
            // Maps a cell offset within the repeat to the terrain's part of the texture: for tileX
            // = 4, offset 2 is the middle and 4 the right edge. The clamp keeps the ratio within
            // that part.
            const auto U = [&](int a) {
                return terrain.uv.x +
                       terrain.uv.width *
                           std::clamp(static_cast<float>(a) / static_cast<float>(terrain.tileX), 0.f, 1.f);
            };
            const auto V = [&](int b) {
                return terrain.uv.y +
                       terrain.uv.height *
                           std::clamp(static_cast<float>(b) / static_cast<float>(terrain.tileY), 0.f, 1.f);
            };
            const Color32 tint = terrain.tint.ToBytes();
            // Taken before the four corners are added, so the two triangles, 0-1-2 and 0-2-3
            // counted from here, point at this quad.
            const auto first = static_cast<uint32_t>(_pVerts.size());
            _pVerts.push_back(corner(x, y, {U(u), V(v)}, tint));
            _pVerts.push_back(corner(x + w, y, {U(u + w), V(v)}, tint));
            _pVerts.push_back(corner(x + w, y + h, {U(u + w), V(v + h)}, tint));
            _pVerts.push_back(corner(x, y + h, {U(u), V(v + h)}, tint));
            auto& triangles = _pTris[static_cast<size_t>(t)];
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    Mesh& mesh = *renderer.GetMesh();
    mesh.Clear();
    mesh.SetVertices(_pVerts);
    // Empty lists are set as well, so that sub-mesh numbers go on matching the materials.
    for (size_t t = 0; t < _pTris.size(); ++t) mesh.SetTriangles(_pTris[t], t);
    // RebuildCover reads this flag to learn that no paint is left.
    renderer.SetEnabled(!_pVerts.empty());
}

void MapEditorController::BuildSand(Vec2i key, Chunk& chunk) {
    Texture::RowRange drawn = ClearSand(_sandBuf);
    for (int row = 0; row < ChunkSize; ++row) DrawSandRow(key, row, _sandBuf, drawn);
    FinishSand(key, chunk, drawn, _sandBuf);
}

// Makes the buffer fully transparent and returns an empty range turned round, first = side and end
// = 0. The first drawn row can then lower `first` with min, and FinishSand sees first >= end as no
// beach.
Texture::RowRange MapEditorController::ClearSand(std::vector<Color32>& pixels) {
    pixels.assign(static_cast<size_t>(kSandSide * kSandSide), Color32{0, 0, 0, 0});
    return {kSandSide, 0};
}

// Draws the beach of one row of cells into the chunk's buffer and widens `drawn` by that row. It
// needs _pWater of the same chunk, and the rows must come in rising order, because `end` is
// overwritten and not compared.
void MapEditorController::DrawSandRow(Vec2i key, int row, std::vector<Color32>& pixels, Texture::RowRange& drawn) {
    if (!_map.ShoreHasSand()) return;
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    const int y = y0 + row;
    bool any = false;
    for (int x = x0; x < x0 + ChunkSize; ++x) {
        // Beach lies on land cells inside the map; water cells and those past the map's edge stay
        // transparent.
        if (ChunkWater(x, y, x0, y0) || !CellInMap({x, y}, _map.sizeX, _map.sizeY)) continue;
        _nearWater.clear();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx != 0 || dy != 0) && ChunkWater(x + dx, y + dy, x0, y0))
                    _nearWater.push_back({static_cast<float>(x + dx), static_cast<float>(y + dy), 1, 1});
            }
        }
        // Cells that touch no water, even by a corner, get no sand, so the beach is never more
        // than one cell deep.
        if (_nearWater.empty()) continue;
        for (int pixelRow = 0; pixelRow < SandPx; ++pixelRow) {
            for (int column = 0; column < SandPx; ++column) {
                // The half moves the point to the middle of the pixel.
                const float px = static_cast<float>(x) + (static_cast<float>(column) + 0.5f) / SandPx;
                const float py = static_cast<float>(y) + (static_cast<float>(pixelRow) + 0.5f) / SandPx;
                // The nearest water by the square of its distance, which orders them as the distance does.
                float nearest = std::numeric_limits<float>::max();
                for (const Rect& water : _nearWater) {
                    // The gap between the pixel and the water square along x, or zero within its
                    // span. For water from 3 to 4, px = 2.75 gives 0.25, 3.5 gives 0 and 4.2 gives
                    // 0.2. With both gaps above zero the nearest point is the square's corner.
                    const float ex = std::max({water.x - px, 0.f, px - water.Right()});
                    const float ey = std::max({water.y - py, 0.f, py - water.Top()});
                    nearest = std::min(nearest, ex * ex + ey * ey);
                }
                // Most of the saving is here: a pixel that no wobble could reach leaves before the
                // root and the noise are computed.
                if (nearest >= kBeyondSand * kBeyondSand) continue;
                const float d = std::sqrt(nearest);
                // Noise 0, 0.5 and 1 give a width of (1 - SandWobble), 1 and (1 + SandWobble)
                // times SandWidth. The noise is taken at the place on the map, so the edge runs on
                // across chunks.
                const float edge = ((2 * ValueNoise(1.5f * px, 1.5f * py) - 1) * SandWobble + 1) * SandWidth;
                if (d >= edge) continue;
                Color32 colour;
                // Tested before the wet band, so the rim stays unbroken.
                if (d >= edge - 1.f / SandPx) {
                    colour = SandOutline;  // A one-pixel rim.
                } else if (d < 0.09375f) {
                    colour = SandWet;
                } else {
                    // A fixed random value for each pixel of the map, which mixes neighbouring
                    // shades and comes out the same at each rebuild. At d = 0.2, for example, q =
                    // 0.3 gives SandDamp and q = 0.7 gives SandMid.
                    const float q = Hash(SandPx * x + column, SandPx * y + pixelRow);
                    if (d < 0.1875f)
                        colour = q < 0.5f ? SandWet : SandDamp;
                    else if (d < 0.28125f)
                        colour = q < 0.4f ? SandDamp : SandMid;
                    else
                        colour = q < 0.2f ? SandLight : q < 0.8f ? SandMid : SandDark;
                }
                const int at = (SandPx * (y - y0) + pixelRow) * kSandSide + SandPx * (x - x0) + column;
                pixels[static_cast<size_t>(at)] = colour;
                any = true;
            }
        }
    }
    if (any) drawn = {std::min(drawn.first, SandPx * row), SandPx * (row + 1)};
}

void MapEditorController::FinishSand(Vec2i key, Chunk& chunk, Texture::RowRange drawn,
                                     const std::vector<Color32>& pixels) {
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    MeshRenderer& sand = *chunk.sand;
    // Nothing was drawn. The picture and material of an earlier beach are let go and the part is
    // hidden, but kept for the next time.
    if (drawn.first >= drawn.end) {
        if (chunk.sandTex) {
            // The renderer lets go of the material before it is released. Clearing the handles
            // below both frees them and makes the next beach take the path for a new picture.
            sand.SetSubMeshMaterials({});
            ReleasePaintObject(chunk.sandTex);
            ReleasePaintObject(chunk.sandMat);
            chunk.sandTex = nullptr;
            chunk.sandMat = nullptr;
        }
        sand.SetEnabled(false);
        return;
    }
    const bool made = !chunk.sandTex;
    if (made) {
        const std::string name = fmt::format("Пляж {0},{1}", key.x, key.y);
        chunk.sandTex = NewPixelTexture(name, kSandSide, kSandSide);
        // A copy for each chunk, since the main texture is set on the material and would otherwise
        // be shared.
        chunk.sandMat = Material::Lit()->Copy();
        chunk.sandMat->SetName(name);
        chunk.sandMat->SetMainTexture(chunk.sandTex);
        _paintOwned.push_back(chunk.sandMat);
        sand.SetSubMeshMaterials({chunk.sandMat});
        // One quad over the whole chunk. Its corners depend on the key alone, so later changes of
        // the beach replace pixels and leave the mesh.
        Mesh& mesh = *sand.GetMesh();
        mesh.Clear();
        const auto corner = [&](int x, int y, Vec2 uv) {
            Vertex vertex;
            vertex.position = Vec3(_cat->CornerToWorld(static_cast<float>(x), static_cast<float>(y)), 0);
            vertex.uv = uv;
            return vertex;
        };
        mesh.AddQuad(corner(x0, y0, {0, 0}), corner(x0 + ChunkSize, y0, {1, 0}),
                     corner(x0 + ChunkSize, y0 + ChunkSize, {1, 1}), corner(x0, y0 + ChunkSize, {0, 1}));
    }
    if (made) {
        // A new picture is transparent: only its rows with beach are written, and so sent to the device.
        const auto first = static_cast<size_t>(drawn.first) * kSandSide;
        // Whole rows: a range from 8 to 24 is 16 rows of kSandSide pixels.
        const auto count = static_cast<size_t>(drawn.end - drawn.first) * kSandSide;
        chunk.sandTex->SetPixels(0, drawn.first, kSandSide, drawn.end - drawn.first,
                                 std::span(pixels).subspan(first, count));
    } else {
        // The picture still holds the former beach, so the whole buffer goes in and its
        // transparent pixels wipe what is gone.
        chunk.sandTex->SetPixels(pixels);
    }
    sand.SetEnabled(true);
}

// Walks the chunk's water cells and calls `edge` for each side that meets land; the callback
// appends to _pVerts and _sTris. With `enabled` false the loop doesn't run, so the mesh is emptied
// and the part hidden. _pVerts is shared with MeshCover, which must have handed over its mesh
// before.
void MapEditorController::BuildShore(Vec2i key, MeshRenderer& part, bool enabled, EdgeBuilder edge) {
    _pVerts.clear();
    _sTris.clear();
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    for (int y = y0; y < y0 + ChunkSize && enabled; ++y) {
        for (int x = x0; x < x0 + ChunkSize; ++x) {
            // Edges are made from the water side alone, so each shore line is made once, by the
            // chunk that holds the water cell.
            if (!ChunkWater(x, y, x0, y0)) continue;
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            // Neighbours in other chunks count, so that the stones run on across chunk edges.
            if (!ChunkWater(x + 1, y, x0, y0)) (this->*edge)({fx + 1, fy}, {fx + 1, fy + 1}, y, {1, 0}, {x + 1, y});
            // The arguments are the edge's two ends in rising grid order, the coordinate that
            // changes along the shore (y for the left and right sides, x for the others), the step
            // towards the land, and the land cell.
            if (!ChunkWater(x - 1, y, x0, y0)) (this->*edge)({fx, fy}, {fx, fy + 1}, y, {-1, 0}, {x - 1, y});
            if (!ChunkWater(x, y + 1, x0, y0)) (this->*edge)({fx, fy + 1}, {fx + 1, fy + 1}, x, {0, 1}, {x, y + 1});
            if (!ChunkWater(x, y - 1, x0, y0)) (this->*edge)({fx, fy}, {fx + 1, fy}, x, {0, -1}, {x, y - 1});
        }
    }
    Mesh& mesh = *part.GetMesh();
    mesh.Clear();
    mesh.SetVertices(_pVerts);
    mesh.SetTriangles(_sTris);
    part.SetEnabled(!_pVerts.empty());
}

// One kind of EdgeBuilder for BuildShore: it turns the ends into world points and appends the
// stones to the lists that BuildShore empties and then puts into the mesh. The land's side and
// cell aren't needed here.
void MapEditorController::StoneEdge(Vec2 g0, Vec2 g1, int along, Vec2i /*land*/, Vec2i /*landCell*/) {
    const GroundPatterns::ShoreBand band{.uv = _shoreUv, .half = _shoreHalf, .repeat = _shoreTexLen};
    GroundPatterns::AppendStoneEdge(band, _cat->CornerToWorld(g0), _cat->CornerToWorld(g1), along, _pVerts, _sTris);
}

}  // namespace cinder

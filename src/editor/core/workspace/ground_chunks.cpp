// The painted ground as meshes in chunks of 32 by 32 cells, so that a stroke re-meshes only the chunks it touches, and
// the generated textures of the paint.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/random.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/render/still_world.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// Generated paint textures: pixels a side and pixels a unit.
constexpr int kPatternSide = 32;
constexpr int kTerrainOrder = -32767;

/// The remainder that stays non-negative, for texture phases of negative cells.
int Mod(int a, int m) {
    return ((a % m) + m) % m;
}

constexpr Color32 kWaterHighlight{125, 195, 235, 255};
constexpr Color32 kWaterShadow{28, 86, 140, 255};
constexpr Color32 kWaterBase{38, 110, 170, 255};
constexpr Color32 kSandLight{232, 214, 168, 255};
constexpr Color32 kSandMid{220, 198, 148, 255};
constexpr Color32 kSandDark{204, 180, 130, 255};

}  // namespace

Asset<Texture> MapEditorController::NewPixelTexture(std::string name, int width, int height) {
    Asset<Texture> texture = Texture::Create(std::move(name), width, height);
    _paintOwned.push_back(texture);
    return texture;
}

Asset<Sprite> MapEditorController::MakeWaterSprite() {
    Random random(7);
    std::vector<Color32> pixels(static_cast<size_t>(kPatternSide * kPatternSide));
    for (int row = 0; row < kPatternSide; ++row) {
        for (int column = 0; column < kPatternSide; ++column) {
            // Drawn for every pixel, before its colour is chosen, so that the pattern does not depend on the waves.
            const int drawn = random.Range(0, 6);
            const int m = (column + 5 * (row / 8)) % 16;
            Color32 colour = drawn == 0 ? kWaterShadow : kWaterBase;
            if (row % 8 == 0 && m <= 4)
                colour = kWaterHighlight;
            else if (row % 8 == 1 && m >= 1 && m <= 3)
                colour = kWaterShadow;
            pixels[static_cast<size_t>(row * kPatternSide + column)] = colour;
        }
    }
    Asset<Texture> texture = NewPixelTexture("Вода (редактор карт)", kPatternSide, kPatternSide);
    texture->SetPixels(pixels);
    Asset<Sprite> sprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kPatternSide});
    _paintOwned.push_back(sprite);
    return sprite;
}

Asset<Sprite> MapEditorController::MakeSandSprite() {
    Random random(11);
    std::vector<Color32> pixels(static_cast<size_t>(kPatternSide * kPatternSide));
    for (Color32& pixel : pixels) {
        const int drawn = random.Range(0, 10);
        pixel = drawn <= 1 ? kSandLight : drawn <= 7 ? kSandMid : kSandDark;
    }
    Asset<Texture> texture = NewPixelTexture("Песок (редактор карт)", kPatternSide, kPatternSide);
    texture->SetPixels(pixels);
    Asset<Sprite> sprite = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kPatternSide});
    _paintOwned.push_back(sprite);
    return sprite;
}

void MapEditorController::FlushChunks() {
    for (const auto& [x, y] : _dirtyChunks) BuildChunk({x, y});
    _dirtyChunks.clear();
}

bool MapEditorController::ChunkHasContent(Vec2i key) const {
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    for (int y = y0; y < y0 + ChunkSize; ++y) {
        for (int x = x0; x < x0 + ChunkSize; ++x) {
            if (_paint.contains({x, y})) return true;
        }
    }
    // Water beside the chunk's edge gives it a beach.
    for (int y = y0 - 1; y <= y0 + ChunkSize; ++y) {
        for (int x = x0 - 1; x <= x0 + ChunkSize; ++x) {
            const bool ring = x < x0 || y < y0 || x >= x0 + ChunkSize || y >= y0 + ChunkSize;
            if (ring && IsWater({x, y})) return true;
        }
    }
    return false;
}

bool MapEditorController::PaintMatches(int x, int y, int x0, int y0, int terrain) const {
    return !_pUsed[static_cast<size_t>((x - x0) + ChunkSize * (y - y0))] && PaintAt({x, y}) == terrain;
}

Rect MapEditorController::ChunkArea(Vec2i key) const {
    const float x0 = static_cast<float>(ChunkSize * key.x);
    const float y0 = static_cast<float>(ChunkSize * key.y);
    const float side = ChunkSize;
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : {Vec2(x0, y0), Vec2(x0 + side, y0), Vec2(x0 + side, y0 + side), Vec2(x0, y0 + side)}) {
        const Vec2 world = _cat->CornerToWorld(corner);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return Rect::FromMinMax(low, high);
}

void MapEditorController::BuildChunk(Vec2i key) {
    const CellKey id{key.x, key.y};
    auto existing = _chunks.find(id);
    if (!ChunkHasContent(key)) {
        if (existing != _chunks.end()) {
            if (existing->second.terrain) existing->second.terrain->Owner().Destroy();
            _chunks.erase(existing);
            Service<StillWorld>().MarkStale(ChunkArea(key));
        }
        return;
    }
    if (existing == _chunks.end()) {
        const std::string name = fmt::format("Покрытие {0},{1}", key.x, key.y);
        Object& part = Object::Create(name, _terrainRoot.Get());
        auto& renderer = part.Add<MeshRenderer>();
        renderer.CreateMesh(name);
        std::vector<Asset<Material>> materials;
        for (const Terrain& terrain : _terrains) materials.push_back(terrain.mat);
        renderer.SetSubMeshMaterials(std::move(materials));
        renderer.SetSortingOrder(kTerrainOrder);
        renderer.SetStill(true);
        existing = _chunks.emplace(id, Chunk{renderer}).first;
    }
    MeshRenderer& renderer = *existing->second.terrain;

    _pTris.resize(_terrains.size());
    for (auto& list : _pTris) list.clear();
    _pVerts.clear();
    _pUsed.fill(false);
    const int x0 = ChunkSize * key.x;
    const int y0 = ChunkSize * key.y;
    const auto corner = [&](int x, int y, Vec2 uv, Color32 colour) {
        Vertex vertex;
        vertex.position = Vec3(_cat->CornerToWorld(static_cast<float>(x), static_cast<float>(y)), 0);
        vertex.uv = uv;
        vertex.color = colour;
        return vertex;
    };
    // Greedy rectangles that stop at the chunk's edge and at the texture's repeats, so each quad maps onto one repeat.
    for (int y = y0; y < y0 + ChunkSize; ++y) {
        for (int x = x0; x < x0 + ChunkSize; ++x) {
            const int t = PaintAt({x, y});
            if (t < 0 || _pUsed[static_cast<size_t>((x - x0) + ChunkSize * (y - y0))]) continue;
            const Terrain& terrain = _terrains[static_cast<size_t>(t)];
            const int u = Mod(x, terrain.tileX);
            const int v = Mod(y, terrain.tileY);
            const int widest = std::min(x0 + ChunkSize - x, terrain.tileX - u);
            int w = 1;
            while (w < widest && PaintMatches(x + w, y, x0, y0, t)) ++w;
            const int tallest = std::min(y0 + ChunkSize - y, terrain.tileY - v);
            int h = 1;
            while (h < tallest) {
                bool rowMatches = true;
                for (int i = 0; i < w && rowMatches; ++i) rowMatches = PaintMatches(x + i, y + h, x0, y0, t);
                if (!rowMatches) break;
                ++h;
            }
            for (int row = 0; row < h; ++row) {
                for (int column = 0; column < w; ++column)
                    _pUsed[static_cast<size_t>((x + column - x0) + ChunkSize * (y + row - y0))] = true;
            }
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
    for (size_t t = 0; t < _pTris.size(); ++t) mesh.SetTriangles(_pTris[t], t);
    renderer.SetEnabled(!_pVerts.empty());
    Service<StillWorld>().MarkStale(ChunkArea(key));
}

}  // namespace cinder

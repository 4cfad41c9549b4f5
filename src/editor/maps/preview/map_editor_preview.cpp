/*
 * Paints a small picture of a map on the CPU and can encode it as PNG. Render fills two sparse
 * grids keyed by cell, one of ground colours and one of cell kinds, then takes each pixel back to
 * its cell and tints the colour by the kind. In the colour grid the last write wins, while in the
 * kind grid the higher priority wins, so the order of the passes matters. Average sprite colours
 * stay in one static cache that takes no lock, so calls must not overlap on different threads.
 */
#include "editor/maps/preview/map_editor_preview.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include "base/log.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"

namespace cinder::MapEditorPreview {
namespace {

using Cell = MapEditorCatalog::Cell;

constexpr int kAverageSamples = 8;
// Samples with less alpha than this are left out, so a sprite's transparent margin does not pull
// its average colour.
constexpr float kOpaqueEnough = 0.3f;
/// Of the picture's width and height, what the map may fill.
constexpr float kFrameWidth = 308;
constexpr float kFrameHeight = 188;
// Keeps the scale finite when a map has no width or height.
constexpr float kSmallestExtent = 0.01f;
/// A decal that spans more cells than this in either direction is not scanned.
constexpr float kWidestDecal = 1500;
constexpr int kSpawnRadius = 3;

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color32 ToBytes(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Asset<Sprite> SpriteOf(std::string_view key) {
    return key.empty() ? nullptr : Resources::Probe<Sprite>(key);
}

std::map<Asset<Sprite>, Color>& AvgCache() {
    static std::map<Asset<Sprite>, Color> cache;
    return cache;
}

// Weight 0 gives under and 1 gives target: from 0.5 towards 1 at weight 0.12 the channel becomes
// 0.56.
Color Blend(Color under, Color target, float weight) {
    return {under.r + (target.r - under.r) * weight, under.g + (target.g - under.g) * weight,
            under.b + (target.b - under.b) * weight, under.a + (target.a - under.a) * weight};
}

/// The sprite's pixels on an 8 by 8 grid over its area, as fractions.
Color Average(const Sprite& sprite) {
    const Asset<Texture>& texture = sprite.GetTexture();
    if (!texture) throw std::runtime_error("no texture");
    // Both throws end in Avg, which logs them and uses the default ground colour.
    if (texture->IsTarget()) throw std::runtime_error("the texture has no readable pixels");
    const Rect& area = sprite.Area();
    float red = 0;
    float green = 0;
    float blue = 0;
    int n = 0;
    for (int row = 0; row < kAverageSamples; ++row) {
        for (int column = 0; column < kAverageSamples; ++column) {
            // The half step samples the middle of each grid square. An area 64 wide starting at 0
            // is read at 4, 12 and so on up to 60, never on its far edge.
            const float x = area.x + (static_cast<float>(column) + 0.5f) * area.width / kAverageSamples;
            const float y = area.y + (static_cast<float>(row) + 0.5f) * area.height / kAverageSamples;
            const Color sample =
                Color::FromBytes(texture->Pixel(TruncateToInt(std::floor(x)), TruncateToInt(std::floor(y))));
            if (sample.a < kOpaqueEnough) continue;
            red += sample.r;
            green += sample.g;
            blue += sample.b;
            ++n;
        }
    }
    // Nothing opaque was found, so there is no average to take and dividing by n would be a
    // division by zero.
    if (n == 0) return DefaultGround;
    return {red / static_cast<float>(n), green / static_cast<float>(n), blue / static_cast<float>(n), 1};
}

}  // namespace

// Keeps the kind of higher priority for a cell. On a tie the earlier one stays, so call order
// decides only between equals.
void Merge(CellMap& cells, int64_t key, Cell kind) {
    const auto [found, added] = cells.try_emplace(key, kind);
    if (!added && MapEditorCatalog::Priority(kind) > MapEditorCatalog::Priority(found->second)) found->second = kind;
}

// Tints the ground instead of replacing it, so it still shows through: a wall over red 0.5 gives
// 0.5 + (0.16 - 0.5) * 0.8 = 0.228. Kinds without a case leave the ground as it is.
Color ObjectColor(Cell kind, Color under) {
    switch (kind) {
        case Cell::Walkable: return Blend(under, {1, 1, 1, 1}, 0.12f);
        case Cell::Wall: return Blend(under, {0.16f, 0.12f, 0.10f, 1}, 0.8f);
        case Cell::Water: return Blend(under, Water, 0.8f);
        case Cell::Shoot: return Blend(under, {0.45f, 0.42f, 0.38f, 1}, 0.7f);
        case Cell::NoBuild: return Blend(under, {0.6f, 0.55f, 0.45f, 1}, 0.35f);
        default: return under;
    }
}

// The point is outside once it lies left of one edge and right of another. This needs a convex
// shape but not a fixed winding, so a decal mirrored by a negative scale works too. Points on an
// edge count as inside.
bool Inside(const std::array<Vec2, 4>& q, Vec2 p) {
    bool above = false;
    bool below = false;
    for (size_t k = 0; k < q.size(); ++k) {
        const Vec2 e = q[(k + 1) % q.size()] - q[k];
        const float cross = e.x * (p.y - q[k].y) - e.y * (p.x - q[k].x);
        above = above || cross > 0;
        below = below || cross < 0;
    }
    return !(above && below);
}

// Failures are cached as well, so an unreadable sprite is tried and logged once, not for every
// decal that uses it.
Color Avg(const Asset<Sprite>& sprite) {
    if (!sprite) return DefaultGround;
    auto& cache = AvgCache();
    if (const auto found = cache.find(sprite); found != cache.end()) return found->second;
    Color colour = DefaultGround;
    try {
        colour = Average(*sprite);
    } catch (const std::exception& failure) {
        Log::Warning("{}{}: {}", kLogTag, sprite->Name(), failure.what());
        colour = DefaultGround;
    }
    cache.emplace(sprite, colour);
    return colour;
}

// The two fixed names are matched before the catalogue, so a ground entry of the same name does
// not change their colour. An entry whose sprite is not found does not end the search; a later one
// with the same name may still answer.
Color TerrainColor(std::string_view name, const MapEditorCatalog& cat) {
    if (name == "Вода") return Water;
    if (name == "Песок") return Sand;
    for (const MapEditorCatalog::Ground& ground : cat.grounds) {
        if (ground.name != name) continue;
        if (const Asset<Sprite> sprite = SpriteOf(ground.sprite)) return Times(Avg(sprite), ground.tint);
    }
    return DefaultGround;
}

// Writes to one grid per call: when paint is given, cells and kind are ignored.
void RasterDecal(const MapEditorMap::Decal& d, const Asset<Sprite>& sprite, const MapEditorCatalog& cat,
                 PaintMap* paint, CellMap* cells, Cell kind) {
    // Four zeros are read as no rotation. The constructor takes w first, hence the order of the
    // arguments.
    const bool unrotated = d.qx == 0 && d.qy == 0 && d.qz == 0 && d.qw == 0;
    const Quat rotation = unrotated ? Quat(1, 0, 0, 0) : Quat(d.qw, d.qx, d.qy, d.qz);
    // A zero scale is read as 1, so such a decal keeps its size.
    const Vec3 scale(d.sx == 0 ? 1 : d.sx, d.sy == 0 ? 1 : d.sy, 1);

    if (!sprite) return;
    const Bounds bounds = sprite->LocalBounds();
    const Vec2 centre(bounds.Center());
    Vec2 half(bounds.Extents());
    // Outside mode 0 a positive size replaces the sprite's own, so 4 by 2 gives halves 2 and 1.
    // The centre still comes from the sprite.
    if (d.mode != 0 && d.w > 0 && d.h > 0) half = Vec2(d.w / 2, d.h / 2);

    const std::array<Vec2, 4> local{
        Vec2(centre.x - half.x, centre.y - half.y), Vec2(centre.x + half.x, centre.y - half.y),
        Vec2(centre.x + half.x, centre.y + half.y), Vec2(centre.x - half.x, centre.y + half.y)};
    std::array<Vec2, 4> corners;
    for (size_t k = 0; k < local.size(); ++k) {
        // Scale, then rotation, then position; another order would stretch or swing the decal
        // about the wrong point.
        const Vec3 world = rotation * (Vec3(local[k], 0) * scale) + Vec3(d.x, d.y, 0);
        corners[k] = cat.WorldToGridF(Vec2(world));
    }

    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // A decal of non-finite numbers has no extent to scan.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    if (maxX - minX > kWidestDecal || maxY - minY > kWidestDecal) return;

    // Only painting needs a colour, so marking cells does not read the texture.
    const Color colour = paint ? Avg(sprite) : Color{};
    const auto firstRow = static_cast<int32_t>(std::floor(minY));
    const auto lastRow = static_cast<int32_t>(std::ceil(maxY));
    const auto firstColumn = static_cast<int32_t>(std::floor(minX));
    const auto lastColumn = static_cast<int32_t>(std::ceil(maxX));
    for (int32_t y = firstRow; y <= lastRow; ++y) {
        for (int32_t x = firstColumn; x <= lastColumn; ++x) {
            // A cell belongs to the decal when its centre does: cell (3, 5) is tested at (3.5,
            // 5.5).
            if (!Inside(corners, Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))) continue;
            if (paint) {
                (*paint)[CellKey(x, y)] = colour;
            } else if (cells) {
                Merge(*cells, CellKey(x, y), kind);
            }
        }
    }
}

Asset<Texture> Render(const MapEditorMap* map, const MapEditorCatalog* cat) {
    if (!map || !cat) return nullptr;
    PaintMap paint;
    CellMap cells;

    // The ground cover.
    std::vector<Color> terrainColours;
    // Worked out once per terrain and in the order of map->terrains, so a cell's t indexes this
    // list directly.
    terrainColours.reserve(map->terrains.size());
    for (const std::string& terrain : map->terrains) terrainColours.push_back(TerrainColor(terrain, *cat));
    for (const int32_t packed : map->paint) {
        const MapEditorMap::UnpackedCell cell = MapEditorMap::UnpackCell(packed);
        // A cell naming a terrain outside the list is skipped and later shows the map's ground.
        if (cell.t >= 0 && static_cast<size_t>(cell.t) < terrainColours.size()) {
            paint[CellKey(cell.x, cell.y)] = terrainColours[static_cast<size_t>(cell.t)];
        }
    }

    // Decals that lie flat, then walls and objects, then decals that claim cells.
    const auto rasterDecals = [&](bool marking) {
        for (const MapEditorMap::Decal& decal : map->decals) {
            // Splits the decals between the two passes: c of 1 or more claims cells, anything
            // lower only paints.
            if ((decal.c >= 1) != marking) continue;
            if (decal.s < 0 || static_cast<size_t>(decal.s) >= cat->decalSprites.size()) continue;
            // Marking needs the sprite too, since its bounds give the area.
            const Asset<Sprite> sprite = SpriteOf(cat->decalSprites[static_cast<size_t>(decal.s)]);
            if (!sprite) continue;
            if (marking) {
                RasterDecal(decal, sprite, *cat, nullptr, &cells, static_cast<Cell>(decal.c));
            } else {
                RasterDecal(decal, sprite, *cat, &paint, nullptr, Cell::Skip);
            }
        }
    };
    // Runs after the terrain so that decals cover it, later ones over earlier ones.
    rasterDecals(false);
    for (const int32_t packed : map->walls) {
        const MapEditorMap::UnpackedCell cell = MapEditorMap::UnpackCell(packed);
        Merge(cells, CellKey(cell.x, cell.y), Cell::Wall);
    }
    std::vector<MapEditorCatalog::PlacedCell> footprint;
    for (const MapEditorMap::Obj& object : map->objects) {
        const MapEditorCatalog::Item* item = cat->Find(object.k);
        if (!item) continue;
        // One list serves all objects, so it is emptied first to keep the last object's cells out
        // of this one.
        footprint.clear();
        cat->CollectCells(*item, Vec2(object.x, object.y), object.f, footprint);
        for (const MapEditorCatalog::PlacedCell& placed : footprint) {
            Merge(cells, CellKey(placed.cell.x, placed.cell.y), placed.kind);
        }
    }
    // Comes last because Merge keeps the first of two equal kinds: walls and objects win ties
    // against these decals.
    rasterDecals(true);

    Color ground = DefaultGround;
    if (map->ground >= 0 && static_cast<size_t>(map->ground) < cat->grounds.size()) {
        const MapEditorCatalog::Ground& entry = cat->grounds[static_cast<size_t>(map->ground)];
        if (const Asset<Sprite> sprite = SpriteOf(entry.sprite)) ground = Times(Avg(sprite), entry.tint);
    }

    // The frame: the map's four corners fill at most 308 by 188 pixels, keeping its aspect.
    const float hx = map->sizeX / 2;
    const float hy = map->sizeY / 2;
    const std::array<Vec2, 4> frame{cat->CornerToWorld(-hx, -hy), cat->CornerToWorld(hx, -hy),
                                    cat->CornerToWorld(hx, hy), cat->CornerToWorld(-hx, hy)};
    Vec2 low = frame[0];
    Vec2 high = frame[0];
    for (const Vec2& corner : frame) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const Vec2 extent = glm::max(high - low, Vec2(kSmallestExtent));
    const Vec2 centre = (low + high) / 2.0f;
    // The tighter side decides. An extent of 30.8 by 9.4 allows 10 and 20 pixels per unit; 10 is
    // taken, and the map fills 308 by 94.
    const float scale = std::min(kFrameWidth / extent.x, kFrameHeight / extent.y);

    std::vector<Color32> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int j = 0; j < kHeight; ++j) {
        for (int i = 0; i < kWidth; ++i) {
            // Goes from pixel centre to world, the reverse of drawing cells, so no pixel is left
            // unset at any scale.
            const Vec2 world = centre + Vec2((static_cast<float>(i) + 0.5f - kWidth / 2.0f) / scale,
                                             (static_cast<float>(j) + 0.5f - kHeight / 2.0f) / scale);
            const Vec2 grid = cat->WorldToGridF(world);
            Color colour = Background;
            if (grid.x >= -hx && grid.x <= hx && grid.y >= -hy && grid.y <= hy) {
                // Floor, not a plain cast: -0.5 belongs to cell -1, while truncation would put it
                // in cell 0.
                const int64_t key =
                    CellKey(static_cast<int32_t>(std::floor(grid.x)), static_cast<int32_t>(std::floor(grid.y)));
                const auto painted = paint.find(key);
                colour = painted != paint.end() ? painted->second : ground;
                if (const auto claimed = cells.find(key); claimed != cells.end())
                    colour = ObjectColor(claimed->second, colour);
            }
            pixels[static_cast<size_t>(j) * kWidth + i] = ToBytes(colour);
        }
    }

    if (map->hasSpawn) {
        // The spawn point is already in world units, so it takes the frame's centre and scale
        // without a grid conversion.
        const int px = RoundToInt((map->spawnX - centre.x) * scale + kWidth / 2.0f);
        const int py = RoundToInt((map->spawnY - centre.y) * scale + kHeight / 2.0f);
        for (int dy = -kSpawnRadius; dy <= kSpawnRadius; ++dy) {
            for (int dx = -kSpawnRadius; dx <= kSpawnRadius; ++dx) {
                const int distance = dx * dx + dy * dy;
                // Widened before adding, so an offset to a very large px cannot overflow ahead of
                // the bounds check.
                const int64_t x = static_cast<int64_t>(px) + dx;
                const int64_t y = static_cast<int64_t>(py) + dy;
                // Cuts the square to a disc and clips it to the picture: offset (3, 0) has
                // distance 9 and stays, (3, 1) has 10 and goes. Up to 4 is the inner colour, the
                // rest the ring.
                if (distance > kSpawnRadius * kSpawnRadius || x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
                pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] =
                    distance <= 4 ? SpawnInner : SpawnRing;
            }
        }
    }

    // The callback borrows pixels, a local, so it must not be called after Render returns.
    return Texture::Paint(std::string(kPictureName), kWidth, kHeight,
                          [&pixels](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; },
                          {.filter = TextureFilter::Point});
}

// Gives nullopt when Render has no picture, which is when the map or the catalogue is null.
std::optional<std::string> RenderPng(const MapEditorMap* map, const MapEditorCatalog* cat) {
    Asset<Texture> picture = Render(map, cat);
    if (!picture) return std::nullopt;
    std::string file = EncodePng(picture->ToBitmap());
    picture.reset();
    return file;
}

}  // namespace cinder::MapEditorPreview

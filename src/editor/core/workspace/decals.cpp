// The map's ground sprites, with the cell kinds that they claim and the edges of laboratory wall panels, and the base
// ground laid in blocks where one tiled sprite would repeat too often.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// Flat ground sprites lie just above the base ground.
constexpr float kFlatDecalZ = 49.5f;
// A greater z lies further back, so the flat sprites at 49.5 are drawn over the ground at 50.
constexpr float kGroundZ = 50;
/// A sprite wider or taller than this in cells claims none: its scale is taken for a mistake.
constexpr float kWidestDecal = 2000;
/// Repeats along each side of one ground block.
constexpr float kBlockRepeats = 32;

}  // namespace

// Looks at which side of each edge the point lies on; for a convex quad, both signs together mean
// that it is outside. The corners may run either way round, so a mirrored sprite works too, and a
// point on the edge counts as inside. For the unit square and (2, 0.5), the bottom and right edges
// give opposite signs: outside.
bool MapEditorController::InsideQuad(const std::array<Vec2, 4>& quad, Vec2 point) {
    bool positive = false;
    bool negative = false;
    for (size_t k = 0; k < 4; ++k) {
        const float cross = Cross(quad[(k + 1) % 4] - quad[k], point - quad[k]);
        positive |= cross > 0;
        negative |= cross < 0;
    }
    return !(positive && negative);
}

// The distance to the nearest side, positive for points inside as well, so it says nothing about
// which side the point is on.
float MapEditorController::DistToQuadEdge(const std::array<Vec2, 4>& quad, Vec2 point) {
    float nearest = INFINITY;
    for (size_t k = 0; k < 4; ++k) {
        const Vec2 a = quad[k];
        const Vec2 edge = quad[(k + 1) % 4] - a;
        const float length2 = glm::dot(edge, edge);
        Vec2 closest = a;
        // Projects the point on the edge and keeps the result between its ends: for the edge
        // (0,0)-(2,0) and the point (3,1), 6/4 is cut to 1, so the closest point is (2,0). An edge
        // shorter than about 0.001 counts as its first corner, which avoids dividing by zero.
        if (length2 > 0.000001f) closest = a + edge * std::clamp(glm::dot(point - a, edge) / length2, 0.f, 1.f);
        nearest = std::min(nearest, glm::length(point - closest));
    }
    return nearest;
}

// Tells which ground sprites a map of the given size would leave out, without changing anything.
// The grid is centred on zero, so a size of 10 spans -5 to 5. Only a sprite's position is tested,
// not its extent, and the border itself is still in.
std::vector<MapEditorMap::Decal> MapEditorController::DecalsOutside(int sizeX, int sizeY) const {
    std::vector<MapEditorMap::Decal> outside;
    const float hx = static_cast<float>(sizeX) / 2;
    const float hy = static_cast<float>(sizeY) / 2;
    for (const MapEditorMap::Decal& decal : _map.decals) {
        const Vec2 grid = _cat->WorldToGridF({decal.x, decal.y});
        if (grid.x < -hx || grid.x > hx || grid.y < -hy || grid.y > hy) outside.push_back(decal);
    }
    return outside;
}

// Makes all ground sprites anew from `_map.decals`, and the cells they claim with them.
void MapEditorController::RebuildDecals() {
    if (!_decalRoot) _decalRoot = Object::Create("Наземные спрайты", &Owner());
    for (const Ref<Object>& made : _decalObjs) {
        if (made) made->Destroy();
    }
    _decalObjs.clear();
    _decalCells.clear();
    // The old cells are cleared and the overlay outdated before the return below; otherwise a map
    // that has lost its last ground sprite would keep showing them.
    if (_cellOverlay) _cellOverlay->Outdate();
    if (_map.decals.empty() || _cat->decalSprites.empty()) return;
    std::vector<Ref<SpriteRenderer>> panels;
    for (const MapEditorMap::Decal& decal : _map.decals) {
        // A record whose index is out of range or whose sprite isn't found is passed over: it gets
        // neither an object nor cells.
        if (decal.s < 0 || static_cast<size_t>(decal.s) >= _cat->decalSprites.size()) continue;
        const std::string& key = _cat->decalSprites[static_cast<size_t>(decal.s)];
        const Asset<Sprite> sprite = key.empty() ? nullptr : Resources::Probe<Sprite>(key);
        if (!sprite) continue;
        Object& made = Object::Create("Наземный спрайт", _decalRoot.Get());
        // Below kind 1 the sprite lies flat at one depth. Any other takes its depth from its y, so
        // that it sorts among the standing objects.
        made.SetPosition(Vec3(decal.x, decal.y, decal.c < 1 ? kFlatDecalZ : decal.y * ZPerY));
        // Four zeros are no valid rotation and stand for none. The record has w last, while `Quat`
        // takes it first.
        if (decal.qx != 0 || decal.qy != 0 || decal.qz != 0 || decal.qw != 0)
            made.SetRotation(Quat(decal.qw, decal.qx, decal.qy, decal.qz));
        // A scale of 0 is read as 1; a negative one passes and mirrors the sprite.
        made.SetLocalScale(Vec3(decal.sx == 0 ? 1 : decal.sx, decal.sy == 0 ? 1 : decal.sy, 1));
        auto& renderer = made.Add<SpriteRenderer>(sprite);
        const int mode = std::clamp(decal.mode, 0, 2);
        renderer.SetDrawMode(static_cast<SpriteDrawMode>(mode));
        // The stored size is used only outside mode 0 and when both sides are positive; otherwise
        // the renderer keeps its own.
        if (mode != 0 && decal.w > 0 && decal.h > 0) renderer.SetSize({decal.w, decal.h});
        renderer.SetFlipX(decal.fx);
        renderer.SetFlipY(decal.fy);
        renderer.SetSortingLayerId(decal.layer);
        renderer.SetSortingOrder(decal.order);
        if (decal.c > 0) {
            SortByDepth(made, true);
            if (decal.c == static_cast<int>(Cell::Wall) && LabWallThickness::IsPanelSprite(sprite.get()))
                panels.emplace_back(renderer);
        }
        _decalObjs.emplace_back(made);
        // Comes after the position, rotation, scale and size are set, because the cells are
        // measured from the finished renderer. A kind above 5 is sorted by depth but claims no
        // cells.
        if (decal.c >= 1 && decal.c <= 5) AddDecalCells(renderer, static_cast<Cell>(decal.c));
    }
    if (!panels.empty()) {
        Object& edges = Object::Create("Кромки лабораторных стен", _decalRoot.Get());
        // The panels' own material draws their edges, as in the dungeon's rooms.
        const Asset<Material> material = panels.front()->GetMaterial();
        // `material` was read from the first panel before this call, which moves the list away.
        edges.Add<LabWallThickness>().Configure(std::move(panels), material);
        // Kept with the sprites' objects, so that the next rebuild destroys the edges too.
        _decalObjs.emplace_back(edges);
    }
}

// Carries the corners of the sprite's bounds through its transform into grid coordinates. The
// result may be slanted against the grid, so each nearby cell is tested against the quad itself
// and not just its box.
void MapEditorController::AddDecalCells(const SpriteRenderer& renderer, Cell kind) {
    const Bounds local = renderer.LocalBounds();
    const Vec2 c(local.Center());
    const Vec2 e(local.Extents());
    const Object& owner = renderer.Owner();
    std::array<Vec2, 4> quad;
    const std::array<Vec2, 4> corners{Vec2(c.x - e.x, c.y - e.y), Vec2(c.x + e.x, c.y - e.y),
                                      Vec2(c.x + e.x, c.y + e.y), Vec2(c.x - e.x, c.y + e.y)};
    for (size_t k = 0; k < 4; ++k) quad[k] = _cat->WorldToGridF(Vec2(owner.LocalToWorld(Vec3(corners[k], 0))));
    Vec2 low = quad[0];
    Vec2 high = quad[0];
    for (const Vec2& point : quad) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Also refuses bounds that are no numbers, which no comparison would stop.
    if (!(high.x - low.x <= kWidestDecal) || !(high.y - low.y <= kWidestDecal)) return;
    // The range is a little wider than the box, as a centre just outside may count too. A box from
    // 2.3 to 4.6 gives cells 1 to 5, and the test below drops the extra ones.
    const int i0 = static_cast<int>(std::floor(low.x - 1));
    const int i1 = static_cast<int>(std::ceil(high.x));
    const int j0 = static_cast<int>(std::floor(low.y - 1));
    const int j1 = static_cast<int>(std::ceil(high.y));
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const Vec2 centre(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            // The half-cell allowance lets thin sprites claim cells: an upright strip from x 3.1
            // to 3.3 covers no centre, but 3.5 is 0.2 away, so column 3 is taken.
            if (!InsideQuad(quad, centre) && DistToQuadEdge(quad, centre) > 0.5f) continue;
            // The first sprite to reach a cell sets its kind, and a later one replaces it only
            // with a higher priority; on equal priority the earlier stays.
            const auto [at, added] = _decalCells.try_emplace({i, j}, kind);
            if (!added && MapEditorCatalog::Priority(kind) > MapEditorCatalog::Priority(at->second)) at->second = kind;
        }
    }
}

// Hidden spare blocks are kept in `_groundTiles` for reuse, so only active ones count.
size_t MapEditorController::GroundBlocksShown() const {
    return static_cast<size_t>(std::ranges::count_if(
        _groundTiles, [](const Ref<SpriteRenderer>& block) { return block && block->Owner().IsActive(); }));
}

// False also while the ground is shown in blocks, as `ApplyGroundTiles` then turns the single
// sprite off.
bool MapEditorController::BaseGroundShown() const {
    return _ground && _ground->IsEnabled();
}

// Needs `_ground` to be set. Shows the ground either as one tiled sprite or as a grid of blocks
// that copy its look, and never both at once.
void MapEditorController::ApplyGroundTiles(Vec2 size) {
    SpriteRenderer& ground = *_ground;
    ground.Owner().SetLocalScale(Vec3(1));
    const Asset<Sprite>& sprite = ground.GetSprite();
    const Vec2 repeat = sprite ? sprite->Size() : size;
    size_t used = 0;
    // An upper estimate of the repeats, with one more per side for cut ones: 100 by 50 with
    // repeats of 2 gives 51 × 26 = 1326. A repeat of zero or less takes the single sprite, as it
    // would divide by zero here and keep the loops below from advancing.
    const bool whole =
        repeat.x <= 0 || repeat.y <= 0 || (size.y / repeat.y + 1) * (size.x / repeat.x + 1) <= MaxGroundTiles;
    ground.SetEnabled(whole);
    if (whole) {
        ground.SetSize(size);
    } else {
        // Steps are whole numbers of repeats, so the pattern runs on across the joints. With
        // repeats of 2, a block is 64 wide, and a ground of 150 gets blocks at 0, 64 and 128.
        for (float oy = 0; oy < size.y; oy += kBlockRepeats * repeat.y) {
            for (float ox = 0; ox < size.x; ox += kBlockRepeats * repeat.x) {
                // Blocks from earlier calls are reused and new ones are made only when those run
                // out. A reused block may carry old values, so its look, size and place are all
                // set again below.
                if (used == _groundTiles.size()) {
                    Object& block = Object::Create(fmt::format("Земля {}", used), &Owner());
                    _groundTiles.emplace_back(block.Add<SpriteRenderer>());
                    _groundTiles.back()->SetStill(true);
                }
                SpriteRenderer& block = *_groundTiles[used++];
                block.Owner().SetActive(true);
                block.SetSprite(sprite);
                block.SetColor(ground.GetColor());
                block.SetMaterial(ground.GetMaterial());
                block.SetSortingLayerId(ground.SortingLayerId());
                block.SetSortingOrder(ground.SortingOrder());
                block.SetDrawMode(SpriteDrawMode::Tiled);
                block.Owner().SetLocalScale(Vec3(1));
                // The last block in a row or column is cut to what is left: at 128 of 150 it is 22
                // wide.
                const float w = std::min(kBlockRepeats * repeat.x, size.x - ox);
                const float h = std::min(kBlockRepeats * repeat.y, size.y - oy);
                block.SetSize({w, h});
                // The block's centre, measured from the ground's centre and then turned into
                // cells. In the example the first is at 32 - 75 = -43 and the last at 139 - 75 =
                // 64, so its edge ends at 75, half of 150.
                const Vec2 at = _cat->CornerToWorld((ox + w / 2 - size.x / 2) / _cat->cellSizeX,
                                                    (oy + h / 2 - size.y / 2) / _cat->cellSizeY);
                block.Owner().SetPosition(Vec3(at, kGroundZ));
                block.Owner().SetRotation(_cat->GroundRotation());
            }
        }
    }
    // Blocks not needed this time are hidden and kept. When the single sprite is used, `used` is 0
    // and this hides them all.
    for (size_t index = used; index < _groundTiles.size(); ++index) {
        if (_groundTiles[index]) _groundTiles[index]->Owner().SetActive(false);
    }
}

}  // namespace cinder

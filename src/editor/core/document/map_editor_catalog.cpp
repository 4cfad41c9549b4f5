/*
 * Answers questions about the catalog's objects and turns world points into cells of the tilted
 * map grid. WorldToGridF undoes the projection that GridCorners describes, and WorldToCell and
 * WorldToAnchor round its result through CellOf. CollectCells starts from that anchor to lay out
 * an object's footprint, and Priority ranks the kinds for MainKind. Find builds its key table at
 * the first call and keeps it.
 */
#include "editor/core/document/map_editor_catalog.h"

#include <algorithm>
#include <cmath>

#include "shared/catalogs/creatures/seasonal_npc_portraits.h"

namespace cinder {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr int kHighestKindBit = 7;

/// The whole cell below a grid coordinate. Maps from strangers may place things as far as a float goes, or at no
/// number at all: such a place is a cell far beyond any map, whose neighbours still fit in an int.
int CellOf(float grid) {
    constexpr float kFar = 1 << 30;
    // NaN is caught first because clamp would let it through and the cast to int would be
    // undefined. Floor, not truncation, puts -0.25 in cell -1.
    if (std::isnan(grid)) return -static_cast<int>(kFar);
    return static_cast<int>(std::floor(std::clamp(grid, -kFar, kFar)));
}

}  // namespace

bool MapEditorCatalog::Item::HasCells() const {
    return std::ranges::any_of(cells, [](uint8_t kind) { return kind != 0; });
}

uint32_t MapEditorCatalog::Item::KindMask() const {
    uint32_t mask = 0;
    for (const uint8_t kind : cells) {
        // Other values are skipped, as a shift by 32 or more would be undefined. Cells 0, 1, 2
        // give the mask 6.
        if (kind >= 1 && kind <= kHighestKindBit) mask |= 1u << kind;
    }
    return mask;
}

MapEditorCatalog::Cell MapEditorCatalog::Item::MainKind() const {
    // Skip ranks at -1, so even Walkable at 0 replaces it. Water with Walkable gives Water.
    Cell chosen = Cell::Skip;
    for (int kind = 1; kind <= static_cast<int>(Cell::NoBuild); ++kind) {
        const auto cell = static_cast<Cell>(kind);
        if (Has(cell) && Priority(cell) > Priority(chosen)) chosen = cell;
    }
    return chosen;
}

MapEditorCatalog::KindStyleOf MapEditorCatalog::KindStyle(Cell kind) {
    switch (kind) {
        case Cell::Walkable:
            return {{0.25f, 0.9f, 0.4f, 1}, "mapeditor.kind.walkable", "mapeditor.kind.walkable_badge"};
        case Cell::Wall: return {{0.9f, 0.25f, 0.2f, 1}, "mapeditor.kind.wall", "mapeditor.kind.wall_badge"};
        case Cell::Water: return {{0.2f, 0.55f, 1.0f, 1}, "mapeditor.kind.water", "mapeditor.kind.water_badge"};
        case Cell::Shoot: return {{1.0f, 0.6f, 0.1f, 1}, "mapeditor.kind.shoot", "mapeditor.kind.shoot_badge"};
        case Cell::NoBuild: return {{0.8f, 0.3f, 0.95f, 1}, "mapeditor.kind.nobuild", "mapeditor.kind.nobuild_badge"};
        default: return {{0.75f, 0.75f, 0.75f, 1}, "mapeditor.kind.none", "mapeditor.kind.none_badge"};
    }
}

int MapEditorCatalog::Priority(Cell kind) {
    switch (kind) {
        case Cell::Wall: return 4;
        case Cell::Shoot: return 3;
        case Cell::Water: return 2;
        case Cell::NoBuild: return 1;
        case Cell::Walkable: return 0;
        default: return -1;
    }
}

Vec2 MapEditorCatalog::Rotate(Vec2 v, float degrees) {
    const float a = degrees * kRadiansPerDegree;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const MapEditorCatalog::Item* MapEditorCatalog::Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    if (!_byKey) {
        auto byKey = std::make_shared<std::unordered_map<std::string, size_t>>();
        for (size_t index = 0; index < items.size(); ++index) {
            // Positions are stored, not pointers, so a copied catalog that shares the table still
            // answers with its own items.
            if (!items[index].key.empty()) (*byKey)[items[index].key] = index;
        }
        _byKey = std::move(byKey);
    }
    const auto found = _byKey->find(std::string(key));
    // The bound matters when `items` has shrunk since the table was built. The pointer lasts until
    // `items` reallocates.
    return found != _byKey->end() && found->second < items.size() ? &items[found->second] : nullptr;
}

std::string MapEditorCatalog::MobIconOf(int32_t kind) const {
    const auto found =
        std::ranges::find_if(mobIcons, [&](const MobIcon& icon) { return icon.kind == kind && !icon.icon.empty(); });
    return found != mobIcons.end() ? found->icon : SeasonalNpcPortraits::FindKey(kind);
}

Vec2 MapEditorCatalog::WorldToGridF(Vec2 world) const {
    const float a = rotateZDegrees * kRadiansPerDegree;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float dx = world.x - gridOffset.x;
    // Doubled to undo the halved height, then turned back by the grid's angle. With unit cells, 45
    // degrees and no offset, world (0, 0.7071) gives dy 1.4142 and grid (1, 1).
    const float dy = 2 * (world.y - gridOffset.y);
    return {(dx * c + dy * s) / cellSizeX, (-dx * s + dy * c) / cellSizeY};
}

MapEditorCatalog::Corners MapEditorCatalog::GridCorners() const {
    const float a = rotateZDegrees * kRadiansPerDegree;
    return {.offset = gridOffset, .cellSize = {cellSizeX, cellSizeY}, .cos = std::cos(a), .sin = std::sin(a)};
}

Vec2i MapEditorCatalog::WorldToCell(Vec2 world) const {
    const Vec2 grid = WorldToGridF(world);
    return {CellOf(grid.x), CellOf(grid.y)};
}

Quat MapEditorCatalog::GroundRotation() const {
    constexpr float kTilt = 60;  // cos 60° halves the height, as the grid's projection does.
    const Quat tilt = glm::angleAxis(kTilt * kRadiansPerDegree, Vec3(1, 0, 0));
    const Quat turn = glm::angleAxis(rotateZDegrees * kRadiansPerDegree, Vec3(0, 0, 1));
    // The right-hand factor acts first: the picture turns in its own plane, then tilts.
    return tilt * turn;
}

Vec2i MapEditorCatalog::WorldToAnchor(Vec2 world) const {
    const Vec2 grid = WorldToGridF(world);
    // Half a cell more before the floor rounds to the nearest corner: 2.4 gives 2, and 2.5 gives
    // 3.
    return {CellOf(grid.x + 0.5f), CellOf(grid.y + 0.5f)};
}

void MapEditorCatalog::CollectCells(const Item& item, Vec2 pivot, bool flip, std::vector<PlacedCell>& cells) const {
    if (item.cells.empty()) return;
    const Vec2i anchor = WorldToAnchor(pivot);
    for (int row = 0; row < item.h; ++row) {
        for (int column = 0; column < item.w; ++column) {
            const size_t index = static_cast<size_t>(row) * static_cast<size_t>(item.w) + static_cast<size_t>(column);
            // A cell list shorter than w times h leaves the rest of the footprint empty.
            if (index >= item.cells.size() || item.cells[index] == 0) continue;
            // For a 3 by 1 footprint with anchorX 1 and anchorY 0 at anchor (10, 5), the cells are
            // (9, 5) to (11, 5); flipped, they are (10, 4) to (10, 6).
            const Vec2i cell = flip ? Vec2i(anchor.x + row - item.anchorY, anchor.y + column - item.anchorX)
                                    : Vec2i(anchor.x + column - item.anchorX, anchor.y + row - item.anchorY);
            cells.push_back({cell, static_cast<Cell>(item.cells[index])});
        }
    }
}

}  // namespace cinder

// Walls drawn cell by cell with the wall brush and cut with the opening brush: the set of wall cells, the map's copy
// of it and the strips of 16 cells that draw them.

#include <algorithm>

#include "editor/core/workspace/iso_wall_geometry.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/renderers/mesh_renderer.h"

namespace cinder {

bool MapEditorController::IsWall(Vec2i cell) const {
    return _walls.contains({cell.x, cell.y});
}

void MapEditorController::EditWall(Vec2i cell, bool adding) {
    const CellKey key{cell.x, cell.y};
    const bool was = _walls.contains(key);
    if (adding == was) return;
    if (adding) {
        // Walls never cover what objects block, a ground sprite's cells or the spawn point; removing is always free.
        if (_occupied.contains(key) || _decalCells.contains(key)) return;
        if (_map.hasSpawn && _cat->WorldToCell({_map.spawnX, _map.spawnY}) == cell) return;
    }
    _wallStroke.try_emplace(key, was);
    if (adding)
        _walls.insert(key);
    else
        _walls.erase(key);
    MarkWall(cell);
}

void MapEditorController::MarkWall(Vec2i cell) {
    // A wall's side faces show only where the neighbour at -x or -y is no wall, so a change reaches those at +x and +y.
    for (const Vec2i& each : {cell, cell + Vec2i(1, 0), cell + Vec2i(0, 1)}) {
        const Vec2i strip = IsoWallGeometry::Strip(each);
        _wallDirty.insert({strip.x, strip.y});
    }
}

void MapEditorController::FlushWalls() {
    if (_wallDirty.empty()) return;
    const Vec2 origin = _cat->CornerToWorld(0, 0);
    const Vec2 u = _cat->CornerToWorld(1, 0) - origin;
    const Vec2 v = _cat->CornerToWorld(0, 1) - origin;
    for (const auto& [sx, sum] : _wallDirty) {
        const Vec2i strip{sx, sum};
        bool any = false;
        for (int index = 0; index < IsoWallGeometry::StripLength && !any; ++index)
            any = IsWall(IsoWallGeometry::CellOf(strip, index));
        auto existing = _wallMeshes.find({sx, sum});
        if (!any) {
            if (existing != _wallMeshes.end()) {
                if (existing->second) existing->second->Owner().Destroy();
                _wallMeshes.erase(existing);
            }
            continue;
        }
        if (existing == _wallMeshes.end() || !existing->second) {
            const float first = static_cast<float>(IsoWallGeometry::StripLength * sx);
            const Vec2 middle = _cat->CornerToWorld(first + 0.5f, static_cast<float>(sum) - first + 0.5f);
            Object& holder = Object::Create("Стена", &Owner());
            holder.SetPosition(Vec3(0, 0, MapEditorTables::ZPerY * middle.y));
            auto& renderer = holder.Add<MeshRenderer>();
            renderer.CreateMesh("Стена");
            renderer.SetSortingLayer(MapEditorTables::DepthLayer);
            existing = _wallMeshes.insert_or_assign({sx, sum}, Ref<MeshRenderer>(renderer)).first;
        }
        IsoWallGeometry::Fill(*existing->second->GetMesh(), strip, _walls, origin, u, v);
    }
    _wallDirty.clear();
}

void MapEditorController::SaveWalls() {
    _map.walls.clear();
    for (const auto& [x, y] : _walls) _map.walls.push_back(MapEditorMap::PackCell(x, y, 0));
    std::ranges::sort(_map.walls);
}

void MapEditorController::LoadWalls() {
    for (const auto& [strip, renderer] : _wallMeshes) _wallDirty.insert(strip);
    _walls.clear();
    _wallStroke.clear();
    for (const int32_t packed : _map.walls) {
        const auto [x, y, value] = MapEditorMap::UnpackCell(packed);
        if (!CellInMap({x, y}, _map.sizeX, _map.sizeY)) continue;
        if (_walls.insert({x, y}).second) MarkWall({x, y});
    }
    FlushWalls();
}

}  // namespace cinder

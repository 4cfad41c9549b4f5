// The map's size, base ground and shore, and the ground and border that every rebuild draws.

#include <cmath>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"

namespace cinder {

using KitTexts::Of;

// Opens the map's settings window and carries the answer into the map. ShowSettings hands the
// current values to `_ui`, whose callback enters ApplySettings. That clamps the size, finds the
// objects and the spawn that would fall outside, and applies at once or asks first. Applying
// pushes an undo step, removes what lies beyond the new border, writes `_map` and rebuilds.
// ApplyGround draws the ground, overlay and border from whatever `_map` holds, so `_map` has to be
// up to date before it runs.
void MapEditorController::ShowSettings() {
    // The grounds go by the catalog's names, in the player's language where the catalog has one.
    std::vector<KitTexts::Text> grounds;
    // The list keeps the catalog's order, because `_map.ground` is an index into `_cat->grounds`.
    for (const MapEditorCatalog::Ground& ground : _cat->grounds) {
        grounds.push_back([name = ground.name, translations = ground.nameTranslations] {
            return Localized::Pick(name, translations);
        });
    }
    std::vector<KitTexts::Text> shores;
    for (size_t shore = 0; shore < MapEditorMap::ShoreNames.size(); ++shore)
        shores.push_back(KitTexts::Of(ShoreKey(shore)));
    _ui->MapSettings(static_cast<int>(std::nearbyint(_map.sizeX)), static_cast<int>(std::nearbyint(_map.sizeY)),
                     MapEditorMap::kSmallestSide, MapEditorMap::kLargestSide, 10, std::move(grounds), _map.ground,
                     std::move(shores), _map.shore, [this](int sizeX, int sizeY, int ground, int shore) {
                         ApplySettings(sizeX, sizeY, ground, shore);
                     });
}

std::string MapEditorController::ShoreKey(size_t shore) {
    return fmt::format("mapeditor.shore{}", shore);
}

void MapEditorController::ApplySettings(int sizeX, int sizeY, int ground, int shore) {
    // Clamping comes before the comparison, so a size out of range that clamps back to the current
    // one counts as no change.
    sizeX = MapEditorMap::ClampSize(static_cast<float>(sizeX));
    sizeY = MapEditorMap::ClampSize(static_cast<float>(sizeY));
    const int oldX = static_cast<int>(std::nearbyint(_map.sizeX));
    const int oldY = static_cast<int>(std::nearbyint(_map.sizeY));
    const bool resized = sizeX != oldX || sizeY != oldY;
    // With nothing changed there is no undo step, no rebuild and no message.
    if (!resized && ground == _map.ground && shore == _map.shore) return;

    const float hx = static_cast<float>(sizeX) / 2;
    const float hy = static_cast<float>(sizeY) / 2;
    // The map is centred on the grid's origin: a side of 40 reaches from -20 to 20. The
    // comparisons are strict, so an object exactly on the border stays.
    const auto outside = [&](float x, float y) {
        const Vec2 grid = _cat->WorldToGridF({x, y});
        return grid.x < -hx || grid.x > hx || grid.y < -hy || grid.y > hy;
    };
    std::vector<std::shared_ptr<MapEditorMap::Obj>> lost;
    for (const auto& placed : _placed) {
        if (outside(placed->data->x, placed->data->y)) lost.push_back(placed->data);
    }
    const bool spawnLost = SpawnOutside(sizeX, sizeY);

    // Everything is captured by value, since this may run only when the question below is
    // answered, after the locals are gone.
    const auto apply = [this, lost, spawnLost, sizeX, sizeY, ground, shore, resized] {
        PushUndo();
        // Records are matched by pointer, so another object with the same key and place is not
        // touched.
        for (const auto& record : lost) std::erase(_objects, record);
        const std::vector<MapEditorMap::Decal> gone = DecalsOutside(sizeX, sizeY);
        std::erase_if(_map.decals,
                      [&](const MapEditorMap::Decal& decal) { return std::ranges::find(gone, decal) != gone.end(); });
        // Only the flag is cleared; the old coordinates stay behind it, so `hasSpawn` has to be
        // checked before they are read.
        if (spawnLost) _map.hasSpawn = false;
        // The new size has to be written before the walls are sifted, because `inMap` reads it
        // from `_map`.
        _map.sizeX = static_cast<float>(sizeX);
        _map.sizeY = static_cast<float>(sizeY);
        _map.ground = ground;
        _map.shore = shore;
        const auto inMap = [&](int32_t packed) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            return CellInMap({cell.x, cell.y}, _map.sizeX, _map.sizeY);
        };
        std::erase_if(_map.walls, [&](int32_t packed) { return !inMap(packed); });
        if (PrunePaint() > 0) SyncPaintToMap();
        RebuildAll();
        Object& camera = _cam->Owner();
        // The view may now be past a shrunken border, so it is pulled back inside while the camera
        // keeps its own z.
        camera.SetPosition(Vec3(ClampToMap(Vec2(camera.Position())), camera.Position().z));
        if (!lost.empty() || spawnLost) {
            Toast(
                [sizeX, sizeY, count = lost.size(), spawnLost] {
                    return L::T(spawnLost ? "mapeditor.resized_lost_spawn" : "mapeditor.resized_lost", sizeX, sizeY,
                                count);
                },
                4);
        } else {
            Toast(
                [resized, sizeX, sizeY] {
                    return resized ? L::T("mapeditor.resized", sizeX, sizeY) : L::T("mapeditor.settings_applied");
                },
                4);
        }
    };
    // Only objects and the spawn call for a question. Decals, walls and paint beyond the border go
    // without one.
    if (lost.empty() && !spawnLost) return apply();
    _ui->Ask(Of("mapeditor.beyond_border_title"),
             Of(spawnLost ? "mapeditor.beyond_border_spawn" : "mapeditor.beyond_border", sizeX, sizeY, lost.size()),
             {{Of("mapeditor.delete_and_apply"), apply}, {Of("mapeditor.cancel"), nullptr}});
}

// With three grounds in the catalog, 0 to 2 pass, while -1 and 3 fail.
bool MapEditorController::GroundIndexValid() const {
    return _map.ground >= 0 && static_cast<size_t>(_map.ground) < _cat->grounds.size();
}

void MapEditorController::SetBorder(int index, float gx, float gy) {
    _border->SetPoint(index, Vec3(_cat->CornerToWorld(gx, gy), -160));
}

void MapEditorController::ApplyGround() {
    if (_ground) {
        if (GroundIndexValid()) {
            const MapEditorCatalog::Ground& ground = _cat->grounds[static_cast<size_t>(_map.ground)];
            // A sprite that can't be found leaves the previous one in place; the tint is set
            // either way.
            if (const Asset<Sprite> sprite = Resources::Probe<Sprite>(ground.sprite)) _ground->SetSprite(sprite);
            _ground->SetColor(ground.tint);
        }
        Object& holder = _ground->Owner();
        holder.SetPosition(Vec3(_cat->CornerToWorld(0, 0), 50));
        holder.SetRotation(_cat->GroundRotation());
        ApplyGroundTiles({_map.sizeX * _cat->cellSizeX, _map.sizeY * _cat->cellSizeY});
    }
    RebuildOverlay();
    if (_border) {
        const float hx = _map.sizeX / 2;
        const float hy = _map.sizeY / 2;
        // Five points make four sides, the last repeating the first to close the line. A 40 by 30
        // map runs from (-20, -15) through (20, -15), (20, 15) and (-20, 15) back to the start.
        SetBorder(0, -hx, -hy);
        SetBorder(1, hx, -hy);
        SetBorder(2, hx, hy);
        SetBorder(3, -hx, hy);
        SetBorder(4, -hx, -hy);
    }
}

}  // namespace cinder

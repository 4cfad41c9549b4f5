// Ground paint: the terrains that brushes lay, strokes of the pointer with their undo step, and the map's copy of it.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ranges>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/core/workspace/work_slice.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// Pointer moves are filled in at a quarter of a cell, and no more than this many dabs an event.
constexpr int kMostDabs = 400;
/// The clock is read only every this many loaded cells.
constexpr int kCellsBetweenClockReads = 1024;
/// The pictures of the wall and opening brushes' tiles.
constexpr std::string_view kWallBrushIcon = "Редактор карт/Кисти/Стена";
constexpr std::string_view kOpeningBrushIcon = "Редактор карт/Кисти/Проём";

}  // namespace

const std::map<std::string, std::string, std::less<>>& MapEditorController::TerrainAliases() {
    static const std::map<std::string, std::string, std::less<>> aliases{{"Трава 2", "Песок пустыни"}};
    return aliases;
}

void MapEditorController::AddTerrain(std::string name, Cell cell, Asset<Sprite> sprite, int tiles, Color tint,
                                     Translations translations) {
    Terrain terrain;
    terrain.name = std::move(name);
    terrain.nameTranslations = std::move(translations);
    terrain.cell = cell;
    terrain.tint = tint;
    terrain.uv = sprite->Uv();
    if (tiles > 0) {
        terrain.tileX = terrain.tileY = tiles;
    } else {
        // Halves go to the even neighbour.
        const Vec2 size = sprite->Size();
        terrain.tileX = std::max(1, static_cast<int>(std::nearbyint(size.x / std::max(_cat->cellSizeX, 0.01f))));
        terrain.tileY = std::max(1, static_cast<int>(std::nearbyint(size.y / std::max(_cat->cellSizeY, 0.01f))));
    }
    terrain.mat = Material::Lit()->Copy();
    terrain.mat->SetName("Покрытие " + terrain.name);
    terrain.mat->SetMainTexture(sprite->GetTexture());
    terrain.icon = std::move(sprite);
    _terrains.push_back(std::move(terrain));
}

std::string MapEditorController::ShownTerrainName(const Terrain& terrain) {
    // The editor's own water and sand are not in the catalog, so their names are among the editor's texts.
    if (terrain.name == "Вода") return L::T("mapeditor.brush.water");
    if (terrain.name == "Песок") return L::T("mapeditor.paint.sand");
    return Localized::Pick(terrain.name, terrain.nameTranslations);
}

void MapEditorController::BuildTerrains() {
    _terrains.clear();
    Object& root = Object::Create("Покрытие", &Owner());
    root.SetPosition(Vec3(0, 0, 49));
    _terrainRoot = root;
    const Asset<Sprite> water = _cat->waterSprite.empty() ? nullptr : Resources::Probe<Sprite>(_cat->waterSprite);
    if (water)
        AddTerrain("Вода", Cell::Water, water, 0, colors::kWhite);
    else
        AddTerrain("Вода", Cell::Water, MakeWaterSprite(), 4, colors::kWhite);
    AddTerrain("Песок", Cell::Skip, MakeSandSprite(), 2, colors::kWhite);
    for (const MapEditorCatalog::Ground& ground : _cat->grounds) {
        if (const Asset<Sprite> sprite = Resources::Probe<Sprite>(ground.sprite))
            AddTerrain(ground.name, Cell::Skip, sprite, 0, ground.tint, ground.nameTranslations);
    }
    // Without a shore sprite no chunk lays stones.
    const Asset<Sprite> shore = _cat->shoreSprite.empty() ? nullptr : Resources::Probe<Sprite>(_cat->shoreSprite);
    if (!shore) return;
    const Rect uv = SpriteUvRect(*shore);
    const float low = std::clamp(_cat->shoreBand.x, 0.f, 1.f);
    const float high = std::clamp(_cat->shoreBand.y, 0.f, 1.f);
    _shoreUv = {uv.x, uv.y + uv.height * low, uv.width, uv.height * (high - low)};
    // The sprite is drawn at a tenth of its size.
    constexpr float kShoreScale = 0.1f;
    _shoreHalf = (_cat->shoreBand.y - _cat->shoreBand.x) * shore->Size().y * kShoreScale * 0.5f;
    _shoreTexLen = shore->Size().x * kShoreScale;
    _shoreMat = Material::Lit()->Copy();
    _shoreMat->SetName("Берег");
    _shoreMat->SetMainTexture(shore->GetTexture());
    _paintOwned.push_back(_shoreMat);
}

int MapEditorController::PaintAt(Vec2i cell) const {
    return _paint.At(cell);
}

bool MapEditorController::IsWater(Vec2i cell) const {
    return IsWaterTerrain(PaintAt(cell));
}

bool MapEditorController::IsWaterTerrain(int terrain) const {
    return terrain >= 0 && _terrains[static_cast<size_t>(terrain)].cell == Cell::Water;
}

void MapEditorController::TogglePaintMode() {
    EndStroke();
    _spawnMode = false;
    _paintMode = !_paintMode;
    Select(nullptr);
    if (!_paintMode) _paintTiles.clear();
    RebuildTabs();
    RebuildItems();
    if (_ui->Palette) _ui->Palette->SetActive(true);
    RefreshTopBar();
}

void MapEditorController::SetPaintSize(int size) {
    _paintSize = size;
    _lastDabCell.reset();
    RebuildTabs();
}

void MapEditorController::RebuildPaintTabs() {
    Object& tabs = *_ui->TabsContent;
    for (const int size : PaintSizes) {
        Object& tab = UiPrefabLibrary::Create("MapTab", &tabs);
        tab.SetName(fmt::format("Кисть {}", size));
        auto& view = tab.Require<JournalWindowControls>();
        view.Part<Label>("Label").SetText(L::T("mapeditor.paint.size", size));
        MapEditorUI::SetTab(&tab.Require<Button>(), size == _paintSize);
        tab.Require<Button>().OnClick.Subscribe(view, [this, size] { SetPaintSize(size); });
        tab.SetActive(true);
    }
}

void MapEditorController::RebuildPaintItems() {
    Object& items = *_ui->ItemsContent;
    _paintTiles.clear();
    // A tile is found by its Russian name whatever the language of its label.
    const auto addTile = [&](const Asset<Sprite>& icon, const std::string& name, const std::string& label,
                             bool hasCells, int brush) {
        Button& tile = _ui->MakeTile(items, icon, label, hasCells, [this, brush] { SelectPaintBrush(brush); });
        tile.Owner().SetName(name);
        _paintTiles.emplace_back(tile, brush);
    };
    addTile(Resources::Probe<Sprite>(kWallBrushIcon), "Стена", L::T("mapeditor.brush.wall"), true, WallBrush);
    addTile(Resources::Probe<Sprite>(kOpeningBrushIcon), "Проём", L::T("mapeditor.paint.opening"), true, OpeningBrush);
    for (size_t index = 0; index < _terrains.size(); ++index) {
        const Terrain& terrain = _terrains[index];
        addTile(terrain.icon, terrain.name, ShownTerrainName(terrain), terrain.cell != Cell::Skip,
                static_cast<int>(index));
    }
    addTile(nullptr, "Ластик", L::T("mapeditor.brush.eraser"), true, EraserBrush);
    SelectPaintBrush(_paintBrush);
}

void MapEditorController::SelectPaintBrush(int brush) {
    _paintBrush = brush < static_cast<int>(_terrains.size()) ? brush : EraserBrush;
    _lastDabCell.reset();
    for (const auto& [tile, value] : _paintTiles) {
        if (tile) MapEditorUI::SetOn(tile.Get(), value == _paintBrush);
    }
}

void MapEditorController::PaintPointer(Vec2 point, bool down, bool up, int pointerId) {
    if (down) {
        if (MapEditorUI::PointerOverUI(pointerId)) return;
        _strokeOld.Clear();
        _painting = true;
        _lastWallDab.reset();
        _lastDabCell.reset();
        _lastPaintWorld = ScreenToWorld(point);
        PaintDab(_lastPaintWorld);
    } else if (_painting) {
        const Vec2 world = ScreenToWorld(point);
        const float step = std::max(std::min(_cat->cellSizeX, _cat->cellSizeY) * 0.25f, 0.05f);
        int dabs = static_cast<int>(std::ceil(glm::length(world - _lastPaintWorld) / step));
        if (dabs > 0) {
            dabs = std::min(dabs, kMostDabs);
            for (int i = 1; i <= dabs; ++i) {
                const float along = std::clamp(static_cast<float>(i) / static_cast<float>(dabs), 0.f, 1.f);
                PaintDab(_lastPaintWorld + (world - _lastPaintWorld) * along);
            }
        }
        _lastPaintWorld = world;
    }
    FlushWalls();
    FlushChunks();
    if (up) EndStroke();
}

void MapEditorController::PaintDab(Vec2 world) {
    const Vec2i cell = _cat->WorldToCell(world);
    // Dabs come every quarter of a cell, so most of them repeat the last one's footprint.
    if (_lastDabCell == cell) return;
    const std::optional<Vec2i> last = std::exchange(_lastDabCell, cell);
    if (_paintBrush == WallBrush) {
        // A diagonal step also walls the joint cell, so that the wall stays joined by its edges.
        if (_lastWallDab && std::abs(cell.x - _lastWallDab->x) == 1 && std::abs(cell.y - _lastWallDab->y) == 1) {
            const Vec2i right = cell.x > _lastWallDab->x ? cell : *_lastWallDab;
            SetPaint({std::min(cell.x, _lastWallDab->x), right.y}, WallBrush);
        }
        _lastWallDab = cell;
    }
    const int side = _paintSize;
    if (side < 1) return;
    const int half = (side - 1) / 2;
    // A terrain or the eraser leaves each cell of the last dab's square as the brush makes it, so a dab paints only
    // the cells that its square does not share with that one.
    const bool overlaps = last && _paintBrush != WallBrush && _paintBrush != OpeningBrush;
    const auto lastCovers = [&](Vec2i each) {
        return each.x >= last->x - half && each.x < last->x - half + side && each.y >= last->y - half &&
               each.y < last->y - half + side;
    };
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const Vec2i each(cell.x + column - half, cell.y + row - half);
            if (overlaps && lastCovers(each)) continue;
            SetPaint(each, _paintBrush);
        }
    }
}

void MapEditorController::SetPaint(Vec2i cell, int brush) {
    if (!CellInMap(cell, _map.sizeX, _map.sizeY)) return;
    if (brush == WallBrush || brush == OpeningBrush) return EditWall(cell, brush == WallBrush);
    const int old = _paint.At(cell);
    if (brush == old) return;
    // Paint laid outside a stroke reaches the map only when all of it is written again.
    if (!_painting) _paintDocTerrains.reset();
    _strokeOld.Keep(cell, old);
    _paint.Set(cell, brush);
    // Beaches and stones follow the water alone.
    if (IsWaterTerrain(old) != IsWaterTerrain(brush))
        MarkDirty(cell);
    else
        MarkCoverDirty(cell);
}

Vec2i MapEditorController::ChunkOf(Vec2i cell) {
    return {static_cast<int>(std::floor(static_cast<float>(cell.x) * 0.03125f)),
            static_cast<int>(std::floor(static_cast<float>(cell.y) * 0.03125f))};
}

void MapEditorController::MarkDirty(Vec2i cell) {
    // A chunk's beach and shore reach one cell beyond its edge.
    const Vec2i low = ChunkOf(cell - Vec2i(1, 1));
    const Vec2i high = ChunkOf(cell + Vec2i(1, 1));
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) _dirtyChunks.insert({x, y});
    }
}

void MapEditorController::MarkCoverDirty(Vec2i cell) {
    const Vec2i chunk = ChunkOf(cell);
    if (_lastDirtyCover == chunk) return;
    _lastDirtyCover = chunk;
    _dirtyCovers.insert({chunk.x, chunk.y});
}

void MapEditorController::EndStroke() {
    if (!_painting) return;
    _painting = false;
    if (_strokeOld.Empty() && _wallStroke.empty()) return;
    // The step keeps the lists that the stroke replaces: the map still holds them as they were before it.
    HistoryStep step;
    if (!_strokeOld.Empty()) {
        step.paint.emplace(_map.terrains, std::move(_map.paint));
        if (!MergeStrokeIntoMap(step.paint->first, step.paint->second)) SyncPaintToMap();
    }
    if (!_wallStroke.empty()) {
        step.walls = std::move(_map.walls);
        SaveWalls();
    }
    PushStep(std::move(step));
    std::vector<Vec2i> changed;
    changed.reserve(_strokeOld.Size() + _wallStroke.size());
    _strokeOld.ForEachInRows([&](Vec2i cell, int) { changed.push_back(cell); });
    for (const auto& [cell, was] : _wallStroke) changed.emplace_back(cell.first, cell.second);
    _strokeOld.Clear();
    _wallStroke.clear();
    RebuildCellsAt(changed);
    RefreshTopBar();
}

void MapEditorController::CancelStroke() {
    if (!_painting) return;
    _painting = false;
    for (const auto& [cell, wasWall] : _wallStroke) {
        if (wasWall)
            _walls.insert(cell);
        else
            _walls.erase(cell);
        MarkWall({cell.first, cell.second});
    }
    _wallStroke.clear();
    FlushWalls();
    _strokeOld.ForEachInRows([&](Vec2i cell, int old) {
        _paint.Set(cell, old);
        MarkDirty(cell);
    });
    _strokeOld.Clear();
    FlushChunks();
}

void MapEditorController::SyncPaintToMap() {
    _map.terrains.clear();
    _map.paint.clear();
    _map.paint.reserve(_paint.Size());
    std::map<int, int> documentIndex;
    std::vector<DocTerrain>& docTerrains = _paintDocTerrains.emplace();
    _paint.ForEachInRows([&](Vec2i cell, int terrain) {
        const auto [at, added] = documentIndex.try_emplace(terrain, static_cast<int>(_map.terrains.size()));
        if (added) {
            _map.terrains.push_back(_terrains[static_cast<size_t>(terrain)].name);
            docTerrains.push_back({.terrain = terrain, .firstY = cell.y, .firstX = cell.x});
        }
        _map.paint.push_back(MapEditorMap::PackCell(cell.x, cell.y, at->second));
    });
}

bool MapEditorController::MergeStrokeIntoMap(const std::vector<std::string>& terrains,
                                             const std::vector<int32_t>& paint) {
    if (!_paintDocTerrains || _paintDocTerrains->size() != terrains.size()) return false;
    std::vector<DocTerrain> docTerrains = *_paintDocTerrains;
    std::vector<std::string> names = terrains;
    std::vector<int> docIndex(_terrains.size(), -1);
    for (size_t index = 0; index < docTerrains.size(); ++index)
        docIndex[static_cast<size_t>(docTerrains[index].terrain)] = static_cast<int>(index);
    struct Change {
        int y, x, terrain;
    };
    std::vector<Change> changes;
    changes.reserve(_strokeOld.Size());
    _strokeOld.ForEachInRows([&](Vec2i cell, int) { changes.push_back({cell.y, cell.x, PaintAt(cell)}); });
    // Of each terrain that the map names, the first cell that the stroke painted with it, and whether the stroke
    // changed its first cell before the stroke.
    const size_t known = docTerrains.size();
    std::vector<std::optional<std::pair<int, int>>> firstPainted(known);
    std::vector<bool> firstChanged(known, false);
    // The map's paint runs by rows, each by rising x, and so do the stroke's cells: each goes in where it belongs,
    // and the runs between them are copied as they are.
    const auto before = [](int32_t packed, const std::pair<int, int>& at) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        return std::pair(cell.y, cell.x) < at;
    };
    std::vector<int32_t> merged;
    merged.reserve(paint.size() + changes.size());
    auto from = paint.begin();
    for (const Change& change : changes) {
        const std::pair<int, int> at{change.y, change.x};
        const auto next = std::lower_bound(from, paint.end(), at, before);
        merged.insert(merged.end(), from, next);
        from = next;
        if (from != paint.end()) {
            const auto cell = MapEditorMap::UnpackCell(*from);
            if (cell.x == change.x && cell.y == change.y) {
                const auto old = static_cast<size_t>(cell.t);
                if (std::pair(docTerrains[old].firstY, docTerrains[old].firstX) == at) firstChanged[old] = true;
                ++from;
            }
        }
        if (change.terrain == EraserBrush) continue;
        int& index = docIndex[static_cast<size_t>(change.terrain)];
        if (index < 0) {
            index = static_cast<int>(names.size());
            names.push_back(_terrains[static_cast<size_t>(change.terrain)].name);
            docTerrains.push_back({.terrain = change.terrain, .firstY = change.y, .firstX = change.x});
        } else if (static_cast<size_t>(index) < known && !firstPainted[static_cast<size_t>(index)]) {
            firstPainted[static_cast<size_t>(index)] = at;
        }
        merged.push_back(MapEditorMap::PackCell(change.x, change.y, index));
    }
    merged.insert(merged.end(), from, paint.end());
    // The terrains are named in the order of their first cells: a stroke can change that, or leave one unused. A
    // terrain's first cell stays where it was unless the stroke painted one before it or painted over it; then
    // the next is sought from there on.
    std::vector<int> inUse;
    for (size_t index = 0; index < docTerrains.size(); ++index) {
        DocTerrain& terrain = docTerrains[index];
        if (_paint.CellsOf(terrain.terrain) == 0) continue;
        inUse.push_back(static_cast<int>(index));
        if (index >= known) continue;
        const std::pair<int, int> first{terrain.firstY, terrain.firstX};
        std::pair<int, int> found = first;
        if (firstPainted[index] && *firstPainted[index] < first) {
            found = *firstPainted[index];
        } else if (firstChanged[index]) {
            auto at = std::lower_bound(merged.begin(), merged.end(), first, before);
            while (at != merged.end() && MapEditorMap::UnpackCell(*at).t != static_cast<int>(index)) ++at;
            // Its cells all lie after its first one, so this is not met while the two are in step.
            if (at == merged.end()) return false;
            const auto cell = MapEditorMap::UnpackCell(*at);
            found = {cell.y, cell.x};
        }
        terrain.firstY = found.first;
        terrain.firstX = found.second;
    }
    std::ranges::sort(inUse, {}, [&](int index) {
        const DocTerrain& terrain = docTerrains[static_cast<size_t>(index)];
        return std::pair(terrain.firstY, terrain.firstX);
    });
    bool inOrder = true;
    for (size_t place = 0; place < inUse.size(); ++place) inOrder = inOrder && inUse[place] == static_cast<int>(place);
    if (inOrder) {
        // Those out of use come last, so no cell changes its number.
        names.resize(inUse.size());
        docTerrains.resize(inUse.size());
    } else {
        std::vector<int> renamed(names.size(), -1);
        std::vector<std::string> reordered;
        std::vector<DocTerrain> reorderedTerrains;
        for (const int index : inUse) {
            renamed[static_cast<size_t>(index)] = static_cast<int>(reordered.size());
            reordered.push_back(std::move(names[static_cast<size_t>(index)]));
            reorderedTerrains.push_back(docTerrains[static_cast<size_t>(index)]);
        }
        for (int32_t& packed : merged) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            packed = MapEditorMap::PackCell(cell.x, cell.y, renamed[static_cast<size_t>(cell.t)]);
        }
        names = std::move(reordered);
        docTerrains = std::move(reorderedTerrains);
    }
    _map.terrains = std::move(names);
    _map.paint = std::move(merged);
    _paintDocTerrains = std::move(docTerrains);
    return true;
}

void MapEditorController::NotePaintInSync(const std::vector<std::string>& terrains, const std::vector<int32_t>& paint,
                                          const std::map<std::string, int, std::less<>>& names) {
    _paintDocTerrains.reset();
    std::vector<DocTerrain> docTerrains;
    docTerrains.reserve(terrains.size());
    for (const std::string& name : terrains) {
        const auto found = names.find(name);
        // An older name, or one that two terrains share, is written otherwise.
        if (found == names.end() || _terrains[static_cast<size_t>(found->second)].name != name) return;
        if (std::ranges::find(docTerrains, found->second, &DocTerrain::terrain) != docTerrains.end()) return;
        docTerrains.push_back({.terrain = found->second, .firstY = 0, .firstX = 0});
    }
    int firsts = 0;
    std::optional<std::pair<int, int>> last;
    for (const int32_t packed : paint) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        if (cell.t < 0 || cell.t > firsts || static_cast<size_t>(cell.t) >= terrains.size()) return;
        if (cell.t == firsts) {
            docTerrains[static_cast<size_t>(firsts)].firstY = cell.y;
            docTerrains[static_cast<size_t>(firsts)].firstX = cell.x;
            ++firsts;
        }
        const std::pair<int, int> at{cell.y, cell.x};
        if (last && !(*last < at)) return;
        last = at;
    }
    if (firsts != static_cast<int>(terrains.size())) return;
    _paintDocTerrains = std::move(docTerrains);
}

int MapEditorController::PrunePaint() {
    std::vector<Vec2i> outside;
    _paint.ForEachInRows([&](Vec2i cell, int) {
        if (!CellInMap(cell, _map.sizeX, _map.sizeY)) outside.push_back(cell);
    });
    if (!outside.empty()) _paintDocTerrains.reset();
    for (const Vec2i& cell : outside) {
        _paint.Set(cell, EraserBrush);
        MarkDirty(cell);
    }
    return static_cast<int>(outside.size());
}

std::map<std::string, int, std::less<>> MapEditorController::TerrainIndexByName() const {
    std::map<std::string, int, std::less<>> names;
    for (size_t index = 0; index < _terrains.size(); ++index) names[_terrains[index].name] = static_cast<int>(index);
    for (const auto& [old, current] : TerrainAliases()) {
        const auto found = names.find(current);
        if (!names.contains(old) && found != names.end()) names[old] = found->second;
    }
    return names;
}

void MapEditorController::BeginPaintLoad() {
    _painting = false;
    _strokeOld.Clear();
    _dirtyCovers.clear();
    _lastDirtyCover.reset();
    _paintDocTerrains.reset();
    // Old chunks are rebuilt or removed even where the new map has no paint.
    for (const auto& [key, chunk] : _chunks) _dirtyChunks.insert(key);
    _paint.Clear();
}

bool MapEditorController::LoadPaintCell(int32_t packed, const std::map<std::string, int, std::less<>>& names) {
    const auto [x, y, index] = MapEditorMap::UnpackCell(packed);
    if (index < 0 || static_cast<size_t>(index) >= _map.terrains.size()) return false;
    const auto found = names.find(_map.terrains[static_cast<size_t>(index)]);
    if (found == names.end()) return false;
    _paint.Set({x, y}, found->second);
    MarkDirty({x, y});
    return true;
}

void MapEditorController::LoadPaintFromMap() {
    BeginPaintLoad();
    const auto names = TerrainIndexByName();
    for (const int32_t packed : _map.paint) LoadPaintCell(packed, names);
    NotePaintInSync(_map.terrains, _map.paint, names);
    FlushChunks();
}

Routine MapEditorController::LoadPaintFromMapSteps() {
    WorkSlice slice{std::chrono::duration<double>(MapEditorTables::RebuildSlice)};
    BeginPaintLoad();
    const auto names = TerrainIndexByName();
    // A copy: the map may be replaced while this waits, and is then loaded by its own call.
    const std::vector<int32_t> paint = _map.paint;
    const std::vector<std::string> terrains = _map.terrains;
    int loaded = 0;
    for (const int32_t packed : paint) {
        if (!LoadPaintCell(packed, names)) continue;
        ++loaded;
        if (loaded % kCellsBetweenClockReads == 0 && slice.Spent()) {
            co_await NextFrame();
            slice.Restart();
        }
    }
    if (_map.paint == paint && _map.terrains == terrains) NotePaintInSync(terrains, paint, names);
    const std::vector<CellKey> dirty(_dirtyChunks.begin(), _dirtyChunks.end());
    _dirtyChunks.clear();
    // A chunk's beach is the costliest part of it, up to twice a share: it is drawn a row of cells at a time, in a
    // buffer of this routine's own, as the workspace may build other chunks meanwhile.
    std::vector<Color32> sand;
    for (const auto& [x, y] : dirty) {
        const Vec2i key{x, y};
        if (!BeginChunk(key)) continue;
        Texture::RowRange drawn = ClearSand(sand);
        for (int row = 0; row < ChunkSize; ++row) {
            DrawSandRow(key, row, sand, drawn);
            if (slice.Spent()) {
                co_await NextFrame();
                slice.Restart();
                // The water is read into the workspace's scratch, which others may have used meanwhile.
                ReadChunkWater(key);
            }
        }
        const auto chunk = _chunks.find({x, y});
        if (chunk == _chunks.end()) continue;
        FinishSand(key, chunk->second, drawn, sand);
        EndChunk(key, chunk->second);
        if (slice.Spent()) {
            co_await NextFrame();
            slice.Restart();
        }
    }
}

void MapEditorController::CleanupPaint() {
    for (auto& [strip, renderer] : _wallMeshes) {
        if (renderer) renderer->Owner().Destroy();
    }
    _wallMeshes.clear();
    for (auto& [key, chunk] : _chunks) {
        if (chunk.terrain) chunk.terrain->Owner().Destroy();
    }
    _chunks.clear();
    _paintOwned.clear();
}

}  // namespace cinder

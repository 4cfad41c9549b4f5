// The selection, its box and actions, and the undo history of whole maps.

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/core/workspace/work_slice.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/routines/waits.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// Appends a step, and forgets the oldest beyond the limit.
void KeepStep(std::vector<MapEditorController::HistoryStep>& history, MapEditorController::HistoryStep step) {
    history.push_back(std::move(step));
    if (history.size() > MaxUndo) history.erase(history.begin());
}

}  // namespace

void MapEditorController::Select(Placed* placed) {
    _selected = placed;
    if (_ui && _ui->SelectionPanel) {
        _ui->SelectionPanel->SetActive(placed != nullptr);
        if (placed) ShowSelectionTitle(*placed->item);
        RefreshNpcSelection();
    }
    UpdateSelectionBox();
    RebuildCells();
}

void MapEditorController::RefreshNpcSelection() {
    if (!_ui->LookButton) return;
    const bool npc = _selected && _selected->rig;
    const bool custom = _selected && CustomItem::IsKey(_selected->data->k);
    const bool spawner = _selected && MapEditorMap::IsSpawnerKey(_selected->data->k);
    const CustomItem* drawn = custom ? _map.FindCustom(_selected->data->k) : nullptr;
    const bool cellEdit = drawn && !drawn->IsItem();
    // The panel fits its shown rows: each extra button adds its own.
    const auto show = [](const Ref<Button>& button, bool shown) {
        if (button) button->Owner().SetActive(shown);
    };
    show(_ui->LookButton, npc);
    show(_ui->DialogButton, npc);
    show(_ui->ItemEditButton, custom);
    show(_ui->SpawnerButton, spawner);
    show(_ui->CellEditButton, cellEdit);
    if (npc) RefreshNpcTitle(_selected);
}

std::string MapEditorController::CopyKey(std::string_view key) {
    if (MapEditorMap::IsSpawnerKey(key)) return _map.AddSpawner(_map.FindSpawner(key));
    if (MapEditorMap::IsNpcKey(key)) return _map.CopyNpc(_map.FindNpc(key));
    return std::string(key);
}

void MapEditorController::UpdateSelectionBox() {
    if (!_selectionBox) return;
    _selectionBox->SetEnabled(_selected != nullptr);
    if (!_selected) return;
    const Rect rect = _selected->WorldRect();
    const Vec2 low = rect.Min();
    const Vec2 high = rect.Max();
    constexpr float z = -170;
    _selectionBox->SetPoints(std::vector<Vec3>{Vec3(low.x, low.y, z), Vec3(high.x, low.y, z), Vec3(high.x, high.y, z),
                                               Vec3(low.x, high.y, z), Vec3(low.x, low.y, z)});
}

void MapEditorController::SetBlockedHint(bool blocked) {
    if (blocked == _blockedHint || !_selectionBox) return;
    _blockedHint = blocked;
    _selectionBox->SetColor(blocked ? BlockedColor : SelectionColor);
    if (blocked) Toast([] { return L::T("mapeditor.cells_taken"); }, 2.5f);
}

void MapEditorController::PickAll(Vec2 point, std::vector<Placed*>& dst) const {
    dst.clear();
    for (const auto& placed : _placed) {
        const Rect rect = placed->WorldRect();
        if (rect.Min().x <= point.x && point.x < rect.Max().x && rect.Min().y <= point.y && point.y < rect.Max().y)
            dst.push_back(placed.get());
    }
    std::ranges::stable_sort(dst, {}, [](const Placed* placed) { return placed->data->y; });
}

void MapEditorController::TapSelect() {
    if (_pressCandidates.empty()) return Select(nullptr);
    size_t index = 0;
    if (_selected) {
        const auto at = std::ranges::find(_pressCandidates, _selected);
        index = at == _pressCandidates.end() ? 0 : static_cast<size_t>(at - _pressCandidates.begin()) + 1;
    }
    Select(_pressCandidates[index % _pressCandidates.size()]);
    if (_pressCandidates.size() >= 2)
        Toast([count = _pressCandidates.size()] { return L::T(KitTexts::ForPointer("mapeditor.objects_here"), count); },
              2.5f);
}

void MapEditorController::FlipSelected() {
    if (!_selected) return;
    Placed& placed = *_selected;
    const Vec2 position(placed.data->x, placed.data->y);
    if (!Fits(&placed, *placed.item, position, !placed.data->f)) {
        Toast([] { return L::T("mapeditor.cannot_flip"); }, 2.5f);
        return;
    }
    PushUndo();
    Occupy(placed, -1);
    placed.data->f = !placed.data->f;
    Occupy(placed, +1);
    ApplyTransform(placed);
    UpdateSelectionBox();
    RebuildCells();
    RefreshTopBar();
}

void MapEditorController::DuplicateSelected() {
    if (!_selected) return;
    const Placed& source = *_selected;
    // Departs from copying every key alike: a spawner past the map's limit would be saved, then dropped unseen when
    // the map is opened again, so the copy is refused as a new spawner from the palette is.
    if (MapEditorMap::IsSpawnerKey(source.data->k)) {
        SyncObjects();
        if (_map.CountSpawnerObjects() >= static_cast<int>(MapEditorMap::kMostSpawnerObjects)) {
            Toast([] { return L::T("mapeditor.spawner.too_many", MapEditorMap::kMostSpawnerObjects); }, 2.5f);
            return;
        }
    }
    const float offset = std::max(source.boundsSize.x * 0.6f, 1.5f);
    const Vec2 start = ClampToMap(SnapPoint({source.data->x + offset, source.data->y}));
    Vec2 place;
    if (!FindFree(nullptr, *source.item, start, source.data->f, place)) {
        Toast([] { return L::T("mapeditor.no_place_for_copy"); }, 2.5f);
        return;
    }
    PushUndo();
    const std::string key = CopyKey(source.data->k);
    const bool flip = source.data->f;
    const Item* item = ItemForKey(key);
    if (!item) item = source.item;
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{key, place.x, place.y, flip});
    _objects.push_back(record);
    Select(&Spawn(record, *item));
    RefreshTopBar();
}

void MapEditorController::DeleteSelected() {
    if (!_selected) return;
    PushUndo();
    Placed* placed = _selected;
    Select(nullptr);
    if (_pressHit == placed) _pressHit = nullptr;
    std::erase(_pressCandidates, placed);
    _fades.ForgetFade(*placed);
    Occupy(*placed, -1);
    std::erase(_objects, placed->data);
    if (placed->go) placed->go->Destroy();
    std::erase_if(_placed, [placed](const auto& each) { return each.get() == placed; });
    RebuildCells();
    RefreshTopBar();
}

void MapEditorController::PushUndo() {
    PushStep({.snapshot = MapJson()});
}

void MapEditorController::PushStep(HistoryStep step) {
    ClearDiffOverlay();  // The marks show the map as it was compared: any change takes them off.
    KeepStep(_undo, std::move(step));
    _redo.clear();
}

void MapEditorController::StepHistory(std::vector<HistoryStep>& from, std::vector<HistoryStep>& to) {
    if (from.empty()) return;
    HistoryStep step = std::move(from.back());
    from.pop_back();
    if (step.IsStroke()) {
        // Every change pushes a step of its own, so the map differs from the one before the stroke in these lists
        // alone: swapped, they give it back, and the step holds the map after the stroke for the way back.
        if (step.paint) {
            std::swap(_map.terrains, step.paint->first);
            std::swap(_map.paint, step.paint->second);
        }
        if (step.walls) std::swap(_map.walls, *step.walls);
        KeepStep(to, std::move(step));
        SyncObjects();
        MapEditorMap map = std::move(_map);
        AdoptMap(std::move(map));
        RebuildAll();
        return;
    }
    KeepStep(to, {.snapshot = MapJson()});
    auto restored = MapEditorMap::FromJson(step.snapshot);
    if (!restored) return;
    restored->name = _map.name;
    AdoptMap(std::move(*restored));
    RebuildAll();
}

void MapEditorController::Undo() {
    StepHistory(_undo, _redo);
}

void MapEditorController::Redo() {
    StepHistory(_redo, _undo);
}

void MapEditorController::ClearScene() {
    ExitCellEdit(std::nullopt);
    Select(nullptr);
    ClearDiffOverlay();
    _pressHit = nullptr;
    _pressCandidates.clear();
    if (_gesture == Gesture::MoveObject) _gesture = Gesture::Ignored;
    for (const auto& placed : _placed) {
        if (placed->go) placed->go->Destroy();
    }
    _placed.clear();
    _occupied.clear();
    _fades.ForgetFadeCache();
}

void MapEditorController::SpawnRecord(const std::shared_ptr<MapEditorMap::Obj>& record, int& missing) {
    // A record this version does not know stays in the map and is saved back as it was.
    if (const Item* item = ItemForKey(record->k))
        Spawn(record, *item);
    else
        ++missing;
}

void MapEditorController::FinishRebuild(int missing) {
    ApplyGroundAndSay(missing);
    RebuildCells();
    RefreshTopBar();
}

void MapEditorController::ApplyGroundAndSay(int missing) {
    if (missing > 0) Toast([missing] { return L::T("mapeditor.objects_missing", missing); }, 4);
    ApplyGround();
}

void MapEditorController::RebuildAll() {
    ClearScene();
    int missing = 0;
    for (const auto& record : _objects) SpawnRecord(record, missing);
    LoadPaintFromMap();
    LoadWalls();
    RebuildDecals();
    FinishRebuild(missing);
}

Routine MapEditorController::RebuildAllSteps() {
    WorkSlice slice{std::chrono::duration<double>(RebuildSlice)};
    ClearScene();
    int missing = 0;
    // The records as they are now: a map replaced meanwhile is rebuilt by its own call.
    const std::vector<std::shared_ptr<MapEditorMap::Obj>> records = _objects;
    for (const auto& record : records) {
        SpawnRecord(record, missing);
        if (slice.Spent()) {
            co_await NextFrame();
            slice.Restart();
        }
    }
    co_await LoadPaintFromMapSteps();
    LoadWalls();
    RebuildDecals();
    ApplyGroundAndSay(missing);
    // The overlay of the cells is the longest part left, about two shares: it begins a frame and takes two.
    co_await NextFrame();
    co_await RebuildCellsSteps();
    RefreshTopBar();
}

}  // namespace cinder

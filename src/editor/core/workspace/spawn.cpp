// The player's spawn point, and the spawners that bring mobs to life when the map is played.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

/// A spawner's frame: a diamond 2.4 wide and 1.2 high.
constexpr std::array<Vec3, 4> kSpawnerFrame{Vec3(0, -0.6f, 0), Vec3(1.2f, 0, 0), Vec3(0, 0.6f, 0), Vec3(-1.2f, 0, 0)};
constexpr Color kSpawnerColor{1, 0.3f, 0.3f, 0.95f};
constexpr Color kSpawnerMobTint{1, 0.75f, 0.75f, 0.85f};
/// The largest side of the mob's picture in the frame, in world units.
constexpr float kSpawnerMobSize = 1.4f;
constexpr size_t kMostSpawnerItems = 100;

// The tolerance grows with the values: near 100 it is about 0.0001. Beside an exact zero only
// another zero matches.
bool Near(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

}  // namespace

// Builds the ring and the flag once, hidden; UpdateSpawnMarker later gives them their points and
// colour and decides whether they show.
void MapEditorController::BuildSpawnMarker() {
    Object& marker = Object::Create("Точка спавна", &Owner());
    _spawnMarker = marker;
    _spawnRing = MakeLine("Точка спавна: круг", SpawnColor, 0.14f, SpawnRingPoints);
    _spawnRing->EditStyle().loop = true;
    _spawnRing->Owner().SetParent(&marker);
    _spawnFlag = MakeLine("Точка спавна: флажок", SpawnColor, 0.12f, 4);
    _spawnFlag->Owner().SetParent(&marker);
    marker.SetActive(false);
}

// Gives the palette item for a spawner, whose template is a frame with its first mob inside. Items
// are cached by spawner id and first mob: id 3 with mob 7 ends in "3|7". A new first mob therefore
// gets a new picture, while changes further down the list reuse the old one. `_spawnerItems` owns
// the item, so the returned pointer lasts only as long as its cache entry.
const MapEditorController::Item* MapEditorController::SpawnerItem(const MapEditorMap::Spawner* spawner) {
    if (!spawner) return nullptr;
    // A spawner with no kinds is pictured as kind 1, which keeps `front()` off an empty list.
    const int kind = spawner->kinds.empty() ? 1 : spawner->kinds.front();
    const std::string cacheKey = fmt::format("{}{}|{}", MapEditorMap::kSpawnerPrefix, spawner->id, kind);
    if (const auto found = _spawnerItems.find(cacheKey); found != _spawnerItems.end()) {
        // A cached item counts only while its template object is still alive; otherwise both are
        // built again under the same key.
        if (const auto made = _templates.find(found->second.get()); made != _templates.end() && made->second)
            return found->second.get();
    }
    if (!_spawnerTemplates) {
        Object& holder = Object::Create("Шаблоны спавнеров", &Owner());
        // The holder is inactive, so the templates beneath it don't appear on the map themselves.
        holder.SetActive(false);
        _spawnerTemplates = holder;
    }
    Object& made = Object::Create("Спавнер", _spawnerTemplates.Get());
    auto& frame = Object::Create("Рамка", &made).Add<LineRenderer>();
    frame.SetUsesWorldSpace(false);
    frame.SetPoints(kSpawnerFrame);
    frame.EditStyle().loop = true;
    frame.SetWidth(0.1f);
    frame.SetColor(kSpawnerColor);
    frame.SetSortingLayer(DepthLayer);
    const std::string icon = _cat->MobIconOf(kind);
    // Without an icon, or when its sprite can't be found, the template is the bare frame.
    if (const Asset<Sprite> sprite = icon.empty() ? nullptr : Resources::Probe<Sprite>(icon)) {
        Object& mob = Object::Create("Моб", &made);
        auto& picture = mob.Add<SpriteRenderer>(sprite);
        picture.SetColor(kSpawnerMobTint);
        picture.SetSortingLayer(DepthLayer);
        const Vec3 size = picture.LocalBounds().Size();
        const float largest = std::max(size.x, size.y);
        // The picture is scaled evenly by its larger side: 2.8 by 2 gets 1.4 / 2.8 = 0.5 and
        // becomes 1.4 by 1. A size near zero is left alone, to avoid dividing by it.
        if (largest > 0.001f) mob.SetLocalScale(Vec3(kSpawnerMobSize / largest));
    }
    auto item = std::make_unique<Item>();
    item->key = fmt::format("{}{}", MapEditorMap::kSpawnerPrefix, spawner->id);
    item->name = "Спавнер мобов";
    item->icon = icon;
    // The size is checked before the new item goes in, so the cache can reach 101 entries, and the
    // next new one empties it.
    if (_spawnerItems.size() > kMostSpawnerItems) {
        // The templates go first, because their keys are the addresses of the items that `clear()`
        // frees.
        for (const auto& [key, old] : _spawnerItems) _templates.erase(old.get());
        _spawnerItems.clear();
    }
    // The address is taken before the move; moving the unique_ptr doesn't move the item, so it
    // stays valid.
    const Item* entry = item.get();
    _templates[entry] = made;
    _spawnerItems[cacheKey] = std::move(item);
    return entry;
}

// Tests the same three obstacles that TrySetSpawn refuses. It is worked out afresh on each call,
// because the map around a spawn can change after it is set.
bool MapEditorController::SpawnBlocked() const {
    if (!_map.hasSpawn) return false;
    const Vec2i cell = _cat->WorldToCell({_map.spawnX, _map.spawnY});
    return IsOccupied(cell) || IsWall(cell) || IsWater(cell);
}

std::string MapEditorController::SpawnStatus() const {
    if (!_map.hasSpawn) return L::T("mapeditor.spawn.status_none");
    return L::T(SpawnBlocked() ? "mapeditor.spawn.status_taken" : "mapeditor.spawn.status_set");
}

// Takes the size as arguments rather than from `_map`, so ApplySettings can ask about a size it
// hasn't applied yet. Without a spawn nothing can be outside.
bool MapEditorController::SpawnOutside(int sizeX, int sizeY) const {
    if (!_map.hasSpawn) return false;
    return !CellInMap(_cat->WorldToCell({_map.spawnX, _map.spawnY}), static_cast<float>(sizeX),
                      static_cast<float>(sizeY));
}

void MapEditorController::UpdateSpawnMarker() {
    if (!_spawnMarker) return;
    // In test mode the marker is hidden, yet its points and colour are still brought up to date
    // below.
    _spawnMarker->SetActive(_map.hasSpawn && !TestMode());
    if (!_map.hasSpawn) return;
    const Color color = SpawnBlocked() ? BlockedColor : SpawnColor;
    _spawnRing->SetColor(color);
    _spawnFlag->SetColor(color);
    const Vec2 grid = _cat->WorldToGridF({_map.spawnX, _map.spawnY});
    constexpr float z = -165;
    for (int index = 0; index < SpawnRingPoints; ++index) {
        // Equal steps round the circle, without repeating the first point, as the line is a loop.
        // Four points would stand at 0, 90, 180 and 270 degrees.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / SpawnRingPoints;
        // The circle is laid out in grid units and each point converted to the world, so the ring
        // follows the grid's own proportions.
        const Vec2 point =
            _cat->CornerToWorld(grid.x + SpawnRingRadius * std::cos(angle), grid.y + SpawnRingRadius * std::sin(angle));
        _spawnRing->SetPoint(index, Vec3(point, z));
    }
    const float sx = _map.spawnX;
    const float sy = _map.spawnY;
    // One stroke draws the flag: the foot, the top of the pole, the tip to the right, and back to
    // the pole at 1.1 above the foot.
    _spawnFlag->SetPoint(0, Vec3(sx, sy, z));
    _spawnFlag->SetPoint(1, Vec3(sx, sy + SpawnPoleHeight, z));
    _spawnFlag->SetPoint(2, Vec3(sx + SpawnFlagWidth, sy + 1.35f, z));
    _spawnFlag->SetPoint(3, Vec3(sx, sy + 1.1f, z));
}

void MapEditorController::SetSpawnMode(bool on) {
    if (on == _spawnMode) return;
    // Painting and placing the spawn both use the pointer, so paint mode is left before this mode
    // begins.
    if (on && _paintMode) TogglePaintMode();
    _spawnMode = on;
    // A press begun in one mode must not be finished as a click in the other.
    _gesture = Gesture::None;
    Select(nullptr);
    RefreshTopBar();
    if (!on) {
        Toast(
            [hasSpawn = _map.hasSpawn] {
                return L::T(hasSpawn ? "mapeditor.spawn.objects_mode" : "mapeditor.spawn.objects_mode_no_spawn");
            },
            3);
        return;
    }
    if (_map.hasSpawn) {
        Object& camera = _cam->Owner();
        // The view moves to the spawn, so the point the hint speaks of is on screen.
        camera.SetPosition(Vec3(_map.spawnX, _map.spawnY, camera.Position().z));
        Toast([] { return L::T(KitTexts::ForPointer("mapeditor.spawn.move_hint")); }, 5);
    } else {
        Toast([] { return L::T(KitTexts::ForPointer("mapeditor.spawn.set_hint")); }, 5);
    }
}

// Tells a click from a drag. A press starts as Pending, turns into Pan once it moves past the
// threshold, and sets the spawn only if it is released while still Pending.
void MapEditorController::SpawnPointer(Vec2 point, bool down, bool up, int pointerId) {
    if (down) {
        _pressScreen = point;
        // A press that starts over the interface stays Ignored until its release, so dragging off
        // a button neither pans the map nor sets the spawn.
        _gesture = MapEditorUI::PointerOverUI(pointerId) ? Gesture::Ignored : Gesture::Pending;
        return;
    }
    if (_gesture == Gesture::Pending && glm::length(point - _pressScreen) > DragThresholdPx * ScreenScale()) {
        _gesture = Gesture::Pan;
        // The first pan covers the whole way from the press, so the distance spent reaching the
        // threshold isn't lost.
        PanBy(point - _pressScreen);
        _lastPan = point;
    } else if (_gesture == Gesture::Pan) {
        PanBy(point - _lastPan);
        _lastPan = point;
    }
    if (up) {
        // The move is judged before the release, so a pointer that jumps past the threshold in the
        // same call as its release pans and sets nothing.
        if (_gesture == Gesture::Pending) TrySetSpawn(ScreenToWorld(point));
        _gesture = Gesture::None;
    }
}

// Checks the border, then objects and walls, then water, and the first obstacle found gives the
// message. The map changes only after all of them pass.
void MapEditorController::TrySetSpawn(Vec2 world) {
    const Vec2i cell = _cat->WorldToCell(world);
    if (!CellInMap(cell, _map.sizeX, _map.sizeY)) return Toast([] { return L::T("mapeditor.spawn.outside"); }, 2.5f);
    if (IsOccupied(cell) || IsWall(cell)) return Toast([] { return L::T("mapeditor.spawn.occupied"); }, 2.5f);
    if (IsWater(cell)) return Toast([] { return L::T("mapeditor.spawn.on_water"); }, 2.5f);
    // The spawn stands in the middle of its cell: cell (3, -2) gives the grid point (3.5, -1.5).
    const Vec2 centre = _cat->CornerToWorld(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f);
    // Choosing the same cell again would only add an empty undo step.
    if (_map.hasSpawn && Near(_map.spawnX, centre.x) && Near(_map.spawnY, centre.y)) return;
    PushUndo();
    _map.spawnX = centre.x;
    _map.spawnY = centre.y;
    _map.hasSpawn = true;
    UpdateSpawnMarker();
    RefreshTopBar();
    Toast([] { return L::T("mapeditor.spawn.set"); }, 2.5f);
}

// Moves from the last listed interval not above `current`, which needs the list in ascending
// order. Were it 5, 10, 20, a current 12 would count as 10: a step up gives 20, a step down 5. At
// either end the value stays there.
float MapEditorController::StepInterval(float current, int dir) {
    int index = 0;
    for (int each = 0; each < static_cast<int>(SpawnerIntervals.size()); ++each) {
        // The slack of 0.01 lets a value a hair below a listed one still count as that one.
        if (SpawnerIntervals[static_cast<size_t>(each)] <= current + 0.01f) index = each;
    }
    const int next = std::clamp(index + dir, 0, static_cast<int>(SpawnerIntervals.size()) - 1);
    return SpawnerIntervals[static_cast<size_t>(next)];
}

std::string MapEditorController::SpawnerSummary(const MapEditorMap::Spawner& spawner) {
    std::string names;
    for (const int32_t kind : spawner.kinds) {
        const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
        // Kinds the catalog doesn't know are left out of the names.
        if (!entry) continue;
        if (!names.empty()) names += ", ";
        names += NpcNaming::GetDisplayName(entry);
    }
    return L::T("mapeditor.spawner.summary", names, spawner.maxAlive, fmt::format("{:.0f}", spawner.interval),
                fmt::format("{:.0f}", spawner.radius));
}

void MapEditorController::PlaceSpawner() {
    // The count below is taken from `_map`, while placed records are kept in `_objects`, so the
    // two are synced first.
    SyncObjects();
    if (_map.CountSpawnerObjects() >= static_cast<int>(MapEditorMap::kMostSpawnerObjects)) {
        Toast([] { return L::T("mapeditor.spawner.too_many", MapEditorMap::kMostSpawnerObjects); }, 2.5f);
        return;
    }
    // A spawner claims no cells, so its place is the start point itself, inside the map.
    const Item probe;
    Vec2 place;
    // The search starts from the middle of the view, snapped and then clamped to the map.
    if (!FindFree(nullptr, probe, ClampToMap(SnapPoint(Vec2(_cam->Owner().Position()))), false, place)) {
        Toast([] { return L::T("mapeditor.no_free_place"); }, 2.5f);
        return;
    }
    // The undo step comes after both refusals, so a failed placement leaves none behind.
    PushUndo();
    // The spawner's data has to exist in `_map` before the object is spawned, because ItemForKey
    // and FindSpawner below are dereferenced unchecked.
    const std::string key = _map.AddSpawner();
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{key, place.x, place.y, false});
    _objects.push_back(record);
    Select(&Spawn(record, *ItemForKey(key)));
    RefreshTopBar();
    // The step pushed above already covers the placement, so accepting these settings adds no
    // second one. Cancelling keeps the new spawner as it was added.
    ShowSpawnerSettings(record, *_map.FindSpawner(key), false);
}

// The three controls of a row share its key as a path: "Interval" gives "Interval/Value",
// "Interval/Minus" and "Interval/Plus".
void MapEditorController::SettingRow(JournalWindowControls& view, std::string_view key, std::string label,
                                     std::function<void()> minus, std::function<void()> plus) {
    view.Part<Label>(fmt::format("{}/Value", key)).SetText(label);
    view.Bind(fmt::format("{}/Minus", key), std::move(minus));
    view.Bind(fmt::format("{}/Plus", key), std::move(plus));
}

void MapEditorController::EditSelectedSpawner() {
    if (!_selected) return;
    const MapEditorMap::Spawner* spawner = _map.FindSpawner(_selected->data->k);
    // A selected object that isn't a spawner has no record here, and nothing opens.
    if (spawner) ShowSpawnerSettings(_selected->data, *spawner, true);
}

// Edits `work`, a copy: each button opens the window again with a changed copy, and the map isn't
// touched until Accept. That is why Cancel only has to close the window. `undoable` tells whether
// Accept pushes its own undo step.
void MapEditorController::ShowSpawnerSettings(std::shared_ptr<MapEditorMap::Obj> target, MapEditorMap::Spawner work,
                                              bool undoable) {
    MapEditorMap::ClampSpawner(work);
    JournalWindowControls& view = _ui->NativeModal("MapSpawner");
    // The creatures' names are in the player's language: the window is made again in a new one.
    LocalizationManager::OnLanguageChanged().Subscribe(
        view, [this, target, work, undoable] { ShowSpawnerSettings(target, work, undoable); });
    view.Part<Label>("Summary").SetText(SpawnerSummary(work));
    view.Part<Label>("Hint").SetText(L::T("mapeditor.spawner.hint", MostSpawnerKinds));
    const auto reopen = [this, target, undoable](MapEditorMap::Spawner changed) {
        ShowSpawnerSettings(target, std::move(changed), undoable);
    };
    Object& content = view.PartObject("Content");
    for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
        const int32_t kind = entry.kind;
        // A kind that the editor has no picture of has no place in its palette either.
        if (entry.aquatic || entry.worldBoss || _cat->MobIconOf(kind).empty()) continue;
        const bool chosen = std::ranges::find(work.kinds, kind) != work.kinds.end();
        const std::string name = NpcNaming::GetDisplayName(&entry);
        Button& tile = _ui->MakeTile(
            content, _cat->MobIconOf(kind), chosen ? "✓ " + name : name, true, [this, work, kind, chosen, reopen] {
                MapEditorMap::Spawner changed = work;
                if (chosen) {
                    // The last kind can't be taken off: with one left, a tap just opens the same
                    // window again.
                    if (changed.kinds.size() >= 2) std::erase(changed.kinds, kind);
                } else if (changed.kinds.size() >= MostSpawnerKinds) {
                    Toast([] { return L::T("mapeditor.spawner.most_kinds", MostSpawnerKinds); }, 2.5f);
                    return;
                } else {
                    // New kinds go to the end, so the first one, which SpawnerItem pictures, stays
                    // first.
                    changed.kinds.push_back(kind);
                }
                reopen(std::move(changed));
            });
        MapEditorUI::SetOn(&tile, chosen);
    }
    const auto row = [&](std::string_view key, std::string label, MapEditorMap::Spawner minus,
                         MapEditorMap::Spawner plus) {
        SettingRow(view, key, std::move(label), [reopen, minus] { reopen(minus); }, [reopen, plus] { reopen(plus); });
    };
    // The two copies carry what each button would lead to, differing from `work` in a single
    // field.
    MapEditorMap::Spawner minus = work;
    MapEditorMap::Spawner plus = work;
    minus.interval = StepInterval(work.interval, -1);
    plus.interval = StepInterval(work.interval, +1);
    row("Interval", L::T("mapeditor.spawner.interval", fmt::format("{:.0f}", work.interval)), minus, plus);
    // Both start again from `work`, or the interval step of the row above would slip into this
    // one.
    minus = plus = work;
    // The count stays within 1 to 10: at 10 the plus button leads to 10 again.
    minus.maxAlive = std::max(work.maxAlive - 1, 1);
    plus.maxAlive = std::min(work.maxAlive + 1, 10);
    row("Alive", L::T("mapeditor.spawner.alive", work.maxAlive), minus, plus);
    minus = plus = work;
    minus.radius = std::max(work.radius - 1, 1.f);
    plus.radius = std::min(work.radius + 1, 8.f);
    row("Radius", L::T("mapeditor.spawner.radius", fmt::format("{:.0f}", work.radius)), minus, plus);

    view.Bind("Accept", [this, target, work, undoable] {
        _ui->CloseModal();
        // The record is looked up by key again, because it may have gone while the window was
        // open. Without it nothing is changed.
        MapEditorMap::Spawner* record = _map.FindSpawner(target->k);
        if (!record) return;
        if (undoable) PushUndo();
        MapEditorMap::Spawner clamped = work;
        MapEditorMap::ClampSpawner(clamped);
        // Only the four edited fields are copied, so the record keeps its id.
        record->kinds = clamped.kinds;
        record->interval = clamped.interval;
        record->maxAlive = clamped.maxAlive;
        record->radius = clamped.radius;
        RebuildAll();
        // The rebuild can replace the placed objects, so the selection is found again through the
        // shared record.
        for (const auto& placed : _placed) {
            if (placed->data == target) Select(placed.get());
        }
        Toast([summary = SpawnerSummary(*record)] { return L::T("mapeditor.spawner.set", summary); }, 4);
    });
    view.Bind("Cancel", [this] { _ui->CloseModal(); });
}

}  // namespace cinder

/*
 * Keeps on the chunks near the player or in the camera's view, and switches the others off. Each
 * manager files its scene's chunks in a hash of square cells by the middle of what they draw, or
 * by several authored centres. An update gathers the chunks of all nearby cells and compares them
 * with the previous set, so only differences are switched. Managers are listed in a shared
 * service, through which chunks made at run time are added, removed or excluded everywhere at
 * once. The camera's cells must be refreshed before chunks are registered, since nearness depends
 * on them.
 */
#include "client/world/culling/spatial_hashing_manager_2d.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "base/log.h"
#include "client/world/culling/ground_block_coverage.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// Seconds between looks at the player's cell.
constexpr float kCheckInterval = 0.5f;
constexpr int kCameraMarginCells = 2;

// Shared by all managers. `excluded` outlives any one of them, so a manager created later also
// refuses those objects.
struct Culling {
    std::vector<Ref<SpatialHashingManager2D>> managers;
    std::unordered_set<Ref<Object>> excluded;

    /// A copy, since switching a chunk on may wake another manager.
    std::vector<Ref<SpatialHashingManager2D>> LiveManagers() {
        // Destroyed managers are dropped here, so callers can use each entry of the copy as they
        // start.
        std::erase_if(managers, [](const auto& manager) { return !manager; });
        return managers;
    }
};

/// The component as a renderer, or null if it draws nothing. A chunk holds thousands of components of a few classes, so
/// each class is asked once whether it draws, rather than each component searched through its bases.
const Renderer* AsRenderer(const Component& component) {
    struct Known {
        const std::type_info* type;
        bool draws;
    };
    // Lives for the whole process and has no lock, so calls must come from one thread at a time.
    static std::vector<Known> known;
    const std::type_info* type = &typeid(component);
    // Compares addresses of type records; if a class had two, it would merely be asked twice.
    auto found = std::ranges::find(known, type, &Known::type);
    if (found == known.end())
        found = known.insert(known.end(), {type, dynamic_cast<const Renderer*>(&component) != nullptr});
    return found->draws ? static_cast<const Renderer*>(&component) : nullptr;
}

/// The middle of all that a chunk draws.
Vec2 GetSpatialPosition(const Object& chunk) {
    std::optional<Bounds> all;
    chunk.VisitTree(Include::Inactive, [&](const Object& object) {
        for (const Component& component : object.Components()) {
            const Renderer* renderer = AsRenderer(component);
            if (!renderer) continue;
            const Bounds bounds = renderer->WorldBounds();
            // The first bounds start the box, so the world's origin is not drawn into it.
            // Including them a second time changes nothing.
            if (!bounds.IsNothing()) (all ? *all : all.emplace(bounds)).Include(bounds);
        }
        return false;
    });
    // A chunk that draws nothing is filed by its own position.
    return all ? Vec2(all->Center()) : chunk.Position2D();
}

std::vector<Vec2> PlacesOf(const Object& chunk) {
    const auto* coverage = chunk.Get<GroundBlockCoverage>();
    // An empty coverage counts as none, so there is always at least one place and a registered
    // chunk is always filed.
    if (!coverage || coverage->Count() == 0) return {GetSpatialPosition(chunk)};

    std::vector<Vec2> places;
    for (size_t index = 0; index < coverage->Count(); ++index) places.emplace_back(coverage->GetWorldCenter(index));
    return places;
}

}  // namespace

void SpatialHashingManager2D::Describe(TypeBuilder<SpatialHashingManager2D>& type) {
    type.Field("player", &SpatialHashingManager2D::_player);
    type.Field("cellSize", &SpatialHashingManager2D::_cellSize);
    type.Field("activationRange", &SpatialHashingManager2D::_activationRange);
    type.Field("chunkTag", &SpatialHashingManager2D::_chunkTag);
}

// Prefers a manager that is active and enabled. Failing that, it returns the last one listed for
// the scene, or null if there is none.
SpatialHashingManager2D* SpatialHashingManager2D::FindForScene(const Scene& scene) {
    SpatialHashingManager2D* found = nullptr;
    for (const auto& manager : Service<Culling>().managers) {
        if (!manager || manager->Owner().GetScene() != &scene) continue;
        found = manager.Get();
        if (found->IsActiveAndEnabled()) break;
    }
    return found;
}

void SpatialHashingManager2D::RegisterDynamicChunks(std::span<const Ref<Object>> chunks) {
    for (const auto& manager : Service<Culling>().LiveManagers()) {
        if (manager->RegisterObjects(chunks)) manager->UpdateActiveObjects();
    }
}

void SpatialHashingManager2D::UnregisterDynamicChunks(std::span<const Ref<Object>> chunks) {
    const Chunks batch(chunks.begin(), chunks.end());
    for (const auto& manager : Service<Culling>().LiveManagers()) manager->RemoveBatch(batch);
}

void SpatialHashingManager2D::ExcludeFromAll(Object& root) {
    Culling& culling = Service<Culling>();
    std::erase_if(culling.excluded, [](const Ref<Object>& object) { return !object; });
    root.VisitTree(Include::Inactive, [&](Object& object) {
        // Marked before any manager is touched, so a manager that wakes during the switching below
        // cannot register these objects again.
        culling.excluded.insert(object);
        return false;
    });

    for (const auto& manager : culling.LiveManagers()) {
        // Collected first, because RemoveBatch erases from the very set that is being walked.
        Chunks freed;
        for (const Ref<Object>& chunk : manager->_registeredObjects) {
            if (chunk && culling.excluded.contains(chunk)) freed.insert(chunk);
        }
        manager->RemoveBatch(freed);
        // The manager may have switched the chunk off, and after its removal would never switch it
        // on again.
        for (const Ref<Object>& chunk : freed) chunk->SetActive(true);
    }
}

// With a null player the update does nothing, so chunks stay as they last were.
void SpatialHashingManager2D::BindPlayer(Object* player) {
    _player = player;
    UpdateActiveObjects();
}

void SpatialHashingManager2D::AddObject(Object* chunk) {
    if (!chunk) return Log::Warning("[SpatialHashingManager2D.AddObject] Попытка добавить пустой объект пропущена.");
    // RegisterObject judges nearness by the visible cells, so they are refreshed first.
    UpdateCameraCoverage();
    RegisterObject(*chunk);
}

void SpatialHashingManager2D::OnCreate() {
    _activationRange = std::max(_activationRange, MinimumActivationRange);
    Service<Culling>().managers.emplace_back(*this);
}

void SpatialHashingManager2D::OnEnable() {
    // Others may have switched chunks while this manager was off.
    _activeObjects = _registeredObjects;
    // The set must match what is really on: a chunk listed here while switched off would look
    // unchanged to the next update and stay off.
    std::erase_if(_activeObjects, [](const Ref<Object>& chunk) { return !chunk || !chunk->IsActiveSelf(); });
    _visibleCells = {};
    _checkTimer = 0;
    UpdateActiveObjects();
}

void SpatialHashingManager2D::OnStart() {
    if (_chunkTag.empty()) {
        return Log::Error("[SpatialHashingManager2D.Start] Тег чанков не задан, инициализация пропущена.");
    }
    const std::vector<Object*> tagged = Scenes::FindTagged(_chunkTag);
    RegisterObjects(std::vector<Ref<Object>>(tagged.begin(), tagged.end()));
    UpdateActiveObjects();
}

// Two things lead to an update: the visible cells changing, checked each frame, and the player
// entering another cell, checked every half second.
void SpatialHashingManager2D::OnFrame() {
    if (!_player) return;
    if (UpdateCameraCoverage()) UpdateActiveObjects();

    _checkTimer += Time::Delta();
    if (_checkTimer < kCheckInterval) return;
    _checkTimer = 0;
    if (GetCell(_player->Position2D()) != _currentCell) UpdateActiveObjects();
}

bool SpatialHashingManager2D::RegisterObjects(std::span<const Ref<Object>> chunks) {
    UpdateCameraCoverage();
    bool registeredAny = false;
    for (const Ref<Object>& chunk : chunks) {
        if (chunk && RegisterObject(*chunk)) registeredAny = true;
    }
    return registeredAny;
}

bool SpatialHashingManager2D::RegisterObject(Object& chunk) {
    // Tag searches and batches may bring chunks of other scenes, which their own managers look
    // after.
    if (chunk.GetScene() != Owner().GetScene() || Service<Culling>().excluded.contains(chunk)) return false;
    // A chunk already registered is not filed a second time.
    if (!_registeredObjects.insert(chunk).second) return false;

    bool isNear = false;
    for (const Vec2& place : PlacesOf(chunk)) {
        const GridCell cell = GetCell(place);
        _spatialHash[cell].emplace_back(chunk);
        // One near place is enough. The player is tested first because IsNearby reads its
        // position.
        isNear = isNear || (_player && IsNearby(cell));
    }
    // A disabled manager files the chunk but leaves it as it is. An enabled one without a player
    // switches it off.
    if (IsActiveAndEnabled()) chunk.SetActive(isNear);
    // Records the real state, whichever branch was taken, for the next update to compare with.
    if (chunk.IsActiveSelf()) _activeObjects.insert(chunk);
    return true;
}

void SpatialHashingManager2D::RemoveBatch(const Chunks& chunks) {
    const auto isRemoved = [&](const Ref<Object>& chunk) { return chunks.contains(chunk); };
    // The walk over all cells is spared when none of the chunks was registered here. Removal does
    // not switch chunks on or off.
    if (std::erase_if(_registeredObjects, isRemoved) == 0) return;

    std::erase_if(_activeObjects, isRemoved);
    for (auto& [cell, filed] : _spatialHash) std::erase_if(filed, isRemoved);
    // Emptied cells are dropped, since each update walks every cell in the hash.
    std::erase_if(_spatialHash, [](const auto& entry) { return entry.second.empty(); });
}

GridCell SpatialHashingManager2D::GetCell(Vec2 position) const {
    // Rounds down and not towards zero: with cells of 10, x = -3 is in cell -1, while truncation
    // would put it in cell 0 with x = 3.
    return {FloorToInt(position.x / _cellSize), FloorToInt(position.y / _cellSize)};
}

bool SpatialHashingManager2D::UpdateCameraCoverage() {
    const Camera* camera = Camera::Main();
    // Without a main camera the last visible cells stay in force.
    if (!camera) return false;

    const Rect view = camera->VisibleArea();
    // With cells of 10 and a view from 3 to 27, the range is 0 - 2 = -2 to 3 + 2 = 5.
    const Vec2 low = glm::floor(view.Min() / _cellSize) - Vec2(kCameraMarginCells);
    const Vec2 high = glm::ceil(view.Max() / _cellSize) + Vec2(kCameraMarginCells);
    const GridExtent cells{{FloorToInt(low.x), FloorToInt(low.y)}, {FloorToInt(high.x), FloorToInt(high.y)}};
    return std::exchange(_visibleCells, cells) != cells;
}

// Measures to the middle of the cell, so all chunks of a cell are judged alike: with cells of 10,
// cell 2 is measured at 25. Callers make sure that there is a player.
bool SpatialHashingManager2D::IsNearby(GridCell cell) const {
    const Vec2 center = (Vec2(cell) + 0.5f) * _cellSize;
    return _visibleCells.Contains(cell) ||
           LengthSquared(center - _player->Position2D()) <= _activationRange * _activationRange;
}

void SpatialHashingManager2D::UpdateActiveObjects() {
    if (!_player || !IsActiveAndEnabled()) return;
    // OnFrame compares with this cell to notice that the player has moved on.
    _currentCell = GetCell(_player->Position2D());
    UpdateCameraCoverage();

    // Walking the filled cells, and not those in range, bounds the work whatever the camera shows.
    for (const auto& [cell, filed] : _spatialHash) {
        // A chunk filed in several cells enters the set once, and stays on while any of them is
        // near.
        if (IsNearby(cell)) _nextActiveObjects.insert(filed.begin(), filed.end());
    }
    // Only chunks that enter or leave are touched, so one that something else switched stays as it is meanwhile.
    for (const Ref<Object>& chunk : _nextActiveObjects) {
        if (chunk && !_activeObjects.contains(chunk)) chunk->SetActive(true);
    }
    for (const Ref<Object>& chunk : _activeObjects) {
        if (chunk && !_nextActiveObjects.contains(chunk)) chunk->SetActive(false);
    }
    // The old set becomes the working set and is emptied, as the next update expects to start with
    // none.
    _activeObjects.swap(_nextActiveObjects);
    _nextActiveObjects.clear();
}

}  // namespace cinder

/*
 * Keeps the walk grid of the active scene and answers questions about cells, shots and paths from
 * it. Everything lives in one Store service. The setters change where a grid comes from and reset
 * loadedKey, and the next EnsureLoaded sees a different key and reads the grid again through
 * LoadBytes. Shot questions go through Sight, which adds the closed gates, while path questions
 * add the gathered obstacles.
 */
#include "client/world/grids/client_grid_data.h"

#include <utility>

#include "base/text.h"
#include "client/world/grids/path_obstacles.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/grid/path_finder.h"

namespace cinder::ClientGridData {
namespace {

constexpr std::string_view kGridFolder = "BaseGrids/";
/// Every home shelter has the same grid.
constexpr std::string_view kHomeKey = "Home";

struct Store {
    std::optional<WalkGrid> grid;
    // Outlives the grid: a reset leaves it alone, so conversions between world and cells go on
    // with the last one.
    GridFrame frame;
    /// What was last loaded or tried; nothing when the next request must load again.
    std::optional<std::string> loadedKey;
    Ref<Scene> activeScene;

    // At most one of these two is set.
    std::string dungeonGridPath;
    std::optional<Bytes> dungeonGridBytes;

    std::string baseWaterScene;
    std::vector<GridCell> baseWater;

    ProjectileGates gates;
    // The loadedKey for which the gates were built. Once the two differ, the gates no longer
    // count.
    std::optional<std::string> gatesKey;

    PathObstacles obstacles;
    PathFinder pathFinder;

    /// Null when they were built for another grid.
    const GridCellSet* ClosedGates() const { return gatesKey == loadedKey ? &gates.ClosedCells() : nullptr; }
};

/// The ponds of a home base become water, where the grid has no wall.
void ApplyBaseWater(WalkGrid& grid, const std::vector<GridCell>& cells) {
    for (const GridCell& cell : cells) {
        if (!grid.Is(CellKind::Wall, cell)) grid.Mark(CellKind::Water, cell);
    }
}

// Built for each question, so it takes the present grid and the gates as they are at that moment.
// Without a grid it is empty, and the callers answer that nothing is in the way.
std::optional<LineOfSight> Sight() {
    const Store& store = Service<Store>();
    if (!store.grid) return std::nullopt;
    return LineOfSight(*store.grid, store.ClosedGates());
}

}  // namespace

void EnsureLoadedActiveScene() {
    Store& store = Service<Store>();
    Scene& active = Scenes::Active();
    // A key is also set after a failed load, so this returns early then too. Only a reset key or
    // another scene leads on to a load.
    if (store.activeScene == &active && store.loadedKey) return;
    store.activeScene = active;
    EnsureLoaded(active.Name());
}

void EnsureLoaded(std::string_view sceneName) {
    Store& store = Service<Store>();
    const bool isDungeon = IsDungeonScene(sceneName);
    // Scenes named Home1 and Home2 both get the key Home and read BaseGrids/Home.
    std::string key(sceneName.starts_with(kHomeKey) ? kHomeKey : sceneName);
    const std::string path = isDungeon ? store.dungeonGridPath : std::string(kGridFolder) + key;
    // Floors can share a scene name, so the path tells them apart. A grid given as bytes has no
    // path and keeps the scene name as its key.
    if (isDungeon && !path.empty()) key = path;
    if (key == store.loadedKey) return;

    store.loadedKey = key;
    // Dropped before reading, so that a failed load leaves no grid instead of that of the previous
    // scene.
    store.grid.reset();
    if (isDungeon && store.dungeonGridBytes) {
        LoadBytes(*store.dungeonGridBytes, sceneName);
    } else if (const auto entry = Resources::Read(EntryKind::Binary, path)) {
        LoadBytes(AsBytes(entry->bytes), sceneName);
    }
}

void LoadBytes(ByteView bytes, std::string_view sceneName) {
    Store& store = Service<Store>();
    // The obstacles remember blocked cells by their coordinates, which mean other places in
    // another grid.
    store.obstacles.Clear();
    store.grid = WalkGrid::FromBytes(bytes);
    if (!store.grid) return;

    store.frame = store.grid->Frame();
    if (sceneName == store.baseWaterScene) ApplyBaseWater(*store.grid, store.baseWater);
}

bool IsDungeonScene(std::string_view sceneName) {
    return Contains(sceneName, "DungeonRooms") || Contains(sceneName, "Данж");
}

void SetDungeonGrid(std::string resourcePath) {
    Store& store = Service<Store>();
    // The gates go even if the path is the same and the grid stays loaded, so they must be
    // configured again after this call.
    store.gates = {};
    store.gatesKey.reset();
    if (resourcePath == store.dungeonGridPath && !store.dungeonGridBytes) return;

    store.dungeonGridPath = std::move(resourcePath);
    store.dungeonGridBytes.reset();
    store.loadedKey.reset();
}

void SetDungeonGridBytes(Bytes bytes) {
    Store& store = Service<Store>();
    store.dungeonGridBytes = std::move(bytes);
    store.dungeonGridPath.clear();
    store.loadedKey.reset();
}

void SetBaseWater(std::string sceneName, std::vector<GridCell> cells) {
    Store& store = Service<Store>();
    // The old list counts as well: its water is already marked in the grid, and only a fresh load
    // takes it out. Going from three ponds to none therefore reloads, from none to none does not.
    const bool changesGrid = !store.baseWater.empty() || !cells.empty();
    store.baseWaterScene = std::move(sceneName);
    store.baseWater = std::move(cells);
    if (!changesGrid) return;

    store.loadedKey.reset();
    EnsureLoadedActiveScene();
}

bool HasGrid() {
    return Grid() != nullptr;
}

const WalkGrid* Grid() {
    const auto& grid = Service<Store>().grid;
    return grid ? &*grid : nullptr;
}

GridCell WorldToGrid(Vec2 world) {
    return Service<Store>().frame.WorldToGrid(world);
}

Vec2 GridToWorld(GridCell cell) {
    return Service<Store>().frame.GridToWorld(cell);
}

GridCell CellOf(Vec2 world) {
    return HasGrid() ? WorldToGrid(world) : GridCell(0);
}

bool IsWall(GridCell cell) {
    return HasGrid() && Grid()->Is(CellKind::Wall, cell);
}

bool IsWaterCell(GridCell cell) {
    return HasGrid() && Grid()->Is(CellKind::Water, cell);
}

bool IsWaterWorld(Vec2 world) {
    return IsWaterCell(WorldToGrid(world));
}

bool IsPlaceableWorld(Vec2 world) {
    return !HasGrid() || Grid()->IsPlaceable(WorldToGrid(world));
}

bool IsProjectileBlocking(GridCell cell) {
    const auto sight = Sight();
    return sight && sight->IsProjectileBlocking(cell);
}

bool IsLineBlockedByWall(Vec2 from, Vec2 to) {
    const auto sight = Sight();
    return sight && sight->IsLineBlockedByWall(from, to);
}

bool IsShotBlockedByWall(Vec2 from, Vec2 to) {
    return FindShotBlocker(from, to).has_value();
}

std::optional<GridCell> FindShotBlocker(Vec2 from, Vec2 to) {
    const auto sight = Sight();
    return sight ? sight->FindShotBlocker(from, to) : std::nullopt;
}

std::optional<WallHit> TryRaycastWall(Vec2 from, Vec2 direction, float maxDistance) {
    const auto sight = Sight();
    return sight ? sight->TryRaycastWall(from, direction, maxDistance) : std::nullopt;
}

void ConfigureProjectileCorridors(std::span<const DungeonRoomInfo> rooms, const CorridorControls& controls) {
    // The gates need the frame of the grid they belong to, and the key noted below must be that of
    // the same grid.
    EnsureLoadedActiveScene();
    Store& store = Service<Store>();
    store.gates = store.grid ? ProjectileGates(store.frame, rooms, controls) : ProjectileGates();
    store.gatesKey = store.loadedKey;
}

void SetProjectileCorridorState(std::string_view controller, bool blocked) {
    Service<Store>().gates.SetBlocked(controller, blocked);
}

bool IsDungeonGateClosed(GridCell cell) {
    const Store& store = Service<Store>();
    // With no gate closed the answer does not depend on the grid, which saves the scene check.
    // Past this point a load may change the key, and ClosedGates is then null.
    if (store.gates.ClosedCells().empty()) return false;
    EnsureLoadedActiveScene();
    return store.grid && store.ClosedGates() && store.ClosedGates()->contains(cell);
}

void RefreshPathObstacles(Vec2 origin) {
    Service<Store>().obstacles.Refresh(origin);
}

bool LiveCellBlocked(Vec2 world) {
    return Service<Store>().obstacles.LiveCellBlocked(world);
}

bool IsPathSegmentWalkable(Vec2 from, Vec2 to, bool allowWater) {
    Store& store = Service<Store>();
    return store.grid && Walker{*store.grid, allowWater, &store.obstacles}.IsLineWalkable(from, to);
}

bool TryFindPath(Vec2 from, Vec2 to, std::vector<Vec2>& path, bool allowWater) {
    Store& store = Service<Store>();
    // Emptied before the grid is checked, so a caller without a grid does not find its previous
    // path here.
    path.clear();
    return store.grid && store.pathFinder.TryFindPath({*store.grid, allowWater, &store.obstacles}, from, to, path);
}

}  // namespace cinder::ClientGridData

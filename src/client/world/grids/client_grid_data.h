#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "client/world/grids/projectile_gates.h"
#include "shared/grid/line_of_sight.h"

namespace cinder::ClientGridData {

// The walk grid of the active scene. Call `EnsureLoadedActiveScene` before asking. Without a grid nothing is blocked,
// everything is placeable and there are no paths.

// Loading. A failure is silent, and is not tried again until another grid was asked for.
void EnsureLoadedActiveScene();
void EnsureLoaded(std::string_view sceneName);
/// Installs the grid of a "DRGB" file.
void LoadBytes(ByteView bytes, std::string_view sceneName);

bool IsDungeonScene(std::string_view sceneName);
/// The resource that dungeon scenes take their grid from; empty for none. Removes the projectile gates.
void SetDungeonGrid(std::string resourcePath);
void SetDungeonGridBytes(Bytes bytes);
/// Further water in the grid of one scene: the ponds of a home base.
void SetBaseWater(std::string sceneName, std::vector<GridCell> cells);

// Cells.
bool HasGrid();
/// Null without a grid. Good until the next load.
const WalkGrid* Grid();
/// These two use the frame of the grid that was installed last.
GridCell WorldToGrid(Vec2 world);
Vec2 GridToWorld(GridCell cell);
/// (0, 0) without a grid.
GridCell CellOf(Vec2 world);

bool IsWall(GridCell cell);
bool IsWaterCell(GridCell cell);
bool IsWaterWorld(Vec2 world);
bool IsPlaceableWorld(Vec2 world);

// Shots.
bool IsProjectileBlocking(GridCell cell);
bool IsLineBlockedByWall(Vec2 from, Vec2 to);
bool IsShotBlockedByWall(Vec2 from, Vec2 to);
/// The cell that stops the shot.
std::optional<GridCell> FindShotBlocker(Vec2 from, Vec2 to);
std::optional<WallHit> TryRaycastWall(Vec2 from, Vec2 direction, float maxDistance);

/// Builds the gates of the current dungeon floor, all closed. They hold for as long as its grid does.
void ConfigureProjectileCorridors(std::span<const DungeonRoomInfo> rooms, const CorridorControls& controls);
void SetProjectileCorridorState(std::string_view controller, bool blocked);
bool IsDungeonGateClosed(GridCell cell);

// Paths. They lead round the obstacles that `RefreshPathObstacles` last gathered in this location.
void RefreshPathObstacles(Vec2 origin);
bool LiveCellBlocked(Vec2 world);
bool IsPathSegmentWalkable(Vec2 from, Vec2 to, bool allowWater);
/// See `PathFinder::TryFindPath`.
bool TryFindPath(Vec2 from, Vec2 to, std::vector<Vec2>& path, bool allowWater);

}  // namespace cinder::ClientGridData

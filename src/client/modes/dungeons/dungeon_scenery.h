#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

class Object;
class SpriteRenderer;

/// A generated dungeon's look: the colour of chosen sprites on chosen floors, and one architecture object a floor. It
/// is packed as JSON at "DungeonAppearance/Gen_dungeon_N".
struct DungeonSceneryLook {
    struct Surface {
        std::string sprite;
        /// Over 255: 255 keeps the colour.
        int32_t brightness = 255;
        /// Bit k: floor k + 1.
        int32_t floors = 0;
        static void Fields(auto& field, auto& self) {
            field("sprite", self.sprite);
            field("brightness", self.brightness);
            field("floors", self.floors);
        }
    };

    std::vector<Surface> surfaces;
    /// Template keys; element k stands on floor k + 1, and an empty one on none.
    std::vector<std::string> architecture;

    static void Fields(auto& field, auto& self) {
        field("surfaces", self.surfaces);
        field("architecture", self.architecture);
    }

    /// "Gen_dungeon_<n>" and the floor number of a generated floor's key; none for any other key or a floor outside
    /// 1 to 31.
    struct GeneratedFloor {
        std::string dungeon;
        int32_t floor = 0;
    };
    static std::optional<GeneratedFloor> ParseFloorKey(std::string_view floorKey);

    /// Tints the rooms, and returns the floor's architecture object that it made, if any.
    static Object* Apply(std::string_view floorKey, std::span<const Ref<Object>> rooms);
};

/// The trees of the forest floors: each whose trunk does not stand on walled cells of the walk grid moves to the
/// nearest free spot that does, or is hidden, so that no tree stands in a path.
namespace DungeonForestTrees {

/// The child of a room that holds its trees.
inline constexpr std::string_view kTreesPath = "Декорации/Оформление (Дубовый лес)";
/// Cells searched round a tree, in each direction.
inline constexpr int kSearchRadius = 12;

using CellOfPoint = std::function<GridCell(Vec2)>;
using CellCentre = std::function<Vec2(GridCell)>;
using IsWallCell = std::function<bool(GridCell)>;
using Changed = std::function<void(Object&)>;

bool IsForest(std::string_view floorKey);
/// The foot of a known tree's trunk, in the world.
std::optional<Vec2> TryGetTrunk(const SpriteRenderer& renderer);
/// The cell and its four neighbours are all walled.
bool SolidFoot(GridCell cell, const IsWallCell& isWall);
/// Takes the 3 by 3 cells round `cell`.
void Reserve(GridCell cell, std::unordered_set<GridCell, GridCellHash>& occupied);
void ClearPaths(std::span<const Ref<Object>> rooms, const CellOfPoint& cellOf, const CellCentre& centreOf,
                const IsWallCell& isWall, const Changed& changed = {});

}  // namespace DungeonForestTrees
}  // namespace cinder

#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

struct DungeonRoomInfo;

/// From the id of a corridor to that of the room whose state opens and closes it.
using CorridorControls = std::map<std::string, std::string, std::less<>>;

/// The corridors of a dungeon floor that stop shots while they are closed.
class ProjectileGates {
public:
    ProjectileGates() = default;
    /// Every gate starts closed.
    ProjectileGates(const GridFrame& frame, std::span<const DungeonRoomInfo> rooms, const CorridorControls& controls);

    void SetBlocked(std::string_view controller, bool blocked);
    const GridCellSet& ClosedCells() const { return _closed; }

private:
    std::map<std::string, std::vector<GridCell>, IgnoreCaseLess> _cellsByController;
    GridCellSet _closed;
};

}  // namespace cinder

/*
 * Works out which grid cells stop shots while a corridor is closed, and keeps the closed ones in
 * one set. The constructor walks the rooms, files the cells of each corridor that has a controller
 * under that controller, then closes them all. `SetBlocked` only moves a controller's stored cells
 * into or out of the set, so the geometry is worked out once.
 */
#include "client/world/grids/projectile_gates.h"

#include <algorithm>
#include <cstdint>

#include "shared/grid/cell_bits.h"
#include "shared/protocol/messages/modes/dungeon.h"

namespace cinder {
namespace {

constexpr int32_t kCorridorRoomType = 1;
/// How far a gate reaches into the rooms at its ends.
constexpr float kRoomInset = 1.5f;
/// No corridor is so large; the figures come from a server.
constexpr int kMostCellsAcross = 2048;

/// A room's floor, whose sides run along the axes of the grid.
struct Floor {
    // The inset comes off each side: a 10 by 8 room with an inset of 1.5 gets half sizes of 3.5
    // and 2.5. A room 3 wide gets 0, so it has no area and holds nothing.
    Floor(const DungeonRoomInfo& room, float inset)
        : center(room.worldX, room.worldY), half(Vec2(room.width, room.height) * 0.5f - inset) {}

    bool HasArea() const { return half.x > 0 && half.y > 0; }

    bool Holds(const GridFrame& frame, Vec2 point) const {
        const Vec2 offset = glm::abs(frame.VectorToAxes(point - center));
        return HasArea() && offset.x <= half.x && offset.y <= half.y;
    }

    GridExtent CellsAround(const GridFrame& frame) const {
        const auto cellAt = [&](Vec2 corner) { return frame.WorldToGrid(center + frame.VectorToWorld(corner)); };
        // The spare cell on each side allows for rounding at the corners; `Holds` makes the exact
        // choice afterwards.
        const GridExtent cells{cellAt(-half) - 1, cellAt(half) + 1};
        return cells.IsUsable() && std::max(cells.Size().x, cells.Size().y) <= kMostCellsAcross ? cells : GridExtent();
    }

    Vec2 center;
    Vec2 half;
};

void AddGateCells(const GridFrame& frame, const Floor& corridor, std::span<const DungeonRoomInfo> rooms,
                  std::vector<GridCell>& gate) {
    const GridExtent cells = corridor.CellsAround(frame);
    for (int y = cells.min.y; y <= cells.max.y; ++y) {
        for (int x = cells.min.x; x <= cells.max.x; ++x) {
            const Vec2 point = frame.GridToWorld({x, y});
            // Corridors are passed over, since the one being filled is itself in `rooms` and would
            // rule out its own cells.
            const auto holdsPoint = [&](const DungeonRoomInfo& room) {
                return room.roomType != kCorridorRoomType && Floor(room, kRoomInset).Holds(frame, point);
            };
            if (corridor.Holds(frame, point) && std::ranges::none_of(rooms, holdsPoint)) gate.emplace_back(x, y);
        }
    }
}

}  // namespace

ProjectileGates::ProjectileGates(const GridFrame& frame, std::span<const DungeonRoomInfo> rooms,
                                 const CorridorControls& controls) {
    for (const DungeonRoomInfo& room : rooms) {
        if (room.roomType != kCorridorRoomType || room.roomId.empty()) continue;
        const auto control = controls.find(room.roomId);
        if (control == controls.end() || IsBlank(control->second)) continue;
        // Corridors with the same controller, whatever its letter case, add to one list and so
        // open and close together.
        AddGateCells(frame, Floor(room, 0), rooms, _cellsByController[control->second]);
    }
    for (const auto& [controller, cells] : _cellsByController) _closed.insert(cells.begin(), cells.end());
}

void ProjectileGates::SetBlocked(std::string_view controller, bool blocked) {
    const auto gate = _cellsByController.find(controller);
    if (gate == _cellsByController.end()) return;
    for (const GridCell& cell : gate->second) {
        if (blocked) {
            _closed.insert(cell);
        } else {
            _closed.erase(cell);
        }
    }
}

}  // namespace cinder

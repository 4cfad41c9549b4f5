/*
 * Turns a floor's JSON source into two binary entries, the room file and the walk grid. `GridOf`
 * places each room of the layout, adds up node offsets to find its wall sprites, and sets the bit
 * of the cell under each. `WorldToCell` and `CornerToWorld` are inverses of each other and must
 * change together, since the first chooses the blocked cells and the second gives the grid's
 * bounds in the world.
 */
#include "tools/bake/dungeons/dungeon_floors.h"

#include <cmath>
#include <string>

#include "base/json.h"
#include "shared/dungeons/room_file.h"
#include "shared/grid/base_grids_binary.h"
#include "tools/bake/source.h"

namespace cinder::bake {
namespace {

using namespace DungeonRoomData;

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

/// Where a layout puts a room, for the grid.
struct Placement {
    std::string room;
    Vec2 at{0};
    static void Fields(auto& field, auto& self) {
        field("room", self.room);
        field("at", self.at);
    }
};

/// The grid of the scene that the floor is placed in.
struct GridPlan {
    Vec2i size{96, 96};
    Vec2 origin{0};
    float rotateZDegrees = 45;
    /// Sprites that wall their cells off.
    std::vector<std::string> wallSprites;
    static void Fields(auto& field, auto& self) {
        field("size", self.size);
        field("origin", self.origin);
        field("rotateZDegrees", self.rotateZDegrees);
        field("wallSprites", self.wallSprites);
    }
};

struct FloorSource {
    std::string floor;
    Floor data;
    /// The registry's sprite keys by index, so that the grid knows which sprites are walls.
    std::vector<std::string> spriteKeys;
    std::vector<Placement> layout;
    GridPlan grid;
    static void Fields(auto& field, auto& self) {
        field("floor", self.floor);
        field("data", self.data);
        field("spriteKeys", self.spriteKeys);
        field("layout", self.layout);
        field("grid", self.grid);
    }
};

// Doubling the height undoes the flattening of the world, and the turn is then taken back. At 45
// degrees with the origin at 0, the world point (0, 0.707) becomes (0, 1.414) and lands on the
// cell corner (1, 1).
Vec2 WorldToCell(const GridPlan& grid, Vec2 world) {
    const float a = grid.rotateZDegrees * kRadiansPerDegree;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float dx = world.x - grid.origin.x;
    const float dy = 2 * (world.y - grid.origin.y);
    return {dx * c + dy * s, -dx * s + dy * c};
}

// Turns first and halves the height afterwards: at 45 degrees the corner (1, 1) goes to (0, 0.707)
// from the origin.
Vec2 CornerToWorld(const GridPlan& grid, Vec2 cell) {
    const float a = grid.rotateZDegrees * kRadiansPerDegree;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return grid.origin + Vec2(cell.x * c - cell.y * s, 0.5f * (cell.x * s + cell.y * c));
}

/// Walls off the cells under every wall sprite of the placed rooms, walking each room's tree from its root.
Bytes GridOf(const FloorSource& source) {
    const GridPlan& plan = source.grid;
    const size_t cells = static_cast<size_t>(plan.size.x) * static_cast<size_t>(plan.size.y);
    // One bit for each cell, rounded up to whole bytes: 96 by 96 cells take 1152 bytes.
    Bytes wall((cells + 7) / 8);
    for (const Placement& placement : source.layout) {
        const auto room = source.data.rooms.find(placement.room);
        if (room == source.data.rooms.end()) {
            // The location is empty because the file is not known here; `BakeDungeonFloor` catches
            // the error and adds the path.
            throw BakeError({}, "the layout places a room \"" + placement.room + "\" that the floor has not");
        }
        std::vector<Vec2> positions(room->second.nodes.size());
        for (size_t i = 0; i < room->second.nodes.size(); ++i) {
            const Node& node = room->second.nodes[i];
            // A parent counts only if it stands earlier in the list, as its position is then
            // already known. Any other node starts from the place of the room.
            const Vec2 parent =
                node.parent >= 0 && static_cast<size_t>(node.parent) < i ? positions[node.parent] : placement.at;
            positions[i] = parent + Vec2(node.pos);
            for (const Comp& comp : node.comps) {
                if (comp.type != CompType::SpriteRenderer || comp.sprite.kind != static_cast<uint8_t>(RefKind::Asset))
                    continue;
                const auto index = static_cast<size_t>(comp.sprite.asset);
                // An index beyond the registry's keys is passed over, not reported.
                if (index >= source.spriteKeys.size()) continue;
                if (std::ranges::find(plan.wallSprites, source.spriteKeys[index]) == plan.wallSprites.end()) continue;
                const Vec2 cell = WorldToCell(plan, positions[i]);
                // A plain cast would round -0.3 to 0 and wall off a border cell for a sprite
                // outside the grid; `floor` gives -1, which is dropped below.
                const int x = static_cast<int>(std::floor(cell.x));
                const int y = static_cast<int>(std::floor(cell.y));
                if (x < 0 || y < 0 || x >= plan.size.x || y >= plan.size.y) continue;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(plan.size.x) + static_cast<size_t>(x);
                // In a grid 96 wide, cell (3, 1) has index 99, which is bit 3 of byte 12. Several
                // sprites may share a cell, since the bit is only ever set.
                wall[at / 8] |= static_cast<uint8_t>(1 << at % 8);
            }
        }
    }
    using namespace BaseGridsBinary;
    File file;
    file.header.gridOffset = plan.origin;
    file.header.rotateZDegrees = plan.rotateZDegrees;
    Record& record = file.records.emplace_back();
    record.locationKey = source.floor;
    record.minG = GridCell(0);
    // The last cell is included: a size of 96 gives 95.
    record.maxG = plan.size - 1;
    // For a turn between 0 and 90 degrees the grid's corners are the extremes: the far end of y is
    // leftmost, the origin lowest, the far end of x rightmost and the opposite corner highest. At
    // 45 degrees, 96 by 96 cells reach about 67.9 to either side and as far up.
    record.worldMin = Vec2(CornerToWorld(plan, Vec2(0, static_cast<float>(plan.size.y))).x, plan.origin.y);
    record.worldMax =
        Vec2(CornerToWorld(plan, Vec2(static_cast<float>(plan.size.x), 0)).x, CornerToWorld(plan, Vec2(plan.size)).y);
    record.blockedBitset = std::move(wall);
    return Write(file);
}

std::string AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::vector<Entry> BakeDungeonFloor(const Source& source) {
    const auto parsed = FromJson<FloorSource>(source.bytes);
    if (!parsed) throw BakeError({source.path}, parsed.error());
    // The key is part of both entries' names, so it cannot be left empty.
    if (parsed->floor.empty()) throw BakeError({source.path}, "a floor names its key");
    const std::string folder = "DungeonRoomsData/" + parsed->floor;
    Bytes grid;
    try {
        grid = GridOf(*parsed);
    } catch (const BakeError& error) {
        throw BakeError({source.path}, error.what());
    }
    return {{EntryKind::Binary, folder + "/rooms", source.path, AsText(Write(parsed->data))},
            {EntryKind::Binary, folder + "/grid", source.path, AsText(grid)}};
}

}  // namespace cinder::bake

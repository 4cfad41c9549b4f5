/*
 * Checks how a room key is split into floor and room, and which asset indices a floor counts as
 * used. Both tests call plain functions on values built in place, with no engine or files.
 */
#include "client/modes/dungeons/room_keys.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

namespace cinder::DungeonRoomData {
namespace {

// Either slash separates and empty segments are skipped, so "Floor//Chest" gives Floor and Chest.
// A key with fewer than two real segments gives nothing.
TEST(DungeonRoomKeys, SplitIntoFloorAndRoom) {
    const struct {
        std::string_view key;
        std::optional<std::string_view> floor;
        std::string_view room;
    } cases[] = {
        {"Prefabs/Dungeon/Gen_dungeon_1_floor1_a/Start", "Gen_dungeon_1_floor1_a", "Start"},
        {"Gen_dungeon_1_floor1_a\\Exit\\", "Gen_dungeon_1_floor1_a", "Exit"},
        {"Floor//Chest", "Floor", "Chest"},
        {"Start", std::nullopt, ""},
        {"/Start", std::nullopt, ""},
        {"//Start", std::nullopt, ""},
        {"Floor/", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& given : cases) {
        const auto split = SplitKey(given.key);
        // Stops the test on a mismatch, so that neither optional is dereferenced while empty
        // below.
        ASSERT_EQ(split.has_value(), given.floor.has_value()) << given.key;
        if (!split) continue;
        EXPECT_EQ(split->floor, *given.floor) << given.key;
        EXPECT_EQ(split->roomName, given.room) << given.key;
    }
}

// Indices from 40 up mark what must be left out: a plain node's asset, a reference of kind 2 and
// one of kind 7. The instance's -1 stays in the set, so callers must expect an index that is no
// valid position.
TEST(DungeonRoomKeys, AFloorNamesTheAssetsThatItUses) {
    Floor floor;
    Node instance{.instance = true, .asset = -1};
    Node plain{.asset = 40};  // Not an instance: its asset is not used.
    Comp sprite;
    sprite.sprite = {.kind = 1, .asset = 3};
    sprite.materials = {{.kind = 1, .asset = 4}, {.kind = 2, .asset = 41}};
    sprite.physicsMaterial = {.kind = 7, .asset = 42};
    plain.comps.push_back(sprite);
    Override added;
    added.op = OverrideOp::AddComp;
    added.data.refs = {{.kind = 1, .asset = 5}};
    added.data.physicsMaterial = {.kind = 1, .asset = 6};
    instance.overrides.push_back(added);
    floor.rooms["A"].nodes = {instance, plain};
    floor.rooms["B"].nodes = {Node{.instance = true, .asset = 2}};
    EXPECT_EQ(ReferencedAssetIndices(floor), (std::set<int32_t>{-1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace cinder::DungeonRoomData

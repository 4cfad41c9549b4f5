#include "client/modes/dungeons/floor_cache.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/platform/storage/files.h"
#include "tests/support/engine/engine_test.h"

namespace cinder::DungeonRoomData {
namespace {

namespace fs = std::filesystem;

const Bytes kRooms{'D', 'R', 'M', '1'};
const Bytes kGrid{1, 2, 3};

/// Each test has a data folder of its own.
class DungeonFloorCache : public EngineTest {};

std::string FileText(const fs::path& file) {
    return ReadFileText(file).value_or("<none>");
}

TEST_F(DungeonFloorCache, AFloorCountsAsCachedForTheVersionInItsFile) {
    ASSERT_TRUE(InstallFloorContent("Gen_dungeon_1_floor1_a", " 3 ", kRooms, kGrid));
    const fs::path folder = CacheRoot() / "Gen_dungeon_1_floor1_a";
    EXPECT_EQ(ReadFileBytes(folder / "rooms.bytes").value(), kRooms);
    EXPECT_EQ(ReadFileBytes(folder / "grid.bytes").value(), kGrid);
    EXPECT_EQ(FileText(folder / "version.txt"), " 3 ");
    // The file's text is trimmed, the version asked for is not.
    EXPECT_TRUE(HasCachedFloor("Gen_dungeon_1_floor1_a", "3"));
    EXPECT_FALSE(HasCachedFloor("Gen_dungeon_1_floor1_a", " 3 "));
    EXPECT_FALSE(HasCachedFloor("Gen_dungeon_1_floor1_a", "4"));
    EXPECT_FALSE(HasCachedFloor("Gen_dungeon_1_floor1_a", ""));

    ASSERT_TRUE(ReplaceFile(folder / "version.txt", std::string_view("3\n")));
    EXPECT_TRUE(HasCachedFloor("Gen_dungeon_1_floor1_a", "3"));
    ASSERT_TRUE(RemoveFile(folder / "grid.bytes"));
    EXPECT_FALSE(HasCachedFloor("Gen_dungeon_1_floor1_a", "3"));
}

TEST_F(DungeonFloorCache, RefusesWhatItCannotKeep) {
    EXPECT_FALSE(InstallFloorContent("Refused", "1", kRooms, {}));
    EXPECT_FALSE(InstallFloorContent("Refused", "1", {}, kGrid));
    EXPECT_FALSE(InstallFloorContent("Refused", "", kRooms, kGrid));
    EXPECT_FALSE(fs::exists(CacheRoot() / "Refused"));
    const std::string_view unsafe[] = {"", ".", "..", "a/b", "a\\b", "../Floor", std::string_view("a\0b", 3)};
    for (const std::string_view key : unsafe) {
        EXPECT_FALSE(IsSafeFloorKey(key)) << key;
        EXPECT_FALSE(InstallFloorContent(key, "1", kRooms, kGrid)) << key;
        EXPECT_FALSE(HasCachedFloor(key, "1")) << key;
        EXPECT_FALSE(GetCachedGrid(key)) << key;
    }
    EXPECT_FALSE(fs::exists(CacheRoot().parent_path() / "Floor"));
    EXPECT_TRUE(IsSafeFloorKey("Gen_dungeon_1_floor1_a"));
    EXPECT_TRUE(IsSafeFloorKey("Лаборатория 2"));
}

// Departs from the written rule, which replaced the files in place beside the old version file: an update cut off
// half way left a mixed floor that still counted as the old version.
TEST_F(DungeonFloorCache, AnUpdateCutOffLeavesNoFloorOfEitherVersion) {
    ASSERT_TRUE(InstallFloorContent("Cut", "1", kRooms, kGrid));
    const fs::path folder = CacheRoot() / "Cut";
    // A folder where the grid goes makes its replacing fail after the room file has been replaced.
    ASSERT_TRUE(RemoveFile(folder / "grid.bytes"));
    fs::create_directories(folder / "grid.bytes" / "in the way");
    EXPECT_FALSE(InstallFloorContent("Cut", "2", Bytes{9, 9}, Bytes{8}));
    EXPECT_FALSE(fs::exists(folder / "version.txt"));
    EXPECT_FALSE(HasCachedFloor("Cut", "1"));
    EXPECT_FALSE(HasCachedFloor("Cut", "2"));
    // Departs too from "with no entry for a floor, any cached copy is acceptable": a copy without its version file is
    // one whose update was cut off, the new room file beside the old grid, so it does not serve even then.
    EXPECT_FALSE(GetCachedGrid("Cut"));
    EXPECT_EQ(FloorRoomFileBytes("Cut"), std::nullopt);  // Nothing is packed for this floor.
}

TEST_F(DungeonFloorCache, TheCachedCopyServesUnlessTheServerNamesAnotherVersion) {
    ASSERT_TRUE(InstallFloorContent("Served", "W", kRooms, kGrid));
    // No version declared: any whole cached copy serves.
    EXPECT_EQ(GetCachedGrid("Served"), kGrid);
    EXPECT_EQ(FloorRoomFileBytes("Served"), kRooms);

    SetExpectedVersion("Served", "V");
    EXPECT_FALSE(GetCachedGrid("Served"));
    EXPECT_EQ(FloorRoomFileBytes("Served"), std::nullopt);  // Nothing is packed for this floor.

    SetExpectedVersion("Served", "W");
    EXPECT_EQ(GetCachedGrid("Served"), kGrid);
    SetExpectedVersion("Served", "V");
    SetExpectedVersion("Served", "");
    EXPECT_EQ(FloorRoomFileBytes("Served"), kRooms);
    EXPECT_FALSE(GetCachedGrid("Never installed"));
}

TEST_F(DungeonFloorCache, AFloorIsParsedOnceUntilNewContentComes) {
    Floor first;
    first.rooms["Start"];
    ASSERT_TRUE(InstallFloorContent("Held", "1", Write(first), kGrid));
    const auto loaded = LoadFloor("Held");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, first);
    EXPECT_EQ(LoadFloor("Held"), loaded);

    Floor second;
    second.rooms["Exit"];
    ASSERT_TRUE(InstallFloorContent("Held", "2", Write(second), kGrid));
    const auto reloaded = LoadFloor("Held");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(*reloaded, second);
    EXPECT_EQ(*loaded, first);  // Whoever still builds from the old floor keeps it.

    ASSERT_TRUE(InstallFloorContent("Held", "3", AsBytes("not a room file"), kGrid));
    EXPECT_FALSE(LoadFloor("Held"));
    EXPECT_EQ(log.TakeErrors(), std::vector<std::string>{
                                    "[DungeonRoomData] Не удалось прочитать данные этажа Held: не файл комнат данжа"});
    EXPECT_FALSE(LoadFloor("Nowhere"));
}

TEST_F(DungeonFloorCache, PackedPathsUseTheLastFolder) {
    EXPECT_EQ(LastSegment(""), std::nullopt);
    EXPECT_EQ(LastSegment("Floor"), "Floor");
    EXPECT_EQ(LastSegment("Prefabs\\Dungeon\\Floor"), "Floor");
    EXPECT_EQ(LastSegment("Prefabs/Dungeon/Floor//"), "Floor");
    EXPECT_EQ(LastSegment("///"), "");
    EXPECT_EQ(GridResourcePath("Prefabs/Dungeon/Gen_dungeon_1_floor1_a/"),
              "DungeonRoomsData/Gen_dungeon_1_floor1_a/grid");
    EXPECT_EQ(GridResourcePath("/"), std::nullopt);
    EXPECT_EQ(GridResourcePath(".."), "DungeonRoomsData/../grid");
    EXPECT_EQ(FloorAssetsResourcePath("Prefabs\\Gen_dungeon_1_floor1_a"),
              "DungeonRoomsData/Gen_dungeon_1_floor1_a/_RoomAssets");
    EXPECT_EQ(FloorAssetsResourcePath("Prefabs/.."), std::nullopt);
}

}  // namespace
}  // namespace cinder::DungeonRoomData

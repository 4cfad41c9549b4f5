// The process is killed at a seeded moment while it saves a map of the editor and a drawn item, or a dungeon floor's
// cache, round after round: each opens afterwards as the round before or the last round, never damaged.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/parse.h"
#include "client/modes/dungeons/floor_cache.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/test_process.h"

namespace cinder {
namespace {

constexpr const char* kFolderVariable = "CINDER_FILES_FOLDER";
constexpr const char* kReadyVariable = "CINDER_FILES_READY";
constexpr std::string_view kMapName = "Раунды";
constexpr std::string_view kItemId = "a1b2c3d4e5f6";
constexpr const char* kCacheVariable = "CINDER_FILES_FLOOR_CACHE";
constexpr std::string_view kFloor = "Gen_dungeon_1_floor1_a";

/// A map whose width tells its round, with enough objects that writing it takes a while.
MapEditorMap MapOfRound(int round) {
    MapEditorMap map;
    map.name = std::string(kMapName);
    map.sizeX = static_cast<float>(20 + round % 900);
    for (int index = 0; index < 400; ++index)
        map.objects.push_back(
            {.k = "Береза", .x = static_cast<float>(index % 20), .y = static_cast<float>(index / 20)});
    return map;
}

CustomItem ItemOfRound(int round) {
    CustomItem item;
    item.id = std::string(kItemId);
    item.name = "Фонарь";
    item.desc = fmt::format("раунд {}", round);
    item.kind = 1;
    item.png = CustomItem::Encode(std::vector<uint8_t>(4 * 16 * 16, 200), 16, 16);
    return item;
}

/// Saves the map, then the item, round after round until it is killed; writes a byte to `ready` once the first round
/// is saved, so that the seeded moment falls among the saves.
[[noreturn]] void SaveForever(int ready) {
    for (int round = 1;; ++round) {
        MapEditorMap map = MapOfRound(round);
        static_cast<void>(MapEditorStorage::Save(map, kMapName, false));
        static_cast<void>(CustomItemStorage::Save(ItemOfRound(round), false));
        if (round == 1) static_cast<void>(write(ready, "!", 1));
    }
}

/// A floor's room file and grid of a round: both large enough that writing them takes a while, and each names its
/// round at its start.
Bytes FloorFileOfRound(std::string_view kind, int round) {
    Bytes bytes(64 * 1024, static_cast<uint8_t>(round));
    const std::string head = fmt::format("{} {};", kind, round);
    std::ranges::copy(head, bytes.begin());
    return bytes;
}

/// The round that a file of `FloorFileOfRound` names, or -1.
int RoundOfFloorFile(std::string_view kind, const std::optional<Bytes>& bytes) {
    if (!bytes) return -1;
    const std::string text(bytes->begin(), bytes->begin() + std::min<size_t>(bytes->size(), 32));
    const std::string start = fmt::format("{} ", kind);
    if (!text.starts_with(start) || text.find(';') == std::string::npos) return -1;
    return ParseInt(std::string_view(text).substr(start.size(), text.find(';') - start.size())).value_or(-1);
}

[[noreturn]] void InstallFloorForever(int ready) {
    for (int round = 1;; ++round) {
        static_cast<void>(DungeonRoomData::InstallFloorContent(
            kFloor, std::to_string(round), FloorFileOfRound("rooms", round), FloorFileOfRound("grid", round)));
        if (round == 1) static_cast<void>(write(ready, "!", 1));
    }
}

class KilledFileSave : public EngineTest, public testing::WithParamInterface<int> {
protected:
    /// Starts this test again as the process that saves, waits for its first round, and kills it at the seeded moment.
    void KillWhileSaving(std::span<const std::string> more) {
        std::mt19937 random(GetParam());
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::vector<std::string> variables{fmt::format("{}={}", kFolderVariable, data.Path().string()),
                                           fmt::format("{}={}", kReadyVariable, ready[1])};
        variables.insert(variables.end(), more.begin(), more.end());
        const pid_t child = StartThisTestAlone(variables, data.Path() / "saver.log");
        close(ready[1]);
        ASSERT_GT(child, 0);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1) << ReadFileText(data.Path() / "saver.log").value_or("");
        close(ready[0]);
        ASSERT_NO_FATAL_FAILURE(KillAfter(child,
                                          std::chrono::microseconds(std::uniform_int_distribution(0, 200000)(random)),
                                          data.Path() / "saver.log"));
        ProvideService<Folders>(data.Path(), data.Path() / "cache");
    }

    TemporaryFolder data;
};

TEST_P(KilledFileSave, LeavesTheOldOrTheNewMapAndItem) {
    if (const char* folder = std::getenv(kFolderVariable)) {  // This is the process that saves.
        ProvideService<Folders>(folder, std::filesystem::path(folder) / "cache");
        SaveForever(std::atoi(std::getenv(kReadyVariable)));
    }
    KillWhileSaving({});
    if (HasFatalFailure()) return;
    const auto map = MapEditorStorage::Load(kMapName, false);
    ASSERT_TRUE(map) << map.error();
    const int mapRound = static_cast<int>(map->sizeX) - 20;
    EXPECT_EQ(map->objects.size(), 400u);
    const auto item = CustomItemStorage::Find(kItemId, false);
    ASSERT_TRUE(item) << "the item of the first round at least";
    ASSERT_TRUE(item->desc.starts_with("раунд "));
    const int itemRound = ParseInt(item->desc.substr(std::string_view("раунд ").size())).value_or(-1);
    RecordProperty("round", itemRound);
    // The map of a round is saved before its item.
    EXPECT_TRUE(mapRound == itemRound % 900 || mapRound == (itemRound + 1) % 900) << mapRound << " and " << itemRound;
    EXPECT_TRUE(item->Decode()) << "its picture whole";
}

// The next run has no version from the server yet, so any whole copy serves: its room file and grid of one round, or
// none at all, which sends the floor back to the packed files.
TEST_P(KilledFileSave, LeavesTheOldOrTheNewFloorCache) {
    if (std::getenv(kCacheVariable) && std::getenv(kFolderVariable)) {
        const std::string folder = std::getenv(kFolderVariable);
        ProvideService<Folders>(folder, std::filesystem::path(folder) / "cache");
        InstallFloorForever(std::atoi(std::getenv(kReadyVariable)));
    }
    const std::string cache[] = {fmt::format("{}=1", kCacheVariable)};
    KillWhileSaving(cache);
    if (HasFatalFailure()) return;
    const int gridRound = RoundOfFloorFile("grid", DungeonRoomData::GetCachedGrid(kFloor));
    const int roomsRound = RoundOfFloorFile("rooms", DungeonRoomData::FloorRoomFileBytes(kFloor));
    RecordProperty("round", roomsRound);
    EXPECT_EQ(gridRound, roomsRound) << "the room file and the grid of one round";
    if (roomsRound > 0) {
        EXPECT_TRUE(DungeonRoomData::HasCachedFloor(kFloor, std::to_string(roomsRound)));
        EXPECT_EQ(DungeonRoomData::GetCachedGrid(kFloor), FloorFileOfRound("grid", roomsRound)) << "the grid whole";
        EXPECT_EQ(DungeonRoomData::FloorRoomFileBytes(kFloor), FloorFileOfRound("rooms", roomsRound));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeded, KilledFileSave, testing::Range(0, SeedCount(5)));

}  // namespace
}  // namespace cinder

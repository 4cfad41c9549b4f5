#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "shared/dungeons/room_file.h"

/// Where a dungeon floor's room file and walk grid come from. The server may send a floor's current files, which are
/// kept on disk by floor key beside the version that it named; otherwise the packed copies serve. A floor key is the
/// last folder of the floor's room keys.
namespace cinder::DungeonRoomData {

/// Not empty, not "." or "..", and without a folder separator or a character that a file name cannot hold. Nothing
/// touches the disk for any other key.
bool IsSafeFloorKey(std::string_view key);

/// What follows the last "/" or "\", trailing ones left out; none for an empty path.
std::optional<std::string> LastSegment(std::string_view path);

/// The data folder's "DungeonRoomsData", with a folder for each floor.
std::filesystem::path CacheRoot();

/// The version that the server declares for a floor; an empty one forgets it. Kept for the run only. While a floor has
/// none, any whole cached copy of it serves: one whose version file is there.
void SetExpectedVersion(std::string_view floorKey, std::string_view version);

/// Whether both files of the floor are on disk and its version file, trimmed, is `version`.
bool HasCachedFloor(std::string_view floorKey, std::string_view version);

/// Keeps the files as they came, the version last, so that a floor only counts as cached once both are whole.
bool InstallFloorContent(std::string_view floorKey, std::string_view version, ByteView rooms, ByteView grid);

/// The cached walk grid, when the cached copy of the floor serves.
std::optional<Bytes> GetCachedGrid(std::string_view floorKey);

/// "DungeonRoomsData/<floor>/grid", packed.
std::optional<std::string> GridResourcePath(std::string_view floorKey);
/// "DungeonRoomsData/<floor>/_RoomAssets", packed.
std::optional<std::string> FloorAssetsResourcePath(std::string_view floorKey);

/// The floor's room file: the cached one when it serves and can be read, else the packed one; none when neither is
/// there.
std::optional<Bytes> FloorRoomFileBytes(std::string_view floor);

/// The floor's parsed room file, held until another floor is loaded or new content is installed for this one. A file
/// that cannot be read is logged and gives none; it is not tried again from the other copy.
std::shared_ptr<const Floor> LoadFloor(std::string_view floor);
/// Drops the parsed floor held in memory.
void ForgetLoadedFloor();
/// Holds `parsed` as the parsed floor of that name.
void KeepLoadedFloor(std::string_view floor, std::shared_ptr<const Floor> parsed);

}  // namespace cinder::DungeonRoomData

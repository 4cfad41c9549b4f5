#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "shared/dungeons/room_file.h"

namespace cinder::DungeonRoomData {

/// A room key of a layout, "<folders>/<floor>/<room>", taken apart.
struct RoomKey {
    std::string floor;
    std::string roomName;
};

/// "\" counts as "/", and trailing ones are left out. A key with no folder before its room, or with an empty floor or
/// room name, names no room of a room file.
std::optional<RoomKey> SplitKey(std::string_view key);

/// The registry indices that a floor uses: those of its template instances, negative ones too, and those of the asset
/// references of every component, an override's included.
std::set<int32_t> ReferencedAssetIndices(const Floor& floor);

}  // namespace cinder::DungeonRoomData

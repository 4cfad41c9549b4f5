#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "client/modes/dungeons/room_assets.h"
#include "shared/dungeons/room_file.h"

namespace cinder {
class Component;
class Object;
}  // namespace cinder

/// Turns a room of a parsed room file into live objects, and holds the floor's asset registry beside its parsed file:
/// one floor at a time.
namespace cinder::DungeonRoomData {

/// The room of `roomKey` built from its floor's room file, its root named with "(Clone)" and active as its file says;
/// null when the key names no room of a readable floor whose assets are all there.
Object* Instantiate(std::string_view roomKey, Vec3 position);

/// The floor's assets by room file index, once every index that `floor` uses was found; null otherwise, logged.
const std::vector<DungeonRoomAssets::Resolved>* LoadAssets(std::string_view floorName,
                                                           const std::shared_ptr<const Floor>& floor);
/// Forgets the registry and the parsed floor; whether a registry was held.
bool ReleaseCachedAssets();
/// The same unless the held registry is that of `floorKey`'s floor; whether anything was released.
bool ReleaseAssetsForDifferentFloor(std::string_view floorKey);

/// Builds `room` at the top of the active scene. Script components get their data once every object exists, and the
/// root stays inactive until then. Null for a room without objects, or one whose tree does not hold together.
Object* Build(const Room& room, const std::vector<DungeonRoomAssets::Resolved>* assets, std::optional<Vec3> position,
              std::optional<Quat> rotation, const DungeonRoomAssets* registry);

/// Stores `value` in the reference field at `path` of `target`, where "field.Array.data[2]" means "field[2]". False
/// when the path does not lead to a field that takes it.
bool SetField(Component& target, std::string_view path, Object& value);

/// The component at that index of the object's components, counted as room files count them: its placement first.
Component* ComponentAt(Object* object, int32_t index);

}  // namespace cinder::DungeonRoomData

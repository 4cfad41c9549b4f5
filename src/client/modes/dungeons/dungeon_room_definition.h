#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Collider;

/// The side of a room that a door is on.
enum class DungeonDoorDirection : int32_t { North = 0, East = 1, South = 2, West = 3 };

/// One door of a room and the door of the room that it leads to. The client carries it for the room data only.
class DungeonDoorPoint final : public Component {
public:
    /// The name by which room files know it.
    static constexpr std::string_view kFullTypeName = "CinderBarrow.Dungeons.DungeonDoorPoint";
    static void Describe(TypeBuilder<DungeonDoorPoint>& type);

    const std::string& DoorId() const { return doorId; }
    DungeonDoorDirection Direction() const { return direction; }
    const std::string& ConnectedRoomId() const { return connectedRoomId; }
    const std::string& ConnectedDoorId() const { return connectedDoorId; }

    std::string doorId;
    DungeonDoorDirection direction = DungeonDoorDirection::North;
    std::string connectedRoomId;
    std::string connectedDoorId;
};

/// Names a room of a dungeon floor, as layouts and room states do.
class DungeonRoomDefinition final : public Component {
public:
    /// The name by which room files know it.
    static constexpr std::string_view kFullTypeName = "CinderBarrow.Dungeons.DungeonRoomDefinition";
    static void Describe(TypeBuilder<DungeonRoomDefinition>& type);

    const std::string& RoomId() const { return roomId; }
    Vec2i RoomSize() const { return roomSize; }
    const Ref<Object>& SpawnPoint() const { return spawnPoint; }
    const std::vector<Ref<DungeonDoorPoint>>& Doors() const { return doors; }

    /// The room id of the nearest definition at or above `object`; empty when there is none.
    static std::string RoomIdAbove(const Object& object);

    std::string roomId;
    Vec2i roomSize{20, 14};
    Ref<Object> spawnPoint;
    std::vector<Ref<DungeonDoorPoint>> doors;
};

/// Tells the server once when the local player first walks into its room during a dungeon session.
class DungeonRoomTrigger final : public Component {
public:
    static void Describe(TypeBuilder<DungeonRoomTrigger>& type);

    std::string roomId;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnEntered(const Ref<Collider>& other);

    /// Fresh only on a newly built trigger: a rebuilt room reports again.
    bool _triggered = false;
};

}  // namespace cinder

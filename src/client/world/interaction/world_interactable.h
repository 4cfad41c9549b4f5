#pragma once

#include <cstdint>

#include "engine/scene/object.h"

namespace cinder {

/// The kinds of usable world objects, in the order in which the interaction scan prefers them within one shape.
enum class WorldObjectKind : uint8_t {
    Corpse,
    Bush,
    Bonfire,
    FishingZone,
    Fence,
    AllyNpc,
    Explosive,
    DungeonPortal,
    DungeonStartRoom,
    DungeonExitRoom,
    DungeonChest,
    MissionBoard,
    Workbench,
    Recycler,
    Storage,
    RadioStation,
    Bike,
};

/// Carried by the view component of every world object that the local player can use. The player's interaction scan
/// tests only shapes whose object or a parent carries one, and reads what it needs of the object through it.
class IWorldInteractable {
public:
    virtual ~IWorldInteractable() = default;

    virtual WorldObjectKind InteractableKind() const = 0;
    /// The server's id of the object.
    virtual int32_t InteractableId() const = 0;
    /// The connection that placed it (fences, ally turrets, explosives, bonfires); 0 for none.
    virtual int32_t OwnerConnectionId() const { return 0; }
    /// Its owner's name is the local player's (workbenches, recyclers, storages).
    virtual bool IsOwner() const { return false; }
    /// A workbench that belongs to the location rather than to a player.
    virtual bool IsStation() const { return false; }
    /// A bonfire that burns.
    virtual bool IsActive() const { return false; }
    /// A bonfire that the server keeps out of use.
    virtual bool ServerLocked() const { return false; }
    /// A bush that has berries.
    virtual bool HasBerries() const { return true; }
    /// A radio station that may be activated now.
    virtual bool CanActivate() const { return false; }
    /// The connections on a vehicle; 0 for none.
    virtual int32_t RiderConnectionId() const { return 0; }
    virtual int32_t PassengerConnectionId() const { return 0; }
    /// What the use button does with it: opens its window, sends its request or takes the free seat.
    virtual void OnInteractButton() {}
};

/// The usable part of that kind on the object, or also on a parent.
inline IWorldInteractable* FindInteractable(const Object& object, WorldObjectKind kind, bool parents = true) {
    for (const Object* at = &object; at; at = parents ? at->Parent() : nullptr) {
        for (IWorldInteractable* part : at->GetAll<IWorldInteractable>()) {
            if (part->InteractableKind() == kind) return part;
        }
    }
    return nullptr;
}

}  // namespace cinder

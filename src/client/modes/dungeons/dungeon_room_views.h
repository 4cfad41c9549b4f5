#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"

namespace cinder {

class Collider;
struct DungeonProgressMsg;
struct DungeonRoomStateMsg;

/// A dungeon's portal in the open world: using it asks for the player's progress and opens the dungeon window on the
/// portal's dungeon.
class DungeonPortalView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<DungeonPortalView>& type);

    /// The same for a dungeon without a portal, as a dialogue's answer opens it: the next progress answer opens it.
    static void OpenRemote(int32_t dungeonId);
    /// Opens the window on that dungeon with the progress, unless the player is in a dungeon.
    static void ShowProgress(const DungeonProgressMsg& progress, int32_t dungeonId);

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::DungeonPortal; }
    int32_t InteractableId() const override { return dungeonId; }
    void OnInteractButton() override;
    void OnProgressReceived(const DungeonProgressMsg& progress);

    int32_t dungeonId = 1;
    float detectRadius = 3;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// A spot of a floor's room that the player uses from within its circle; a kind says what using it does.
class DungeonRoomSpot : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<DungeonRoomSpot>& type);

    int32_t InteractableId() const override { return 0; }

    float detectRadius = 1.5f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The spot in a floor's start room: using it offers to leave.
class DungeonStartRoomView final : public DungeonRoomSpot {
public:
    WorldObjectKind InteractableKind() const override { return WorldObjectKind::DungeonStartRoom; }
    void OnInteractButton() override;
};

/// The spot in a floor's exit room: the completion panel once the server granted the reward, else the offer to leave.
class DungeonExitRoomView final : public DungeonRoomSpot {
public:
    WorldObjectKind InteractableKind() const override { return WorldObjectKind::DungeonExitRoom; }
    void OnInteractButton() override;
};

/// A wall in a corridor room that stands until the named room is cleared, and never again after.
class DungeonCorridorBlocker final : public Component {
public:
    static void Describe(TypeBuilder<DungeonCorridorBlocker>& type);

    /// Shows the wall exactly while blocked.
    void Apply(bool blocked);
    bool IsBlocked() const { return _blocked; }
    void EditorSetBlockedBy(std::string roomId) { blockedByRoomId = std::move(roomId); }

    /// Empty: never blocked.
    std::string blockedByRoomId;
    Ref<Object> wallVisual;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnRoomState(const DungeonRoomStateMsg& message);

    bool _blocked = false;
};

/// A door that is shut while its room is fought and open once it is cleared. Every door starts shut.
class DungeonDoorBlocker final : public Component {
public:
    static void Describe(TypeBuilder<DungeonDoorBlocker>& type);

    /// Shows the locked look and enables the collider exactly when locked.
    void Apply(bool locked);
    void SetLocked(bool locked);
    bool IsLocked() const { return _isLocked; }

    Ref<Object> lockedVisual;
    Ref<Collider> blockCollider;
    /// Empty: the door ignores room states.
    std::string blockedByRoomId;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnRoomState(const DungeonRoomStateMsg& message);

    bool _isLocked = true;
};

}  // namespace cinder

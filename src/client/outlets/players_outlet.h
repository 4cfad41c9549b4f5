#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

class Object;

/// What the connection, the HUD, the inventory, the administrator panel and demos ask of the player registry. The
/// defaults hold while there is none.
struct PlayersOutlet {
    virtual ~PlayersOutlet() = default;

    /// Whether the registry is there: from the start of the client root, also before any location has loaded.
    virtual bool Exists() const { return false; }

    /// Takes the login confirmation, notices, head messages, the group's vitals, map pings, and the snapshots and
    /// deltas of players and the owner, undecoded.
    virtual void EnqueueMessage(MessageId, PayloadView) {}

    /// Whether the registry is loading a location after a login.
    virtual bool IsPersistentLoadInProgress() const { return false; }
    virtual bool IsPersistentLoadPendingForScene(int32_t /*idScene*/) const { return false; }
    /// After a scene change: prepares the bootstrap, carries the player over, restarts the map camera and asks for
    /// the first snapshots, in that order.
    virtual void EnterChangedScene() {}
    virtual void SuppressNextClanWarEntryPanelOnce() {}

    /// The object of the local player's view.
    virtual Object* LocalPlayer() const { return nullptr; }
    /// The quest NPC named by a character key (the name of one of the story's characters) near the local player in
    /// that scene. Null when the key names no character or the NPC is not near.
    virtual Object* NearbyQuestNpc(std::string_view /*characterKey*/, int32_t /*sceneId*/) const { return nullptr; }
    virtual void SetLocalLook(std::string_view /*look*/) {}
    virtual int32_t CalculatePlayerPower() const { return 0; }
    virtual void SetMony(int32_t /*money*/) {}
    /// Whether an administrator is watching another player.
    virtual bool IsSpectating() const { return false; }
    /// An administrator's watching of another player, which the server confirms.
    virtual void StartAdminSpectate(std::string_view /*nick*/) {}
    virtual void StopAdminSpectate() {}
    /// What the spectating indicator shows: the server's last word, or the nick watched.
    virtual std::string AdminSpectateMessage() const { return {}; }
    virtual std::string AdminSpectateTarget() const { return {}; }
};

}  // namespace cinder

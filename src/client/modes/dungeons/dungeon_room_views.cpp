/*
 * Gives the dungeon's portals, room spots, corridor walls and doors their behaviour. Portals and
 * spots define a circle on creation and are bound for interaction while enabled; using them leads
 * to the dungeon window, for a portal by way of a progress request and its answer. Walls and doors
 * take no input from the player and follow the server's room states, matched by room id.
 */
#include "client/modes/dungeons/dungeon_room_views.h"

#include <memory>

#include "base/log.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/modes/dungeons/dungeon_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "engine/physics/colliders.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// Session ids count from 1, and a missing registry is the same as no session.
bool InSession() {
    const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
    return registry && registry->CurrentSessionId() > 0;
}

/// A trigger circle of the radius on the object's own circle collider, else an interaction circle.
void DefineRegion(Component& view, float radius, bool resetOffset) {
    if (auto* circle = view.Owner().Get<CircleCollider>()) {
        circle->SetTrigger(true);
        circle->SetRadius(radius);
        // Room spots centre the circle on their object, while a portal keeps the offset that its
        // collider came with.
        if (resetOffset) circle->SetOffset(Vec2(0));
    } else {
        WorldInteractionAnchor::DefineCircle(view, radius);
    }
}

}  // namespace

// The portal

void DungeonPortalView::Describe(TypeBuilder<DungeonPortalView>& type) {
    type.Field("dungeonId", &DungeonPortalView::dungeonId);
    type.Field("detectRadius", &DungeonPortalView::detectRadius);
}

// The radius is read here only, so changing the field later does not resize the circle.
void DungeonPortalView::OnCreate() {
    DefineRegion(*this, detectRadius, false);
}

void DungeonPortalView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
    // Every enabled portal answers every progress message outside a session, whoever asked for it.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnDungeonProgress, &DungeonPortalView::OnProgressReceived);
    }
}

void DungeonPortalView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void DungeonPortalView::OnProgressReceived(const DungeonProgressMsg& progress) {
    ShowProgress(progress, dungeonId);
}

// Only asks for the progress; the window opens when the answer reaches `OnProgressReceived`.
void DungeonPortalView::OnInteractButton() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDungeonProgressRequest();
}

void DungeonPortalView::ShowProgress(const DungeonProgressMsg& progress, int32_t dungeonId) {
    // Checked when the answer arrives, as the player may have entered a dungeon since asking.
    if (InSession()) return;
    DungeonUI* window = DungeonUI::Instance.Get();
    if (!window) return;
    // Applied before the panel is shown, so that the panel opens on the new progress.
    window->ApplyAllProgress(progress.dungeons);
    window->ShowSelectionPanel(dungeonId);
}

void DungeonPortalView::OpenRemote(int32_t dungeonId) {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    // Without an answer the handler waits for the next progress message.
    auto subscription = std::make_shared<Subscription>();
    *subscription = client->OnDungeonProgress.Subscribe(*client, [subscription, dungeonId](const auto& progress) {
        // Makes the handler serve one message only. It reaches its own subscription through the
        // shared pointer, because the subscription is stored there only after `Subscribe` has
        // returned.
        subscription->Cancel();
        ShowProgress(progress, dungeonId);
    });
    // Sent after subscribing, so that the answer finds the handler in place.
    client->SendDungeonProgressRequest();
}

// The start and exit rooms

void DungeonRoomSpot::Describe(TypeBuilder<DungeonRoomSpot>& type) {
    type.Field("detectRadius", &DungeonRoomSpot::detectRadius);
}

void DungeonRoomSpot::OnCreate() {
    DefineRegion(*this, detectRadius, true);
}

void DungeonRoomSpot::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
}

void DungeonRoomSpot::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void DungeonStartRoomView::OnInteractButton() {
    if (!InSession()) return;
    if (DungeonUI* window = DungeonUI::Instance.Get()) window->ShowExitConfirmPanel();
}

void DungeonExitRoomView::OnInteractButton() {
    if (!InSession()) return;
    DungeonUI* window = DungeonUI::Instance.Get();
    if (!window) return;
    // The registry can be used without a check here, since `InSession` has just found it.
    if (DungeonClientRegistry::Instance->PendingReward()) {
        window->ShowCompletionPanel();
    } else {
        window->ShowExitConfirmPanel();
    }
}

// The blockers

void DungeonCorridorBlocker::Describe(TypeBuilder<DungeonCorridorBlocker>& type) {
    type.Field("blockedByRoomId", &DungeonCorridorBlocker::blockedByRoomId);
    type.Field("wallVisual", &DungeonCorridorBlocker::wallVisual);
}

void DungeonCorridorBlocker::OnCreate() {
    // A wall that names a room starts closed; one without a name starts open and ignores room
    // states.
    Apply(!blockedByRoomId.empty());
}

void DungeonCorridorBlocker::OnEnable() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnDungeonRoomState, &DungeonCorridorBlocker::OnRoomState);
    }
}

// Switches the wall object alone; without one, only the flag changes.
void DungeonCorridorBlocker::Apply(bool blocked) {
    _blocked = blocked;
    if (wallVisual) wallVisual->SetActive(blocked);
}

void DungeonCorridorBlocker::OnRoomState(const DungeonRoomStateMsg& message) {
    // The session is not checked, and a corridor that opened stays open.
    if (blockedByRoomId.empty() || blockedByRoomId != message.roomId || message.state != DungeonRoomState::Cleared)
        return;
    Apply(false);
    Log::Info("[CorridorBlocker] Коридор открыт — комната '{}' зачищена", message.roomId);
}

void DungeonDoorBlocker::Describe(TypeBuilder<DungeonDoorBlocker>& type) {
    type.Field("lockedVisual", &DungeonDoorBlocker::lockedVisual);
    type.Field("blockCollider", &DungeonDoorBlocker::blockCollider);
    type.Field("blockedByRoomId", &DungeonDoorBlocker::blockedByRoomId);
}

void DungeonDoorBlocker::OnCreate() {
    // Calls `Apply` directly because `SetLocked` returns early when the state is unchanged. The
    // flag is already true at this point, so going through it would leave the visual and the
    // collider as the room's data had them.
    _isLocked = true;
    Apply(true);
}

void DungeonDoorBlocker::OnEnable() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        Listen(client->OnDungeonRoomState, &DungeonDoorBlocker::OnRoomState);
    }
}

void DungeonDoorBlocker::Apply(bool locked) {
    if (lockedVisual) lockedVisual->SetActive(locked);
    if (blockCollider) blockCollider->SetEnabled(locked);
}

void DungeonDoorBlocker::SetLocked(bool locked) {
    // A repeated state ends here, without touching the objects or writing to the log again.
    if (locked == _isLocked) return;
    _isLocked = locked;
    Apply(locked);
    Log::Info("[DungeonDoor] '{}' → {} (room='{}')", Owner().Name(), locked ? "ЗАБЛОКИРОВАНА" : "ОТКРЫТА",
              blockedByRoomId);
}

void DungeonDoorBlocker::OnRoomState(const DungeonRoomStateMsg& message) {
    // The session is not checked.
    if (blockedByRoomId.empty() || blockedByRoomId != message.roomId) return;
    // Unlike a corridor, a door can shut again: Active, Cleared, Active gives locked, open,
    // locked. The first Active changes nothing, as the door starts shut, and other states leave it
    // as it is.
    if (message.state == DungeonRoomState::Cleared) SetLocked(false);
    if (message.state == DungeonRoomState::Active) SetLocked(true);
}

}  // namespace cinder

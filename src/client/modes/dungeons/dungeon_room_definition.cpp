/*
 * Carries the room data of a dungeon floor and reports the local player's entry into a room. The
 * two `Describe` methods for doors and rooms bind their fields to names, and `RoomIdAbove` lets an
 * object inside a room find that room's id. The trigger settles its id and collider on creation,
 * listens to the collider while being enabled, and sends a single request once a session is
 * running.
 */
#include "client/modes/dungeons/dungeon_room_definition.h"

#include "base/log.h"
#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// The local player's own objects are those that the room waits for.
bool IsLocalPlayer(const Object& object) {
    // Without a local player view nobody counts as local, and the entry is ignored. Colliders on
    // child objects of the player count too.
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    return local && object.IsWithin(local->Owner());
}

}  // namespace

void DungeonDoorPoint::Describe(TypeBuilder<DungeonDoorPoint>& type) {
    type.Field("doorId", &DungeonDoorPoint::doorId);
    type.Field("direction", &DungeonDoorPoint::direction);
    type.Field("connectedRoomId", &DungeonDoorPoint::connectedRoomId);
    type.Field("connectedDoorId", &DungeonDoorPoint::connectedDoorId);
}

void DungeonRoomDefinition::Describe(TypeBuilder<DungeonRoomDefinition>& type) {
    type.Field("roomId", &DungeonRoomDefinition::roomId);
    type.Field("roomSize", &DungeonRoomDefinition::roomSize);
    type.Field("spawnPoint", &DungeonRoomDefinition::spawnPoint);
    type.Field("doors", &DungeonRoomDefinition::doors);
}

std::string DungeonRoomDefinition::RoomIdAbove(const Object& object) {
    // Inactive parents are searched as well, so a room that is still switched off gives its id.
    const auto* definition = object.FindInParents<DungeonRoomDefinition>(Include::Inactive);
    return definition ? definition->RoomId() : std::string();
}

void DungeonRoomTrigger::Describe(TypeBuilder<DungeonRoomTrigger>& type) {
    type.Field("roomId", &DungeonRoomTrigger::roomId);
}

void DungeonRoomTrigger::OnCreate() {
    // An id already set on the trigger wins over that of the room around it.
    if (roomId.empty()) roomId = DungeonRoomDefinition::RoomIdAbove(Owner());
    if (Collider* zone = Owner().Get<Collider>()) {
        zone->SetTrigger(true);
    } else {
        Log::Warning("[DungeonTrigger] У триггера комнаты «{}» нет коллайдера — вход не будет замечен", Owner().Name());
    }
}

void DungeonRoomTrigger::OnEnable() {
    if (Collider* zone = Owner().Get<Collider>()) {
        Listen(zone->OnTriggerEnter, [this](const Ref<Collider>& other) { OnEntered(other); });
    }
}

void DungeonRoomTrigger::OnEntered(const Ref<Collider>& other) {
    if (_triggered || !other || !IsLocalPlayer(other->Owner()) || roomId.empty()) return;
    const DungeonClientRegistry* registry = DungeonClientRegistry::Instance.Get();
    if (!registry || registry->CurrentSessionId() < 1) return;
    // Marked only after all the checks, so that another player's entry, or one before the session
    // starts, does not use up the single report.
    _triggered = true;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->SendDungeonRoomEnteredRequest(registry->CurrentSessionId(), roomId);
    }
    Log::Info("[DungeonTrigger] Вошли в комнату '{}' session={}", roomId, registry->CurrentSessionId());
}

}  // namespace cinder

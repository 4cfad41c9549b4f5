/*
 * Turns a player's entry into a collider into a message that ends the active mission. On start the
 * collider becomes a trigger whose event leads to OnEntered, which filters out what is not a
 * player's body, and then to TryCompleteMissionFromZone, which checks the mission. The mission's
 * state is read from MissionsUI and not changed here.
 */
#include "client/missions/model/mission_trigger_zone.h"

#include <algorithm>

#include "client/missions/model/missions_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void MissionTriggerZone::Describe(TypeBuilder<MissionTriggerZone>& type) {
    type.Field("missionIds", &MissionTriggerZone::missionIds);
    type.Field("requireLocalPlayerOnly", &MissionTriggerZone::requireLocalPlayerOnly);
    type.Field("triggerOncePerMission", &MissionTriggerZone::triggerOncePerMission);
}

void MissionTriggerZone::OnStart() {
    Collider* zone = Owner().Get<Collider>();
    if (!zone) return;
    zone->SetTrigger(true);
    Listen(zone->OnTriggerEnter, [this](const Ref<Collider>& other) { OnEntered(other); });
}

bool MissionTriggerZone::IsMissionAllowed(int32_t missionId) const {
    return std::ranges::find(missionIds, missionId) != missionIds.end();
}

void MissionTriggerZone::OnEntered(const Ref<Collider>& other) {
    if (!other) return;
    const PlayerView* view = other->Owner().FindInParents<PlayerView>(Include::Inactive);
    // The box of his figure over his feet reaches into a zone before he does.
    if (!view || view->IsFigureBox(*other)) return;
    // The view is known to be set here, so when there is no local player yet the comparison fails
    // and the entry is ignored.
    if (requireLocalPlayerOnly && view != PlayerClientRegistry::LocalPlayerView()) return;
    TryCompleteMissionFromZone();
}

bool MissionTriggerZone::TryCompleteMissionFromZone() {
    TcpGameClient* client = TcpGameClient::Connected();
    const MissionsUI* missions = MissionsUI::Instance.Get();
    if (!client || !missions) return false;
    const int32_t id = missions->ActiveMissionId();
    if (id < 1 || !IsMissionAllowed(id)) return false;
    const std::optional<MissionState> state = missions->TryGetState(id);
    if (!state || state->mission_end != 0) return false;
    if (triggerOncePerMission && _triggeredMissionIds.contains(id)) return false;
    client->Send(MissionEndRequestMessage{.missionId = id});
    // Noted only once the message is sent, so an entry turned down by an earlier check can succeed
    // on a later visit.
    if (triggerOncePerMission) _triggeredMissionIds.insert(id);
    return true;
}

}  // namespace cinder

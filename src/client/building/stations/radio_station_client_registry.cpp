/*
 * Keeps a view for each radio station that the server reports and follows the one that the local
 * player has activated. Snapshots and deltas both go through UpsertState, which spawns or updates
 * the view and then lets FollowOwnedStation show or hide the defense HUD. The followed station's
 * id is the shared state here, with 0 for none, and the ways in which that station can end or
 * vanish lead to ForgetOwnedStation. The remaining methods send requests to the server or search
 * the views near a position; they change no station locally.
 */
#include "client/building/stations/radio_station_client_registry.h"

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {

void RadioStationClientRegistry::Describe(TypeBuilder<RadioStationClientRegistry>& type) {
    type.Field("radioPrefab", &RadioStationClientRegistry::radioPrefab);
}

void RadioStationClientRegistry::OnCreate() {
    Instance = *this;
}

void RadioStationClientRegistry::OnStart() {
    // ResolveTemplate hands out this handle and does not load anything itself.
    radioPrefab = Resources::Load<Template>(TemplatePath);
}

void RadioStationClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void RadioStationClientRegistry::Subscribe() {
    // Comes before the check for a client, so a change of scene clears the stations even when
    // there is no client to listen to.
    Listen(Scenes::OnActiveChanged(), [this](const Ref<Scene>&, const Ref<Scene>&) { ClearAll(); });
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnRadioFullSnapshot, &RadioStationClientRegistry::OnFull);
    Listen(client->OnRadioDelta, &RadioStationClientRegistry::OnDelta);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

void RadioStationClientRegistry::OnDisable() {
    ClearAll();
}

void RadioStationClientRegistry::OnRemoving(int32_t id, RadioStationView& /*view*/) {
    // The HUD must not outlive the station that it reports on.
    if (id == _ownedActiveStationId) ForgetOwnedStation();
}

void RadioStationClientRegistry::ForgetOwnedStation() {
    _ownedActiveStationId = 0;
    Service<ModesOutlet>().HideRadioDefense();
}

void RadioStationClientRegistry::FollowOwnedStation(const RadioStationState& state) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // Phase 1 is a running defense, and the owner id is compared with this connection's. Another
    // player's defense therefore never opens the HUD here.
    if (client && state.phase == 1 && state.ownerId == client->CurrentConnectionId()) {
        _ownedActiveStationId = state.id;
        // Only the followed station can close the HUD, by leaving phase 1; idle states of other
        // stations pass through without effect.
        Service<ModesOutlet>().ShowRadioDefense(state);
    } else if (state.id == _ownedActiveStationId && state.phase != 1) {
        ForgetOwnedStation();
    }
}

RadioStationView* RadioStationClientRegistry::UpsertState(const RadioStationState& state) {
    // The HUD follows the state and not the view, so it is updated even if Spawn gives no view.
    RadioStationView* view = Spawn(state);
    FollowOwnedStation(state);
    return view;
}

void RadioStationClientRegistry::OnFull(const RadioStationFullSnapshotMsg& msg) {
    // A missing or empty list means that the scene has no stations, and everything goes, the HUD
    // included.
    if (!msg.items || msg.items->empty()) return ClearAll();
    // Stations that the snapshot omits go first, then the listed ones are made or updated.
    for (const int32_t id : Unlisted(*msg.items)) {
        Despawn(id);
        // Has no effect if OnRemoving has already forgotten the station, as the followed id is
        // then 0.
        if (id == _ownedActiveStationId) ForgetOwnedStation();
    }
    for (const RadioStationState& state : *msg.items) UpsertState(state);
}

void RadioStationClientRegistry::OnDelta(const RadioStationDeltaMsg& msg) {
    if (!msg.items) return;
    for (const RadioStationState& state : *msg.items) UpsertState(state);
}

void RadioStationClientRegistry::ClearAll() {
    // Forgetting first resets the id to 0, so removing the followed view does not hide the HUD a
    // second time.
    if (_ownedActiveStationId != 0) ForgetOwnedStation();
    Clear();
}

void RadioStationClientRegistry::RequestFullSnapshotClient() const {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->Send(RadioSnapshotRequestMsg{});
    Log::Info("[Radio] Запрос снапшота отправлен на сервер");
}

void RadioStationClientRegistry::DamageRadioStationClient(int32_t stationId, int32_t damage,
                                                          const std::string& source) const {
    // Without a connection the request is dropped, not kept for later.
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->Send(RadioDamageRequestMsg{.stationId = stationId, .damage = damage, .source = source});
    Log::Info("[Radio] Атака на станцию {} с уроном {}", stationId, damage);
}

void RadioStationClientRegistry::ActivateRadioStationClient(int32_t stationId) const {
    if (TcpGameClient* client = TcpGameClient::Connected())
        client->Send(RadioActivateRequestMsg{.stationId = stationId});
}

RadioStationView* RadioStationClientRegistry::FindActivatableRadioAroundPlayer(Vec2 position, float radius) const {
    // CanActivate is also false while a defense is active, so during one this finds nothing.
    return NearestWithin(
        position, radius, [](const RadioStationView& view) { return view.CanActivate(); }, Reach::UpTo);
}

RadioStationView* RadioStationClientRegistry::FindRepairableRadioAroundPlayer(Vec2 position, float radius) const {
    // A station whose maximum is 0 has no health to restore and is passed over; one at 40 of 100
    // matches, one at 100 of 100 does not.
    return NearestWithin(
        position, radius,
        [](const RadioStationView& view) { return view.maxHealth > 0 && view.health < view.maxHealth; }, Reach::UpTo);
}

}  // namespace cinder

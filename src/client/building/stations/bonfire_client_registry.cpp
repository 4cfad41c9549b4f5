/*
 * Carries bonfire messages from the server into the placed-object registry and sends the player's
 * requests back. Snapshots and deltas both end in Upsert, which spawns or updates a view and then
 * refreshes its grid cell, while despawns remove views by id. Requests change nothing here: a
 * bonfire looks different only once a new state for it arrives.
 */
#include "client/building/stations/bonfire_client_registry.h"

#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void BonfireClientRegistry::Describe(TypeBuilder<BonfireClientRegistry>& type) {
    type.Field("bonfirePrefab", &BonfireClientRegistry::bonfirePrefab);
    type.Field("viewsRoot", &BonfireClientRegistry::viewsRoot);
}

void BonfireClientRegistry::OnCreate() {
    // Published so that BonfireView::InteractToggle can reach the registry without holding a
    // reference to it.
    Instance = *this;
}

void BonfireClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void BonfireClientRegistry::Subscribe() {
    // Loaded ahead of the client check, so the template is fetched even when there is no client to
    // listen to yet.
    if (!bonfirePrefab) bonfirePrefab = LoadTemplate(DefaultBonfirePath);
    PlacedObjectRegistry::Subscribe();
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnBonfireFullSnapshot, &BonfireClientRegistry::OnFull);
    Listen(client->OnBonfireDelta, &BonfireClientRegistry::OnDelta);
    Listen(client->OnBonfireDespawn, &BonfireClientRegistry::OnDespawn);
    // Without a connection no despawn could arrive, so the views are dropped at once.
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

Asset<Template> BonfireClientRegistry::ResolveTemplate(const BonfireState& /*state*/) {
    // Covers a spawn that comes while the field is still empty. The state plays no part: one
    // template serves all bonfires.
    if (!bonfirePrefab) bonfirePrefab = LoadTemplate(DefaultBonfirePath);
    return bonfirePrefab;
}

void BonfireClientRegistry::OnFull(const BonfireFullSnapshotMsg& msg) {
    ReplacePlaced(msg.items, [this](const BonfireState& state) { Upsert(state); });
}

// Touches only the bonfires it names; the rest stay as they are, and removal is left to OnDespawn.
void BonfireClientRegistry::OnDelta(const BonfireDeltaMsg& msg) {
    if (!msg.items) return;
    for (const BonfireState& state : *msg.items) Upsert(state);
}

void BonfireClientRegistry::OnDespawn(const BonfireDespawnMsg& msg) {
    if (!msg.ids) return;
    for (const int32_t id : *msg.ids) DespawnPlaced(id);
}

BonfireView* BonfireClientRegistry::Upsert(const BonfireState& state) {
    BonfireView* view = Spawn(state);
    // No view means no cell is marked, so the grid does not get blocked by a bonfire that is not
    // there.
    if (!view) return nullptr;
    // A bonfire takes the one cell under it, mirrored or not.
    RefreshCells(state.id, {}, state.pos, state.flipX);
    return view;
}

// While offline the request is dropped, not queued, so the caller has to ask again after
// connecting.
void BonfireClientRegistry::RequestFullSnapshotClient() const {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (client && client->IsConnected()) client->SendBonfireSnapshotRequest();
}

void BonfireClientRegistry::ToggleBonfireClient(int32_t bonfireId, bool turnOn, float minBurnIfOn) const {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (client && client->IsConnected()) client->SendBonfireToggleRequest(bonfireId, turnOn, minBurnIfOn);
}

}  // namespace cinder

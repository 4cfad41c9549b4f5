/*
 * Turns the server's medical centre messages into views in the scene. A full snapshot and a delta
 * take the same path for a listed centre: UpsertGetView makes, keeps or removes its view, then
 * Show hands the view its position and state. The base's Apply hook is left empty because the
 * update also needs the message's server time, which that hook is not given. A change of scene, a
 * disconnect and the registry's own destruction all lead to ClearAll.
 */
#include "client/building/stations/medical_center_client_registry.h"

#include <string>

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void MedicalCenterClientRegistry::Describe(TypeBuilder<MedicalCenterClientRegistry>& type) {
    type.Field("viewsRoot", &MedicalCenterClientRegistry::viewsRoot);
    type.Field("defaultViewPrefab", &MedicalCenterClientRegistry::defaultViewPrefab);
}

void MedicalCenterClientRegistry::OnCreate() {
    Instance = *this;
    Scenes::OnActiveChanged().Subscribe(*this, [this] { OnActiveSceneChanged(); });
}

void MedicalCenterClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
    ClearAll();
}

void MedicalCenterClientRegistry::Subscribe() {
    // Loaded here ahead of the first message; ResolveTemplate tries again if this left it empty.
    if (!defaultViewPrefab) defaultViewPrefab = LoadTemplate(DefaultViewPath);
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnMedicalCenterFullSnapshot, &MedicalCenterClientRegistry::OnFull);
    Listen(client->OnMedicalCenterDelta, &MedicalCenterClientRegistry::OnDelta);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

Asset<Template> MedicalCenterClientRegistry::ResolveTemplate(const MedicalCenterState& /*state*/) {
    if (!defaultViewPrefab) defaultViewPrefab = Resources::Probe<Template>(DefaultViewPath);
    if (!defaultViewPrefab) {
        Log::Error(
            "[MedicalCenterClientRegistry] defaultViewPrefab is NULL. Resource not found: Prefabs/Объекты/Медкомплект");
    }
    return defaultViewPrefab;
}

void MedicalCenterClientRegistry::OnCreated(MedicalCenterView& view, const MedicalCenterState& state) {
    view.Init(state.id);
    // The id keeps object names distinct: centre 7 without a display name becomes "Медцентр_7".
    view.Owner().SetName(fmt::format("{}_{}", state.displayName.empty() ? "Медцентр" : state.displayName, state.id));
}

void MedicalCenterClientRegistry::ClearAll() {
    // With no views left the base's clearing is skipped, so repeated calls do nothing.
    if (!Views().empty()) PlacedObjectRegistry::ClearAll();
}

MedicalCenterView* MedicalCenterClientRegistry::UpsertGetView(const MedicalCenterState& state) {
    // A dead centre yields null, which tells both message handlers to skip Show.
    if (!state.alive) {
        DespawnPlaced(state.id);
        return nullptr;
    }
    bool created = false;
    MedicalCenterView* view = Upsert(state, created);
    if (!view) return nullptr;
    // Its footprint is that of the item that it was placed from.
    RefreshCells(state.id, state.displayName, state.pos, state.flipX);
    return view;
}

void MedicalCenterClientRegistry::Show(MedicalCenterView& view, const MedicalCenterState& state, double serverTime) {
    view.ApplyFromServer(state.pos, serverTime);
    view.ApplyVisual(state);
}

void MedicalCenterClientRegistry::OnFull(const MedicalCenterFullSnapshotMsg& msg) {
    ReplacePlaced(msg.items, [&](const MedicalCenterState& state) {
        if (MedicalCenterView* view = UpsertGetView(state)) Show(*view, state, msg.serverTime);
    });
}

void MedicalCenterClientRegistry::OnDelta(const MedicalCenterDeltaMsg& msg) {
    // A delta without a list changes nothing, and centres that it does not mention keep their
    // views.
    if (!msg.items) return;
    for (const MedicalCenterState& state : *msg.items) {
        if (MedicalCenterView* view = UpsertGetView(state)) Show(*view, state, msg.serverTime);
    }
}

void MedicalCenterClientRegistry::RequestFullSnapshot() const {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (client && client->IsConnected()) client->SendMedicalCenterSnapshotRequest();
}

}  // namespace cinder

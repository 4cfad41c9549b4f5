/*
 * Keeps the views of placed recyclers in step with the server's messages. Snapshots and spawns go
 * through the base class, which works with the template and the Apply supplied here, while
 * despawns and level changes also reach the open panel.
 */
#include "client/items/containers/recycler_client_registry.h"

#include "client/items/containers/recycle_panel_ui.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr std::string_view kTemplate = "Prefabs/Объекты/СтанокПереработки";
}  // namespace

void RecyclerClientRegistry::Describe(TypeBuilder<RecyclerClientRegistry>& type) {
    type.Field("recyclerPrefab", &RecyclerClientRegistry::recyclerPrefab);
    type.Field("viewsRoot", &RecyclerClientRegistry::viewsRoot);
}

void RecyclerClientRegistry::OnCreate() {
    Instance = *this;
}

void RecyclerClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void RecyclerClientRegistry::OnStart() {
    // Only fills in a prefab that was not assigned; ResolveTemplate does the same, so a spawn
    // needn't wait for this.
    if (!recyclerPrefab) recyclerPrefab = LoadTemplate(kTemplate);
}

void RecyclerClientRegistry::Subscribe() {
    PlacedObjectRegistry::Subscribe();
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnRecyclerFullSnapshot, &RecyclerClientRegistry::OnFull);
    Listen(client->OnRecyclerSpawn, &RecyclerClientRegistry::OnSpawn);
    Listen(client->OnRecyclerDespawn, &RecyclerClientRegistry::OnDespawn);
    Listen(client->OnRecyclerState, &RecyclerClientRegistry::OnState);
    Listen(client->OnDisconnected, &RecyclerClientRegistry::OnDisconnected);
    // Asked for last, when the handlers are in place, so the reply finds OnFull listening.
    if (client->IsConnected()) client->SendRecyclerSnapshotRequest();
}

std::string_view RecyclerClientRegistry::TemplateFor(const RecyclerState& /*state*/) const {
    return kTemplate;
}

Asset<Template> RecyclerClientRegistry::ResolveTemplate(const RecyclerState& state) {
    if (!recyclerPrefab) recyclerPrefab = LoadTemplate(TemplateFor(state));
    return recyclerPrefab;
}

// The view also passes its level on to the panel. The covered cells are refreshed for new and
// existing recyclers alike, since position and flip may have changed.
void RecyclerClientRegistry::Apply(RecyclerView& view, const RecyclerState& state, bool /*created*/) {
    view.Apply(state);
    RefreshCells(state.id, state.itemName, state.pos, state.flipX);
}

void RecyclerClientRegistry::OnDespawn(const RecyclerDespawnMsg& msg) {
    DespawnPlaced(msg.id);
    // The panel compares the id itself and closes only if it shows this recycler.
    if (RecyclePanelUI* panel = RecyclePanelUI::Instance.Get()) panel->OnRecyclerRemoved(msg.id);
}

void RecyclerClientRegistry::OnState(const RecyclerStateMsg& msg) {
    // A level for a recycler without a view is dropped; otherwise SetLevel informs the panel too.
    if (RecyclerView* view = Find(msg.id)) view->SetLevel(msg.level);
}

}  // namespace cinder

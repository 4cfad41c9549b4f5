/*
 * Turns the server's storage messages into placed storage views, with the base registry doing the
 * placing and the overrides here supplying the template, the id, the state and the label. Labels
 * come in a message of their own and are kept in a map by storage id, so a label and its storage
 * may arrive in either order. Despawns and label changes are also passed to the storage panel when
 * it has that storage open.
 */
#include "client/items/containers/storage_client_registry.h"

#include "base/text.h"
#include "client/items/containers/storage_panel_ui.h"
#include "client/items/containers/storage_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr std::string_view kPrivateTemplate = "Prefabs/Объекты/Тайник";
constexpr std::string_view kPublicTemplate = "Prefabs/Объекты/Сундук";
}  // namespace

void StorageClientRegistry::Describe(TypeBuilder<StorageClientRegistry>& type) {
    type.Field("privatePrefab", &StorageClientRegistry::privatePrefab);
    type.Field("publicPrefab", &StorageClientRegistry::publicPrefab);
    type.Field("viewsRoot", &StorageClientRegistry::viewsRoot);
}

void StorageClientRegistry::OnCreate() {
    Instance = *this;
}

void StorageClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void StorageClientRegistry::OnStart() {
    // A template set in the scene is kept; only an empty field is filled from the path.
    if (!privatePrefab) privatePrefab = LoadTemplate(kPrivateTemplate);
    if (!publicPrefab) publicPrefab = LoadTemplate(kPublicTemplate);
}

void StorageClientRegistry::Subscribe() {
    PlacedObjectRegistry::Subscribe();
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnStorageFullSnapshot, &StorageClientRegistry::OnFull);
    Listen(client->OnStorageSpawn, &StorageClientRegistry::OnSpawn);
    Listen(client->OnStorageDespawn, &StorageClientRegistry::OnDespawn);
    Listen(client->OnStorageLabels, &StorageClientRegistry::OnLabels);
    Listen(client->OnDisconnected, &StorageClientRegistry::OnDisconnected);
    // Asked for after the listeners are in place, so that the answer finds OnFull subscribed.
    // Without a connection nothing is requested here.
    if (client->IsConnected()) client->SendStorageSnapshotRequest();
}

std::string_view StorageClientRegistry::TemplateFor(const StorageState& state) const {
    return state.accessPublic ? kPublicTemplate : kPrivateTemplate;
}

// An authored template wins; a missing one is looked for again by each new storage.
Asset<Template> StorageClientRegistry::ResolveTemplate(const StorageState& state) {
    // A reference to the field itself, so a template loaded below is stored there and reused by
    // later storages of the same access.
    Asset<Template>& chosen = state.accessPublic ? publicPrefab : privatePrefab;
    if (!chosen) chosen = LoadTemplate(TemplateFor(state));
    return chosen;
}

void StorageClientRegistry::OnCreated(StorageView& view, const StorageState& state) {
    view.Init(state.id);
}

void StorageClientRegistry::Apply(StorageView& view, const StorageState& state, bool /*created*/) {
    view.Apply(state);
    // Picks up a label that came before the view existed; with none stored, the view gets an empty
    // one.
    view.SetLabel(GetLabel(state.id));
    RefreshCells(state.id, state.itemName, state.pos, state.flipX);
}

void StorageClientRegistry::ClearAll() {
    PlacedObjectRegistry::ClearAll();
    _labels.clear();
}

void StorageClientRegistry::OnDespawn(const StorageDespawnMsg& msg) {
    DespawnPlaced(msg.id);
    if (StoragePanelUI* panel = StoragePanelUI::Instance.Get(); panel && panel->OpenedStorageId() == msg.id) {
        panel->Close();
    }
}

void StorageClientRegistry::OnLabels(const StorageLabelsMsg& msg) {
    const StoragePanelUI* panel = StoragePanelUI::Instance.Get();
    for (size_t index = 0; index < msg.ids.size(); ++index) {
        const int32_t id = msg.ids[index];
        // The two lists are paired by index. With ids 4, 7 and a single label, storage 7 counts as
        // unlabelled and loses its stored label.
        const std::string label = index < msg.labels.size() ? msg.labels[index] : std::string();
        if (IsBlank(label)) {
            _labels.erase(id);
        } else {
            _labels[id] = label;
        }
        if (StorageView* view = Find(id)) view->SetLabel(label);
        // Comes after the map is updated, because the button's caption is chosen from GetLabel.
        // The local pointer is to a const panel, so the call goes through Instance.
        if (panel && panel->OpenedStorageId() == id) StoragePanelUI::Instance->RefreshRenameButton();
    }
}

std::string StorageClientRegistry::GetLabel(int32_t id) const {
    const auto found = _labels.find(id);
    return found == _labels.end() ? std::string() : found->second;
}

}  // namespace cinder

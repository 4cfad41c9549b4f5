/*
 * Keeps the scene's fence views in step with the server's messages. Snapshots and deltas both end
 * in `Upsert`, which spawns or updates a view through the base class and then refreshes the grid
 * cells of that fence; despawns go by id. The base calls back into `ResolveTemplate` for the
 * picture and `Apply` for the state. Losing the connection or changing the active scene clears
 * everything.
 */
#include "client/building/fences/fence_client_registry.h"

#include "base/log.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

constexpr float kTextLift = 1.5f;
constexpr float kTextSeconds = 1.5f;
constexpr float kTextRise = 1.0f;

}  // namespace

void FenceClientRegistry::Describe(TypeBuilder<FenceClientRegistry>& type) {
    type.Field("fencePrefab", &FenceClientRegistry::fencePrefab);
    type.Field("viewsRoot", &FenceClientRegistry::viewsRoot);
}

void FenceClientRegistry::OnCreate() {
    Instance = *this;
    // For the registry's whole life, disabled or not.
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void FenceClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void FenceClientRegistry::OnStart() {
    if (!fencePrefab) fencePrefab = LoadTemplate(DefaultFencePath);
}

// Without a client there is nothing to listen to, and the method leaves without a trace.
void FenceClientRegistry::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnFenceFullSnapshot, &FenceClientRegistry::OnFull);
    Listen(client->OnFenceDelta, &FenceClientRegistry::OnDelta);
    Listen(client->OnFenceDespawn, &FenceClientRegistry::OnDespawn);
    Listen(client->OnFenceFloatText, &FenceClientRegistry::OnFloatText);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

// The snapshot is handed over whole, with `Upsert` as the step for a single fence, so its fences
// take the same path as those of a delta.
void FenceClientRegistry::OnFull(const FenceFullSnapshotMsg& msg) {
    ReplacePlaced(msg.items, [this](const FenceState& state) { Upsert(state); });
}

void FenceClientRegistry::OnDelta(const FenceDeltaMsg& msg) {
    // A delta never removes a fence, whatever its health.
    if (!msg.items) return;
    for (const FenceState& state : *msg.items) Upsert(state);
}

void FenceClientRegistry::OnDespawn(const FenceDespawnMsg& msg) {
    if (!msg.ids) return;
    for (const int32_t id : *msg.ids) DespawnPlaced(id);
}

void FenceClientRegistry::OnFloatText(const FenceFloatTextMsg& msg) {
    FenceView* view = Find(msg.fenceId);
    // The text is drawn with the prefab and canvas of the fence itself; if the fence is unknown or
    // lacks either, the message is dropped.
    if (!view || !view->damageTextPrefab || !view->uiCanvas) return;
    const Color color = Color::FromBytes({msg.r, msg.g, msg.b, msg.a});
    DamageFloatingText::Spawn(view->damageTextPrefab, view->uiCanvas.Get(),
                              view->Owner().Position() + Vec3(0, kTextLift, 0), msg.text, color, kTextSeconds,
                              kTextRise);
}

FenceView* FenceClientRegistry::Upsert(const FenceState& state) {
    FenceView* view = Spawn(state);
    if (!view) {
        Log::Error(
            "[FenceClientRegistry] Нет префаба визуала для стены '{}'. Убедись, что у предмета-стены назначен "
            "ItemPrefab с компонентом FenceView.",
            state.itemName);
        return nullptr;
    }
    // Reached only with a view in hand, so a fence that could not be drawn marks no cells here.
    RefreshCells(state.id, state.itemName, state.pos, state.flipX);
    return view;
}

void FenceClientRegistry::Apply(FenceView& view, const FenceState& state, bool /*created*/) {
    view.Apply(state);
}

Asset<Template> FenceClientRegistry::ResolveTemplate(const FenceState& state) {
    return ResolveFencePrefab(state.itemName);
}

Asset<Template> FenceClientRegistry::ResolveFencePrefab(std::string_view itemName) {
    // A fence may be asked for before `OnStart` has run, so the fallback is loaded on demand.
    if (!fencePrefab) OnStart();
    if (itemName.empty()) return fencePrefab;
    if (const auto found = _prefabByItem.find(itemName); found != _prefabByItem.end()) return found->second;
    Asset<Template> chosen;
    if (const TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        if (const ItemAsset item = client->GetItem(itemName)) {
            const Asset<Template> prefab = item->ResolvedItemPrefab();
            // An item's prefab counts only with a `FenceView` on its root, since the registry
            // drives its objects through that component.
            if (prefab && prefab->Root().Get<FenceView>()) chosen = prefab;
        }
    }
    if (!chosen) chosen = fencePrefab;
    // The choice is kept under the name, fallback or not, and later calls with that name return it
    // without asking the client. An empty name returned earlier and is not stored.
    _prefabByItem.emplace(std::string(itemName), chosen);
    return chosen;
}

FenceView* FenceClientRegistry::FindRepairableFenceAroundPlayer(Vec2 playerPos, float radius) const {
    // A fence at exactly full health is passed over: 99 of 100 qualifies, 100 of 100 does not.
    return NearestWithin(playerPos, radius, [](const FenceView& view) { return view.health < view.maxHealth; });
}

}  // namespace cinder

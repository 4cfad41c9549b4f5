/*
 * Keeps one barrel view per server id in step with three server messages: a full snapshot, a delta
 * and a despawn list. Snapshots and deltas meet in Upsert, where the inherited Spawn finds or
 * makes the view, from the template that ResolveTemplate picks. A lost connection or a
 * switched-off registry empties the table.
 */
#include "client/combat/barrels/barrel_client_registry.h"

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void BarrelClientRegistry::Describe(TypeBuilder<BarrelClientRegistry>& type) {
    type.Field("barrelPrefab", &BarrelClientRegistry::barrelPrefab);
    type.Field("poisonBarrelPrefab", &BarrelClientRegistry::poisonBarrelPrefab);
    type.Field("viewsRoot", &BarrelClientRegistry::viewsRoot);
}

void BarrelClientRegistry::OnCreate() {
    Instance = *this;
}

void BarrelClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Fills only the templates that are still empty, so ones set in the scene win. ResolveTemplate
// relies on this when it calls the method again.
void BarrelClientRegistry::OnStart() {
    if (!barrelPrefab) barrelPrefab = LoadTemplate(RedBarrelPath);
    if (!poisonBarrelPrefab) poisonBarrelPrefab = LoadTemplate(PoisonBarrelPath);
}

void BarrelClientRegistry::Subscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnBarrelFullSnapshot, &BarrelClientRegistry::OnFull);
    Listen(client->OnBarrelDelta, &BarrelClientRegistry::OnDelta);
    Listen(client->OnBarrelDespawn, &BarrelClientRegistry::OnDespawn);
    Listen(client->OnDisconnected, [this] { ClearAll(); });
}

void BarrelClientRegistry::OnDisable() {
    ClearAll();
}

void BarrelClientRegistry::OnFull(const BarrelFullSnapshotMsg& msg) {
    if (!msg.items || msg.items->empty()) return ClearAll();
    // Barrels the snapshot doesn't list are gone on the server, so their views leave before the
    // listed ones are applied.
    for (const int32_t id : Unlisted(*msg.items)) Despawn(id);
    for (const BarrelState& s : *msg.items) Upsert(s);
}

void BarrelClientRegistry::OnDelta(const BarrelDeltaMsg& msg) {
    if (!msg.items) return;
    // A delta carries only changes: a barrel it doesn't name stays as it is.
    for (const BarrelState& s : *msg.items) Upsert(s);
}

void BarrelClientRegistry::OnDespawn(const BarrelDespawnMsg& msg) {
    if (!msg.ids) return;
    for (const int32_t id : *msg.ids) Despawn(id);
}

void BarrelClientRegistry::Upsert(const BarrelState& s) {
    // Spawn comes first even for an exploded barrel, since the view has to receive the state to
    // set off its explosion.
    if (!Spawn(s)) return;
    // Its explosion and sound, started by the view, live on by themselves.
    if (s.exploded) Despawn(s.id);
}

std::string_view BarrelClientRegistry::TemplateFor(const BarrelState& s) const {
    // Any kind other than PoisonKind counts as a red barrel.
    return s.kind == PoisonKind ? PoisonBarrelPath : RedBarrelPath;
}

Asset<Template> BarrelClientRegistry::ResolveTemplate(const BarrelState& s) {
    // A state can ask for its template before OnStart has filled the fields.
    if (!barrelPrefab) OnStart();
    // A poison barrel without its own template falls back to the red one.
    Asset<Template> chosen = s.kind == PoisonKind && poisonBarrelPrefab ? poisonBarrelPrefab : barrelPrefab;
    if (!chosen) Log::Error("[BarrelClientRegistry] barrelPrefab не назначен!");
    return chosen;
}

void BarrelClientRegistry::Apply(BarrelView& view, const BarrelState& s, bool /*created*/) {
    view.Apply(s);
}

}  // namespace cinder

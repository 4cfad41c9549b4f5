/*
 * Turns companion messages into views keyed by server id and drives two HUD gauges, health and
 * cooldown. Companion states go through the inherited table, which takes its template from
 * ResolveTemplate and hands the state to Apply. Apply gets no time argument, so the message's
 * server time travels in _serverTime, which has to be set first. The cooldown arrives as a message
 * with server times and is then counted down locally on each frame. ClearAll resets the table and
 * the cooldown together.
 */
#include "client/combat/companions/companion_client_registry.h"

#include "base/log.h"
#include "base/text.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/world/bike.h"
#include "shared/protocol/messages/world/companion.h"

namespace cinder {
namespace {

/// `EntityHealthStateMsg.kind` of the local player's companion.
constexpr uint8_t kCompanionHealth = 1;

}  // namespace

void CompanionClientRegistry::Describe(TypeBuilder<CompanionClientRegistry>& type) {
    type.Field("viewsRoot", &CompanionClientRegistry::viewsRoot);
    type.Field("defaultCompanionPrefab", &CompanionClientRegistry::defaultCompanionPrefab);
    type.Field("prefabResourcePath", &CompanionClientRegistry::prefabResourcePath);
}

void CompanionClientRegistry::OnCreate() {
    Instance = *this;
    // No cooldown is known yet. If the HUD isn't there at this point, the update on a later frame
    // hides the gauge instead.
    HideCompanionCooldownImage();
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void CompanionClientRegistry::Subscribe() {
    // The client root makes the connection before it adds the registry, so there is no later try.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // Without a client nothing is subscribed and the table stays empty.
    if (!client) return;
    Listen(client->OnCompanionFullSnapshot, &CompanionClientRegistry::OnFull);
    Listen(client->OnCompanionDelta, &CompanionClientRegistry::OnDelta);
    Listen(client->OnCompanionFloatText, &CompanionClientRegistry::OnFloatText);
    Listen(client->OnCompanionCooldownState, &CompanionClientRegistry::OnCompanionCooldownState);
    Listen(client->OnEntityHealthState, &CompanionClientRegistry::OnEntityHealthState);
    Listen(client->OnDisconnected, &CompanionClientRegistry::OnDisconnected);
}

void CompanionClientRegistry::OnDisable() {
    ClearAll();
    ReleaseInstance(Instance, *this);
}

void CompanionClientRegistry::OnFrame() {
    // Run on each frame so that the gauge moves smoothly between the server's messages.
    UpdateCompanionCooldownUi();
}

// Messages.

void CompanionClientRegistry::OnFull(const CompanionFullSnapshotMsg& msg) {
    // A missing list and an empty one both mean that no companion is left.
    if (!msg.items || msg.items->empty()) return ClearAll();
    // Has to precede ReplaceAll, because Apply reads it for the listed states.
    _serverTime = msg.serverTime;
    ReplaceAll(*msg.items);
}

void CompanionClientRegistry::OnDelta(const CompanionDeltaMsg& msg) {
    if (!msg.items) return;
    for (const CompanionState& state : *msg.items) {
        // A companion that dies goes at once, unlike a creature; a full snapshot shows whatever it lists.
        if (state.alive) {
            // Set before Spawn for the same reason as in OnFull.
            _serverTime = msg.serverTime;
            Spawn(state);
        } else {
            Despawn(state.id);
        }
    }
}

void CompanionClientRegistry::Apply(CompanionView& view, const CompanionState& state, bool /*created*/) {
    // The position goes in with its server time, not the time of arrival.
    view.ApplyFromServer(state.pos, _serverTime);
    view.ApplyVisual(state);
}

void CompanionClientRegistry::OnFloatText(const CompanionFloatTextMsg& msg) {
    // Text for a companion without a view is dropped.
    if (CompanionView* view = Find(msg.companionId)) view->SpawnFloatText(msg.text, {msg.r, msg.g, msg.b, msg.a});
}

// Stores the server's clock and the local real-time clock at the same moment. Their difference
// lets UpdateCompanionCooldownUi work out the server's time later without another message, so the
// two bases must always be changed together.
void CompanionClientRegistry::OnCompanionCooldownState(const CompanionCooldownStateMsg& msg) {
    companionCooldownServerTimeBase = msg.serverTime;
    companionCooldownLocalRealtimeBase = Time::RealNow();
    companionCooldownEndTime = msg.cooldownEndTime;
    companionCooldownDuration = msg.totalDuration;
    // A cooldown that is flagged active but has no time left counts as over.
    companionCooldownActive = msg.active && msg.remainingSeconds > 0;
    UpdateCompanionCooldownUi();
}

void CompanionClientRegistry::OnEntityHealthState(const EntityHealthStateMsg& msg) {
    // The message also serves other kinds of entity; this registry takes just the companion's.
    if (msg.kind != kCompanionHealth) return;
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Image* image = hud ? hud->imageHpCompanion.Get() : nullptr;
    if (!image) return;
    // The cast keeps the fraction: 30 of 120 fills a quarter. A maximum of zero would divide by
    // zero, so the gauge is hidden instead.
    if (msg.maxHp > 0) return image->ShowGauge(static_cast<float>(msg.hp) / msg.maxHp);
    image->HideGauge();
}

// Health colours.

void CompanionClientRegistry::RefreshHealthColorForOwner(int32_t ownerConnId) {
    if (ownerConnId == 0) return;
    // The table is keyed by companion id, not by owner, so finding one player's companions takes a
    // walk over all views.
    ForEachView([ownerConnId](int32_t, CompanionView& view) {
        if (view.OwnerConnId() == ownerConnId) view.UpdateHealthBarColor();
    });
}

void CompanionClientRegistry::RefreshAllHealthColors() {
    ForEachView([](int32_t, CompanionView& view) { view.UpdateHealthBarColor(); });
}

// The cooldown on the HUD.

Image* CompanionClientRegistry::GetCompanionCooldownImage() {
    // Looked up at each use instead of being kept, as the HUD may not exist yet; callers have to
    // expect null.
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    return hud ? hud->imageCooldownCompanion.Get() : nullptr;
}

void CompanionClientRegistry::HideCompanionCooldownImage() {
    if (Image* image = GetCompanionCooldownImage()) image->HideGauge();
}

void CompanionClientRegistry::UpdateCompanionCooldownUi() {
    Image* image = GetCompanionCooldownImage();
    if (!image) return;
    if (companionCooldownActive && companionCooldownDuration > 0) {
        // With a server base of 1000, a local base of 50, an end at 1030 and a duration of 60,
        // local time 65 gives server time 1015, 15 seconds remaining and a gauge at 0.25.
        const double serverNow =
            companionCooldownServerTimeBase + (Time::RealNow() - companionCooldownLocalRealtimeBase);
        const double remaining = companionCooldownEndTime - serverNow;
        if (remaining > 0) return image->ShowGauge(static_cast<float>(remaining / companionCooldownDuration));
        // The cooldown has run out. Clearing it here sends later frames straight to hiding the
        // gauge, until the next cooldown message.
        companionCooldownEndTime = companionCooldownDuration = 0;
        companionCooldownActive = false;
    }
    image->HideGauge();
}

// Views.

void CompanionClientRegistry::ClearAll() {
    // Hiding the image alone wouldn't do: with the cooldown still active, the next frame would
    // show the gauge again.
    companionCooldownEndTime = companionCooldownDuration = 0;
    companionCooldownActive = false;
    HideCompanionCooldownImage();
    Clear();
}

Asset<Template> CompanionClientRegistry::ResolveTemplate(const CompanionState& state) {
    // Two things lead to the default template: no template under the companion's name, or one
    // whose root has no CompanionView. Without a default either case logs an error and returns
    // null.
    Asset<Template> source = LoadCompanionPrefab(state.displayName);
    if (!source) {
        if (!defaultCompanionPrefab) {
            Log::Error("[CompanionClientRegistry] Prefab not found for '{}' and no default set", state.displayName);
            return nullptr;
        }
        source = defaultCompanionPrefab;
    } else if (!source->Root().Get<CompanionView>()) {
        // A template lacking the component can't serve as a view, however well its name matches.
        if (!defaultCompanionPrefab) {
            Log::Error("[CompanionClientRegistry] Prefab '{}' has no CompanionView and no default set",
                       source->Root().Name());
            return nullptr;
        }
        source = defaultCompanionPrefab;
    }
    return source;
}

void CompanionClientRegistry::OnCreated(CompanionView& view, const CompanionState& state) {
    view.Init(state.id);
    // Gives names such as "Wolf_Companion#12", which tell apart companions of the same kind in the
    // scene.
    view.Owner().SetName(fmt::format("{}_Companion#{}", state.displayName, state.id));
}

Asset<Template> CompanionClientRegistry::LoadCompanionPrefab(const std::string& displayName) {
    if (IsBlank(displayName)) return nullptr;
    // The key is the name exactly as the server sent it, spaces included.
    if (const auto cached = prefabCache.find(displayName); cached != prefabCache.end()) return cached->second;
    Asset<Template> found = RemoteNpcPrefabs::Load(prefabResourcePath + "/" + displayName);
    // The exact name is tried first, and the trimmed one only if that fails and differs. For "Wolf
    // " this loads "Wolf" on the second try and stores it under "Wolf ", so the next lookup finds
    // it at once.
    if (const std::string trimmed = Trim(displayName); !found && trimmed != displayName) {
        found = RemoteNpcPrefabs::Load(prefabResourcePath + "/" + trimmed);
    }
    // Misses are looked for again next time: a pack may have arrived meanwhile.
    if (found) prefabCache.emplace(displayName, found);
    return found;
}

}  // namespace cinder

/*
 * Keeps the corpses the server reports as two maps by id: the latest state, and the view that
 * draws it. Snapshots and deltas both pass through Upsert, which stores the state first and then
 * updates or builds the view, so a state can exist without a view while a seasonal creature's pack
 * loads. Removing the corpse shown in the loot panel is put off until OnFrame finds that the panel
 * has left it. Templates are looked up by path, then by name through caches shared by the whole
 * process.
 */
#include "client/items/corpses/corpse_client_registry.h"

#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/items/corpses/corpse_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/net/tcp_game_client.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder {
namespace {

constexpr std::string_view kSeasonalFolder = "Prefabs/Трупы/Сезонные/";
// Used both to build seasonal paths in ResolveViewPath and to parse them in SeasonalKindOf. It
// must begin with kSeasonalFolder, by which Upsert picks the corpses that get a death animation.
constexpr std::string_view kSeasonalPrefix = "Prefabs/Трупы/Сезонные/Npc_";
/// The corpses that every creature of their shape shares; a seasonal creature has a look of its own instead.
constexpr std::string_view kSharedCorpses[] = {"Prefabs/Трупы/Труп_волка", "Prefabs/Трупы/Труп_Трупоеда",
                                               "Prefabs/Трупы/Труп_Раздирателя"};

/// Corpse templates by their object's name: the index of the whole folder, built on a miss, and those found in the
/// legacy folders.
struct TemplateCaches {
    std::optional<std::map<std::string, Asset<Template>>> _corpsePrefabIndex;
    std::map<std::string, Asset<Template>> LegacyPrefabPaths;
};

TemplateCaches& Caches() {
    static TemplateCaches caches;
    return caches;
}

bool IsCorpseTemplate(const Asset<Template>& candidate) {
    return candidate && candidate->Root().Get<CorpseView>();
}

/// The creature kind of a seasonal corpse path, when the rest of it is a whole number.
std::optional<int32_t> SeasonalKindOf(std::string_view path) {
    // A rest of "12" gives 12. "12a" fails because parsing stops before the end, and an empty rest
    // or a number too large for int32_t fails as well.
    if (!path.starts_with(kSeasonalPrefix)) return std::nullopt;
    const std::string_view digits = path.substr(kSeasonalPrefix.size());
    int32_t kind = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), kind);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return kind;
}

}  // namespace

void CorpseClientRegistry::Describe(TypeBuilder<CorpseClientRegistry>& type) {
    type.Field("corpseViewPrefab", &CorpseClientRegistry::corpseViewPrefab);
    type.Field("viewsRoot", &CorpseClientRegistry::viewsRoot);
}

void CorpseClientRegistry::OnCreate() {
    Instance = *this;
    // A change of the active scene empties the registry, which also makes pack requests still
    // under way void.
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void CorpseClientRegistry::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void CorpseClientRegistry::OnEnable() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnCorpseFullSnapshot, &CorpseClientRegistry::OnFull);
    Listen(client->OnCorpseDelta, &CorpseClientRegistry::OnDelta);
    Listen(client->OnDisconnected, &CorpseClientRegistry::OnDisconnected);
}

// Questions.

bool CorpseClientRegistry::TryGet(int32_t id, CorpseState& state) const {
    const CorpseState* found = Find(id);
    // When the id is unknown, the caller's state is left as it was.
    if (found) state = *found;
    return found != nullptr;
}

const CorpseState* CorpseClientRegistry::Find(int32_t id) const {
    const auto found = _states.find(id);
    return found == _states.end() ? nullptr : &found->second;
}

bool CorpseClientRegistry::TryGetView(int32_t id, CorpseView*& view) const {
    const auto found = views.find(id);
    view = found == views.end() ? nullptr : found->second.Get();
    // True means that the id has an entry; the view can still be null if its object was destroyed
    // elsewhere, so callers must check both.
    return found != views.end();
}

std::vector<CorpseView*> CorpseClientRegistry::Views() const {
    std::vector<CorpseView*> live;
    for (const auto& [id, view] : views) {
        if (CorpseView* target = view.Get()) live.push_back(target);
    }
    return live;
}

// Requests.

void CorpseClientRegistry::TakeLootClient(int32_t corpseId, std::string itemId, int32_t amount) const {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->SendCorpseTakeLootRequest(corpseId, std::move(itemId), amount);
}

// Messages.

int32_t CorpseClientRegistry::ShownCorpseId() {
    const LootPanelUI* panel = LootPanelUI::Instance.Get();
    // The -1 stands for no corpse shown; Upsert and OnFrame compare ids against it.
    return panel && panel->IsVisible() ? panel->OpenedCorpseId() : -1;
}

void CorpseClientRegistry::ClearAll() {
    // Pack requests remember the generation they were made in, so raising it makes their callbacks
    // do nothing after a clear.
    ++contentGeneration;
    waitingForPack.clear();
    _deferredRemovals.clear();
    // The ids are copied first, so a listener that changes _states cannot break the loop that
    // raises the event. The states are still there while it is raised, unlike in RemoveCorpse.
    std::vector<int32_t> ids;
    for (const auto& [id, state] : _states) ids.push_back(id);
    for (const int32_t id : ids) OnCorpseRemoved.Raise(id);
    _states.clear();
    // The objects are gathered and the map emptied before anything is destroyed, so code that runs
    // during destruction finds no views here.
    std::vector<Object*> leaving;
    for (const auto& [id, view] : views) {
        if (CorpseView* live = view.Get()) leaving.push_back(&live->Owner());
    }
    views.clear();
    for (Object* object : leaving) object->Destroy();
}

void CorpseClientRegistry::RemoveCorpse(int32_t id) {
    if (const auto found = views.find(id); found != views.end()) {
        if (CorpseView* view = found->second.Get()) view->Owner().Destroy();
        views.erase(found);
    }
    _deferredRemovals.erase(id);
    // Raised only if a state was known, so a second removal of the same id stays silent.
    if (_states.erase(id) > 0) OnCorpseRemoved.Raise(id);
}

void CorpseClientRegistry::OnFull(const CorpseFullSnapshotMsg& msg) {
    if (!msg.items) {
        ClearAll();
        CorpseRegistry::Instance().ApplyFullSnapshot(nullptr);
        return;
    }
    CorpseRegistry::Instance().ApplyFullSnapshot(&*msg.items);
    std::set<int32_t> listed;
    for (const CorpseState& state : *msg.items) listed.insert(state.id);
    const int32_t shown = ShownCorpseId();
    // Gathered first, because RemoveCorpse erases from the map that this loop walks.
    std::vector<int32_t> leaving;
    for (const auto& [id, state] : _states) {
        if (!listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) {
        if (id == shown) {
            // The corpse keeps its state and view while the player has it open; OnFrame removes it
            // later.
            _deferredRemovals.insert(id);
            continue;
        }
        RemoveCorpse(id);
    }
    for (const CorpseState& state : *msg.items) Upsert(state, msg.serverTime);
}

void CorpseClientRegistry::OnDelta(const CorpseDeltaMsg& msg) {
    if (!msg.items) return;
    for (const CorpseState& state : *msg.items) {
        CorpseRegistry::Instance().ApplyDelta(state);
        Upsert(state, msg.serverTime);
    }
}

void CorpseClientRegistry::OnFrame() {
    // A removal that waited for the loot panel is carried out once the panel no longer shows the corpse.
    if (_deferredRemovals.empty()) return;
    const int32_t shown = ShownCorpseId();
    // Copied out, because RemoveCorpse erases from _deferredRemovals itself.
    std::vector<int32_t> due;
    for (const int32_t id : _deferredRemovals) {
        if (id != shown) due.push_back(id);
    }
    for (const int32_t id : due) RemoveCorpse(id);
}

void CorpseClientRegistry::Upsert(const CorpseState& s, double serverTime) {
    // A destroyTime of zero or less marks the corpse as gone. The one shown in the panel is only
    // marked for removal, and only if its state is known.
    if (s.destroyTime <= 0) {
        if (s.id == ShownCorpseId()) {
            if (_states.contains(s.id)) _deferredRemovals.insert(s.id);
            return;
        }
        RemoveCorpse(s.id);
        return;
    }
    // A live entry cancels a removal that was still waiting.
    _deferredRemovals.erase(s.id);
    // Stored before any view is looked for, so a corpse waiting for its pack is later built from
    // its newest state.
    _states[s.id] = s;
    OnCorpseUpdated.Raise(s.id, s);

    if (const auto found = views.find(s.id); found != views.end()) {
        // An existing view is only updated; its template is not chosen again, even if viewPath has
        // changed. An entry whose view is gone is dropped and a new view is built.
        if (CorpseView* view = found->second.Get()) {
            view->Apply(s);
            return;
        }
        views.erase(found);
    }
    const std::string path = ResolveViewPath(s);
    // No view is made yet; the pack's callback comes back through Upsert.
    if (WaitsForPack(s, path, serverTime)) return;

    const Asset<Template> source = PrefabFor(s, path);
    if (!source || !source->Root().Get<CorpseView>()) {
        // Reached when neither the path nor the fallback gives a template with a CorpseView. A
        // named look is reported and gets no view; a blank one gets an inactive object.
        if (!IsBlank(s.viewPath)) {
            Log::Error("[CorpseClient] No fallback corpseViewPrefab for corpseId={}, viewPath='{}'.", s.id, s.viewPath);
            return;
        }
        // A corpse without a look still carries its loot.
        Object& hidden = Object::Create(fmt::format("InvisibleCorpse_{}", s.id), GetSafeParent());
        hidden.SetActive(false);
        return Keep(hidden.Add<CorpseView>(), s);
    }

    Object& object = source->Instantiate(Vec3(s.pos.x, s.pos.y, 0), Quat(1, 0, 0, 0), GetSafeParent());
    object.SetActive(true);
    if (path.starts_with(kSeasonalFolder) && serverTime > s.spawnTime) StartDeathAnimation(object, s, serverTime);
    Keep(object.Require<CorpseView>(), s);
}

bool CorpseClientRegistry::WaitsForPack(const CorpseState& s, const std::string& path, double serverTime) {
    const std::optional<int32_t> kind = SeasonalKindOf(path);
    if (!kind) return false;
    std::string pack = RemoteNpcPrefabs::PackForKind(*kind);
    if (RemoteNpcPrefabs::Ready(pack)) return false;
    // One request per waiting corpse: further updates only refresh its state.
    if (!waitingForPack.contains(s.id)) RequestPack(s, std::move(pack), serverTime);
    return true;
}

Asset<Template> CorpseClientRegistry::PrefabFor(const CorpseState& s, const std::string& path) const {
    if (IsBlank(s.viewPath)) return corpseViewPrefab;
    if (Asset<Template> source = ResolveCorpsePrefab(path)) return source;
    Log::Warning("[CorpseClient] prefab not found for viewPath='{}', corpseId={}. Using fallback prefab.", s.viewPath,
                 s.id);
    return corpseViewPrefab;
}

void CorpseClientRegistry::Keep(CorpseView& view, const CorpseState& s) {
    view.Init(s.id);
    views[s.id] = Ref<CorpseView>(&view);
    view.Apply(s);
}

void CorpseClientRegistry::RequestPack(const CorpseState& state, std::string pack, double serverTime) {
    waitingForPack.insert(state.id);
    // The callback may run much later, so it holds a Ref and compares the generation before it
    // touches anything.
    const int32_t generation = contentGeneration;
    const double requestedAt = Time::RealNow();
    const int32_t id = state.id;
    RemoteNpcPrefabs::Request(
        std::move(pack),
        [registry = Ref<CorpseClientRegistry>(this), generation, requestedAt, id, serverTime](bool ok) {
            CorpseClientRegistry* self = registry.Get();
            if (!self || self->contentGeneration != generation) return;
            // Cleared before the outcome is checked, so after a failure the next update of this
            // corpse can request the pack again.
            self->waitingForPack.erase(id);
            if (!ok || !self->IsActiveAndEnabled()) return;
            const auto latest = self->_states.find(id);
            if (latest == self->_states.end()) return;
            // A copy, because Upsert assigns to this same map entry.
            const CorpseState state = latest->second;
            // The server time is moved on by the wait: requested at 100 and loaded 2 later, the
            // corpse is built as of 102, so its death animation does not lag.
            self->Upsert(state, serverTime + (Time::RealNow() - requestedAt));
        },
        false);
}

void CorpseClientRegistry::StartDeathAnimation(Object& object, const CorpseState& state, double serverTime) const {
    Animator* animator = object.FindInChildren<Animator>();
    if (!animator || !animator->Controller()) return;
    animator->Step(0);
    const float length = animator->StateLength(0);
    if (length <= 0) return;
    // With a clip of length 2, a corpse seen 0.5 after its spawn gives 0.25 and is advanced by
    // 0.5; one seen 10 after is clamped to 1 and shows the end of the clip.
    const double normalized = Clamp01((serverTime - state.spawnTime) / length);
    // Starting the states afresh puts the death clip at its beginning; a corpse seen late shows it advanced.
    animator->Rebind();
    animator->Step(static_cast<float>(normalized * length));
}

Object* CorpseClientRegistry::GetSafeParent() const {
    Object* root = viewsRoot.Get();
    // A root that belongs to no scene is not used as a parent; null is passed instead.
    return root && root->GetScene() ? root : nullptr;
}

// Looks.

std::string CorpseClientRegistry::ResolveViewPath(const CorpseState& state) {
    // Only the shared looks are exchanged; any other path is returned unchanged.
    if (std::ranges::find(kSharedCorpses, std::string_view(state.viewPath)) == std::end(kSharedCorpses)) {
        return state.viewPath;
    }
    for (const NpcCatalogEntry& entry : NpcCatalog::All()) {
        // The creature is matched by display name, and the first match decides: if it is not
        // seasonal, the search ends and the shared look stays.
        if (entry.displayName != state.npcName) continue;
        if (SeasonalEventCatalog::IsSeasonalNpcKind(entry.kind))
            return fmt::format("{}{}", kSeasonalPrefix, entry.kind);
        break;
    }
    return state.viewPath;
}

Asset<Template> CorpseClientRegistry::ResolveCorpsePrefab(std::string_view path) {
    if (IsBlank(path)) return nullptr;
    // The exact path comes first, then the legacy folders by the last part of the path, and last
    // the index of the whole folder. A template without a CorpseView counts as not found at each
    // step.
    if (Asset<Template> direct = RemoteNpcPrefabs::Load(path); IsCorpseTemplate(direct)) return direct;
    const size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    TemplateCaches& caches = Caches();
    if (const auto found = caches.LegacyPrefabPaths.find(name); found != caches.LegacyPrefabPaths.end()) {
        return found->second;
    }
    for (const std::string_view folder : LegacyFolders) {
        Asset<Template> candidate = RemoteNpcPrefabs::Load(fmt::format("{}/{}/{}", CorpseResourcesRoot, folder, name));
        if (!IsCorpseTemplate(candidate)) continue;
        caches.LegacyPrefabPaths.emplace(name, candidate);
        return candidate;
    }
    // The index is also built again when it lacks the name, so a template that has become loadable
    // since can still be found.
    if (!caches._corpsePrefabIndex || !caches._corpsePrefabIndex->contains(name)) BuildCorpsePrefabIndex();
    const auto indexed = caches._corpsePrefabIndex->find(name);
    return indexed == caches._corpsePrefabIndex->end() ? nullptr : indexed->second;
}

void CorpseClientRegistry::BuildCorpsePrefabIndex() {
    TemplateCaches& caches = Caches();
    auto& index = caches._corpsePrefabIndex.emplace();
    for (const Asset<Template>& candidate : RemoteNpcPrefabs::LoadAll(CorpseResourcesRoot)) {
        // Keyed by the root object's name, not the path; of two templates with the same name, the
        // later one stays.
        if (IsCorpseTemplate(candidate)) index[candidate->Root().Name()] = candidate;
    }
}

void CorpseClientRegistry::ResetTemplateCaches() {
    // Drops both caches, so the next lookup by name loads its template afresh.
    Caches() = {};
}

}  // namespace cinder

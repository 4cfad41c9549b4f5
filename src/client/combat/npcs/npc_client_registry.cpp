/*
 * Keeps a view object per creature id that the server reports and recycles those objects by name.
 * Full snapshots, deltas and spawns meet in `Upsert`, which finds or makes the view and then hands
 * it position and state; despawns, ids absent from a full snapshot and scene changes send views
 * back to the pools. A new view comes from the pool of its key, else from a template under the
 * configured paths, else from a fallback, and may then get a seasonal rig, at once or when its
 * pack has loaded. Boss map markers are kept apart from the views.
 */
#include "client/combat/npcs/npc_client_registry.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/seasonal/seasonal_npc_rig.h"
#include "client/net/tcp_game_client.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/world/npc.h"

namespace cinder {
namespace {

// The key for creatures with a blank name. Taking from and returning to a pool must both map a
// blank key to it, or views would land in a pool that nobody looks in.
constexpr std::string_view kDefaultPoolKey = "DEFAULT";
// Room reserved when a pool is first filled, not a limit; `maxPoolPerType` is the limit.
constexpr size_t kPoolCapacity = 8;

// Drops all trailing slashes, so "a/b//" gives "a/b" and a subfolder can be appended with a single
// slash.
std::string TrimmedSlashes(std::string_view path) {
    while (path.ends_with('/')) path.remove_suffix(1);
    return std::string(path);
}

/// Which seasonal rig a creature wears, if any.
struct SeasonalLook {
    std::string season;
    // The rig's number within the season: 5 to 8 for the New Year names, 5 to 7 for the seasons
    // found by kind.
    int32_t index = 0;
};

std::optional<SeasonalLook> SeasonalLookOf(int32_t kind, std::string_view displayName) {
    // The order is that of the kind numbers, three to a season: eleven entries cover 35 to 67
    // exactly. An entry put in the middle would shift all seasons after it.
    static constexpr std::string_view kSeasonsAfterNewYear[] = {
        "valentine", "womensday", "cosmonautics", "springlabor", "russiaday", "kupala",
        "catsday",   "knowledge", "halloween",    "unityday",    "christmas",
    };
    static constexpr struct {
        std::string_view name;
        int32_t index;
    } kNewYear[] = {{"Морозный волк", 5}, {"Ледяной раздиратель", 6}, {"Снежный ползун", 7}, {"Оживший снеговик", 8}};
    constexpr int32_t kFirstSeasonalKind = 35, kLastSeasonalKind = 67, kKindsPerSeason = 3, kFirstRig = 5;

    // The name is tried before the kind, so these four get their rig whatever number they carry.
    for (const auto& [name, index] : kNewYear) {
        if (displayName == name) return SeasonalLook{std::string(SeasonalEventCatalog::kNewYear), index};
    }
    // This also keeps the index into the season list within bounds.
    if (kind < kFirstSeasonalKind || kind > kLastSeasonalKind) return std::nullopt;
    // Kind 40 has offset 5: 5 / 3 = 1 picks "womensday", and 5 % 3 + 5 = 7 is the rig.
    const int32_t offset = kind - kFirstSeasonalKind;
    return SeasonalLook{std::string(kSeasonsAfterNewYear[offset / kKindsPerSeason]),
                        offset % kKindsPerSeason + kFirstRig};
}

}  // namespace

// `GetBossViews` takes a view whose key is missing here for a boss, so a new regular creature has
// to be added. The comparison is exact.
const std::set<std::string, std::less<>>& NpcClientRegistry::RegularNpcNames() {
    static const std::set<std::string, std::less<>> names{
        "Волк",          "Медведь",   "Зараженный волк", "Зараженный медведь", "Трупоед",
        "Рукотоп",       "Зомби",     "Пациент",         "Зараженный военный", "Тяжелоплод",
        "Зомби ученый",  "Сирена",    "Турель",          "Вздутень",           "Мутакула",
        "Жгучая медуза", "Гнилослиз", "Тенеброд",        "Падальщик",          "Минер",
    };
    return names;
}

void NpcClientRegistry::Describe(TypeBuilder<NpcClientRegistry>& type) {
    type.Field("viewsRoot", &NpcClientRegistry::viewsRoot);
    type.Field("prefabResourcePath", &NpcClientRegistry::prefabResourcePath);
    type.Field("bossPrefabResourcePath", &NpcClientRegistry::bossPrefabResourcePath);
    type.Field("maxPoolPerType", &NpcClientRegistry::maxPoolPerType);
}

void NpcClientRegistry::OnCreate() {
    Instance = *this;
    // Creatures of the scene left behind would otherwise stay in `views` until the server's next
    // full snapshot or despawn.
    Scenes::OnActiveChanged().Subscribe(*this, [this] { ClearAll(); });
}

void NpcClientRegistry::OnEnable() {
    // The client root makes the connection before it adds the registry, so there is no later try.
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return;
    Listen(client->OnNpcFullSnapshot, &NpcClientRegistry::OnFull);
    Listen(client->OnNpcDelta, &NpcClientRegistry::OnDelta);
    Listen(client->OnNpcSpawn, &NpcClientRegistry::OnSpawn);
    Listen(client->OnNpcDespawn, &NpcClientRegistry::OnDespawn);
    Listen(client->OnNpcFloatText, &NpcClientRegistry::OnFloatText);
    Listen(client->OnNpcBossMapSnapshot, &NpcClientRegistry::OnBossMapSnapshot);
    Listen(client->OnDisconnected, &NpcClientRegistry::OnDisconnected);
}

// Messages.

void NpcClientRegistry::OnFull(const NpcFullSnapshotMsg& msg) {
    // A missing or empty list means that no creature is left; through `ClearAll` the boss markers
    // go as well.
    if (!msg.items || msg.items->empty()) return ClearAll();
    const auto& items = *msg.items;
    std::set<int32_t> listed;
    for (const NpcState& item : items) listed.insert(item.id);
    // The ids are gathered first because erasing from `views` inside the loop over it would
    // invalidate the loop's iterator.
    std::vector<int32_t> leaving;
    for (const auto& [id, view] : views) {
        if (!view || !listed.contains(id)) leaving.push_back(id);
    }
    for (const int32_t id : leaving) {
        if (NpcView* view = views[id].Get()) ReturnToPool(view->PoolKey(), view);
        views.erase(id);
    }
    // With views 1, 2, 3 and a snapshot of 2, 3, 4, view 1 has left by now and 4 is made here.
    // Coming last lets a newcomer reuse a view that was just pooled.
    Upsert(items, msg.serverTime);
}

void NpcClientRegistry::OnDelta(const NpcDeltaMsg& msg) {
    // Nothing leaves here: a dead creature stays, dead, until it is despawned.
    if (msg.items) Upsert(*msg.items, msg.serverTime);
}

void NpcClientRegistry::OnSpawn(const NpcSpawnMsg& msg) {
    // An id that already has a live view is updated, not doubled, so a repeated spawn does no more
    // than a delta.
    if (msg.items) Upsert(*msg.items, msg.serverTime);
}

void NpcClientRegistry::Upsert(const std::vector<NpcState>& items, double serverTime) {
    for (const NpcState& item : items) {
        NpcView* view = UpsertGetView(item);
        // A creature without a usable template is not entered in `views`, so the next message that
        // lists it tries again.
        if (!view) continue;
        view->ApplyFromServer(item.pos.x, item.pos.y, serverTime);
        view->ApplyVisual(item);
    }
}

void NpcClientRegistry::OnDespawn(const NpcDespawnMsg& msg) {
    if (!msg.ids) return;
    for (const int32_t id : *msg.ids) {
        const auto found = views.find(id);
        // Unknown ids, and an id repeated within the message, are passed over.
        if (found == views.end()) continue;
        if (NpcView* view = found->second.Get()) ReturnToPool(view->PoolKey(), view);
        views.erase(found);
    }
}

void NpcClientRegistry::OnFloatText(const NpcFloatTextMsg& msg) {
    NpcView* view = nullptr;
    if (TryGetView(msg.npcId, view)) view->SpawnFloatText(msg.text, {msg.r, msg.g, msg.b, msg.a});
}

void NpcClientRegistry::OnBossMapSnapshot(const NpcBossMapSnapshotMsg& msg) {
    // The message replaces the whole set: a boss it does not list loses its marker.
    _bossMarkers.clear();
    if (!msg.items) return;
    for (const BossMapMarkerState& item : *msg.items) {
        _bossMarkers[item.id] = {item.id, item.displayName, item.pos, item.alive};
    }
}

// Questions.

bool NpcClientRegistry::TryGetView(int32_t npcId, NpcView*& view) const {
    const auto found = views.find(npcId);
    // The output is set to null on a miss too, so no stale pointer remains in the caller's
    // variable. An entry whose view is gone counts as a miss.
    view = found == views.end() ? nullptr : found->second.Get();
    return view != nullptr;
}

// The caller's buffer is emptied first and can be reused between calls. The pointers are plain
// ones and do not keep the views alive.
void NpcClientRegistry::CollectAliveEnemyViews(std::vector<NpcView*>* buffer) const {
    if (!buffer) return;
    buffer->clear();
    for (const auto& [id, view] : views) {
        if (view && view->IsAlive() && view->Owner().IsActive()) buffer->push_back(view.Get());
    }
}

std::vector<NpcView*> NpcClientRegistry::GetNearbyNpcViews(float x, float y, float radius) const {
    std::vector<NpcView*> nearby;
    for (const auto& [id, view] : views) {
        if (!view) continue;
        const Vec2 offset = view->Owner().Position2D() - Vec2(x, y);
        // Squares are compared, which spares the root: offset (3, 4) gives 25 and is within radius
        // 5, border included. Dead and inactive views count here, unlike in
        // `CollectAliveEnemyViews`.
        if (glm::dot(offset, offset) <= radius * radius) nearby.push_back(view.Get());
    }
    return nearby;
}

std::vector<BossMarkerViewState> NpcClientRegistry::GetBossMarkerStates() const {
    std::vector<BossMarkerViewState> alive;
    for (const auto& [id, marker] : _bossMarkers) {
        if (marker.alive) alive.push_back(marker);
    }
    return alive;
}

std::vector<NpcView*> NpcClientRegistry::GetBossViews() const {
    std::vector<NpcView*> bosses;
    for (const auto& [id, view] : views) {
        // Bosses carry no flag here: an active view counts as one when its key is not among the
        // regular names.
        if (view && view->Owner().IsActive() && !IsBlank(view->PoolKey()) &&
            !RegularNpcNames().contains(view->PoolKey())) {
            bosses.push_back(view.Get());
        }
    }
    return bosses;
}

void NpcClientRegistry::ClearAll() {
    _bossMarkers.clear();
    // `views` is emptied before the loop, so anything that runs while a view is switched off finds
    // an empty map and cannot disturb the iteration.
    for (const auto& [id, view] : std::exchange(views, {})) {
        if (view) ReturnToPool(view->PoolKey(), view.Get());
    }
}

// Views.

NpcView* NpcClientRegistry::UpsertGetView(const NpcState& state) {
    // A live view is returned at once; the set-up further down is for a view newly pooled out or
    // spawned. An entry whose view is gone is erased and made anew under the same id.
    if (const auto found = views.find(state.id); found != views.end()) {
        if (NpcView* live = found->second.Get()) return live;
        views.erase(found);
    }
    const std::string poolKey = MakePoolKey(state.displayName);
    const Vec3 place(state.pos, 0);
    NpcView* view = TakeFromPool(poolKey);
    if (view) {
        // A pooled view still has its last placement, while `Spawn` passes the place to
        // `Instantiate`. The quaternion (1, 0, 0, 0) is no rotation.
        view->Owner().SetParent(viewsRoot.Get(), Keep::LocalPlacement);
        view->Owner().SetPosition(place);
        view->Owner().SetRotation(Quat(1, 0, 0, 0));
    } else {
        view = Spawn(state, poolKey, place);
        if (!view) return nullptr;
    }

    // The player's aiming takes only creatures tagged so.
    if (view->Owner().Tag() == "Companion" || view->Owner().Tag() == "Untagged" || view->Owner().Tag().empty()) {
        view->Owner().SetTag("Enemy");
    }
    // Id and key must be set before the seasonal look is applied: its late callback compares both
    // to tell whether the view still shows the same creature.
    view->Init(state.id);
    view->SetPoolKey(poolKey);
    view->Owner().SetName(fmt::format("{}_#{}", poolKey, state.id));
    ApplySeasonalMobAppearance(*view, state.kind, poolKey);
    views[state.id] = view;
    return view;
}

NpcView* NpcClientRegistry::Spawn(const NpcState& state, const std::string& poolKey, Vec3 place) {
    Asset<Template> source = LoadNpcPrefab(poolKey);
    if (!source) source = FallbackPrefab(state, poolKey);
    if (!source) return nullptr;
    Object& object = source->Instantiate(place, Quat(1, 0, 0, 0), viewsRoot.Get());
    NpcView* view = object.Get<NpcView>();
    // A template without an `NpcView` on its root gets one here, with its parts looked up by type.
    if (!view) {
        view = &object.Add<NpcView>();
        ConfigureLegacyNpcView(*view, object);
    }
    return view;
}

Asset<Template> NpcClientRegistry::FallbackPrefab(const NpcState& state, const std::string& poolKey) {
    // A server may send creatures newer than this client: each such name is told once.
    if (_namesWithoutTemplate.insert(poolKey).second) {
        Log::Warning(
            "[NpcClientRegistry] Prefab '{}' not found under Resources/{} (incl. /Стандартные, "
            "/Дружественные) nor Resources/{}. Fallback to default.",
            poolKey, prefabResourcePath, bossPrefabResourcePath);
    }
    if (!defaultNpcViewPrefab) {
        auto fallback = RemoteNpcPrefabs::Load(TrimmedSlashes(prefabResourcePath) + "/Стандартные/Волк");
        // The fallback is kept for later calls, but only if its root carries an `NpcView`;
        // otherwise the load is tried again next time.
        if (fallback && fallback->Root().Get<NpcView>()) defaultNpcViewPrefab = std::move(fallback);
    }
    if (!defaultNpcViewPrefab) {
        Log::Error("[NpcClientRegistry] No prefab and no fallback NpcView. Can't spawn NPC id={} type='{}'.", state.id,
                   poolKey);
    }
    return defaultNpcViewPrefab;
}

void NpcClientRegistry::ConfigureLegacyNpcView(NpcView& view, Object& root) {
    view.image_nps = root;
    view.animator = root.FindInChildren<Animator>(Include::Inactive);
    view.worldCanvas = root.FindInChildren<Canvas>(Include::Inactive);
    // The name label is searched for below the canvas alone; without a canvas `nameText` is left
    // unset.
    if (view.worldCanvas) view.nameText = view.worldCanvas->Owner().FindInChildren<Label>(Include::Inactive);
}

std::string NpcClientRegistry::MakePoolKey(std::string_view displayName) {
    // Trimming lets " X " and "X" share one pool and one cached template.
    return IsBlank(displayName) ? std::string(kDefaultPoolKey) : std::string(Trim(displayName));
}

NpcView* NpcClientRegistry::TakeFromPool(const std::string& poolKey) {
    const auto stack = poolByName.find(IsBlank(poolKey) ? kDefaultPoolKey : std::string_view(poolKey));
    if (stack == poolByName.end()) return nullptr;
    // The view returned last is reused first; entries whose view was destroyed in the meantime are
    // dropped on the way.
    while (!stack->second.empty()) {
        const Ref<NpcView> view = stack->second.back();
        stack->second.pop_back();
        if (!view) continue;
        view->Owner().SetActive(true);
        return view.Get();
    }
    return nullptr;
}

// This does not touch `views`. The caller has to remove the entry there, or one object would be in
// use and up for reuse at once.
void NpcClientRegistry::ReturnToPool(const std::string& poolKey, NpcView* view) {
    if (!view) return;
    view->Owner().SetActive(false);
    view->Owner().SetParent(viewsRoot.Get(), Keep::LocalPlacement);
    auto& stack = poolByName[IsBlank(poolKey) ? std::string(kDefaultPoolKey) : poolKey];
    if (stack.capacity() < kPoolCapacity) stack.reserve(kPoolCapacity);
    // With a limit of 2 the third view returned under a key is destroyed; with 0 none is pooled.
    if (std::ssize(stack) < maxPoolPerType) {
        stack.emplace_back(view);
    } else {
        view->Owner().Destroy();
    }
}

// Templates.

std::vector<std::string> NpcClientRegistry::EnumerateBasePaths() const {
    std::vector<std::string> paths;
    if (!IsBlank(prefabResourcePath)) {
        const std::string root = TrimmedSlashes(prefabResourcePath);
        // The order is the search order, and the first template found wins: the root, its two
        // subfolders, then the boss path.
        paths = {root, root + "/Стандартные", root + "/Дружественные"};
    }
    if (!IsBlank(bossPrefabResourcePath)) paths.push_back(bossPrefabResourcePath);
    return paths;
}

Asset<Template> NpcClientRegistry::TryLoadNpcPrefabFromPath(std::string_view basePath, std::string_view poolKey) {
    if (IsBlank(basePath) || IsBlank(poolKey)) return nullptr;
    if (auto found = RemoteNpcPrefabs::Load(fmt::format("{}/{}", basePath, poolKey))) return found;
    const std::string trimmed = Trim(poolKey);
    // Keys made by `MakePoolKey` are trimmed already, so this spares a second load of the same
    // path.
    if (trimmed == poolKey) return nullptr;
    return RemoteNpcPrefabs::Load(fmt::format("{}/{}", basePath, trimmed));
}

Asset<Template> NpcClientRegistry::LoadNpcPrefab(const std::string& poolKey) {
    if (IsBlank(poolKey)) return nullptr;
    if (const auto cached = prefabCache.find(poolKey); cached != prefabCache.end()) return cached->second;

    const auto search = [&](std::string_view name) -> Asset<Template> {
        for (const std::string& base : EnumerateBasePaths()) {
            if (auto found = TryLoadNpcPrefabFromPath(base, name)) return found;
        }
        return nullptr;
    };
    Asset<Template> found = search(poolKey);
    if (!found) {
        // A seasonal creature borrows a regular body, which its seasonal rig then replaces.
        const std::string trimmed = Trim(poolKey);
        const auto& all = NpcCatalog::All();
        const auto entry =
            std::ranges::find_if(all, [&](const NpcCatalogEntry& e) { return e.displayName == trimmed; });
        if (entry != all.end() && SeasonalEventCatalog::IsSeasonalNpcKind(entry->kind)) {
            // Bosses and ordinary creatures borrow different bodies. The result is cached below
            // under the creature's own key, not under the body's name.
            found = search(entry->isBoss ? "Раздиратель" : "Трупоед");
        }
    }
    // Misses are looked for again next time: a pack may have arrived meanwhile.
    if (found) prefabCache.emplace(poolKey, found);
    return found;
}

void NpcClientRegistry::ApplySeasonalMobAppearance(NpcView& view, int32_t kind, const std::string& displayName) {
    const auto look = SeasonalLookOf(kind, displayName);
    if (!look) return;
    const std::string pack = RemoteNpcPrefabs::PackForRig(look->season, look->index);
    // With the pack ready the rig is applied at once; the old animator stays if `Apply` returns
    // none.
    if (RemoteNpcPrefabs::Ready(pack)) {
        if (Animator* rig = SeasonalNpcRig::Apply(view.Owner(), look->season, look->index)) view.animator = rig;
        return;
    }
    // While the pack loads, the view may be destroyed, pooled or given to another creature, so the
    // callback gets references it can test and the identity to compare.
    const Ref<NpcView> remembered(&view);
    const int32_t id = view.Id();
    const Ref<Scene> scene = view.Owner().GetScene();
    const Ref<NpcClientRegistry> self(this);
    // `[=]` copies the string behind `displayName`, so the name outlives this call.
    RemoteNpcPrefabs::Request(pack, [=](bool loaded) {
        if (!loaded || !self || !remembered || !remembered->IsActiveAndEnabled()) return;
        if (remembered->Id() != id || remembered->PoolKey() != displayName || remembered->Owner().GetScene() != scene) {
            return;
        }
        // The second pass goes through the readiness check again and, with the pack there, takes
        // the direct branch.
        self->ApplySeasonalMobAppearance(*remembered, kind, displayName);
    });
}

}  // namespace cinder

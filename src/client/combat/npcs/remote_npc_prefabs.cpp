/*
 * Downloads packs of creature templates and serves them by path beside those of Resources. Ensure
 * starts LoadPack for a pack that is neither loading nor loaded, or joins the existing one, and
 * waits frame by frame on the shared PackState. LoadPack finds the pack by its label, mounts it,
 * opens its templates and registers them in the Store, where Load and LoadAll look. Callers that
 * need a pack's templates therefore have to wait for it first; Ready tells whether it is there
 * without starting anything.
 */
#include "client/combat/npcs/remote_npc_prefabs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/world/seasonal/pack_download.h"
#include "engine/assets/resources.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder::RemoteNpcPrefabs {
namespace {

constexpr std::string_view kLabelPrefix = "npc-";

constexpr int32_t kLastMenuScene = 2;
constexpr int32_t kGuidesScene = 10;

/// One loading of a pack, shared by all who wait for it.
struct PackState {
    bool finished = false;
    bool success = false;
    PackProgress progress;
};

struct Prefab {
    std::string path;
    Asset<Template> asset;
};

struct Store {
    /// In the order of first registration.
    std::vector<Prefab> prefabs;
    std::map<std::string, size_t, IgnoreCaseLess> indexByPath;
    /// Those that are loading or loaded.
    std::map<std::string, std::shared_ptr<PackState>, std::less<>> packs;
    RoutineSet runner;

    // A new path takes the next free index, and then the vector grows to hold it: with 5 prefabs
    // stored it gets 5. A known path, whatever its case, has its entry replaced in place, so the
    // other indexes stay valid.
    void Register(Prefab prefab) {
        const auto [known, isNew] = indexByPath.try_emplace(prefab.path, prefabs.size());
        if (isNew) prefabs.emplace_back();
        prefabs[known->second] = std::move(prefab);
    }
};

std::vector<std::string> PacksOfScene(int32_t sceneId) {
    // These scenes need no pack, so SceneReady and EnsureForScene are true for them at once.
    if (sceneId <= kLastMenuScene) return {};
    std::vector<std::string> packs{std::string(Common)};
    if (sceneId == kGuidesScene) packs.emplace_back(Guides);
    if (const auto* event = SeasonalEventCatalog::ForScene(sceneId)) packs.push_back(event->Key);
    return packs;
}

/// All of a mounted pack's templates, or nothing if one is at fault. Every address is checked before any template is
/// opened.
std::optional<std::vector<Prefab>> OpenTemplates(std::string_view name, const CatalogedPack& pack) {
    for (const std::string& address : pack.templates) {
        if (!address.starts_with(AddressPrefix)) {
            Log::Error("[NPC] Invalid prefab address {} in {}", address, name);
            return std::nullopt;
        }
    }
    std::vector<Prefab> prefabs;
    for (const std::string& address : pack.templates) {
        auto asset = Resources::Probe<Template>(address);
        if (!asset) {
            Log::Error("[NPC] Cannot open {}: {} is no template", name, address);
            return std::nullopt;
        }
        prefabs.push_back({address.substr(AddressPrefix.size()), std::move(asset)});
    }
    return prefabs;
}

Routine LoadPack(Store& store, std::string name, std::shared_ptr<PackState> state) {
    // Runs at every exit, failures included: the waiters are released, and a failed pack leaves
    // the map so that the next Ensure tries again.
    const ScopeExit finish([&] {
        state->finished = true;
        if (!state->success) store.packs.erase(name);
    });

    const CatalogedPack* pack = Service<RemoteContent>().FindByLabel(std::string(kLabelPrefix) + name);
    if (!pack) {
        Log::Error("[NPC] Missing addressable pack {}: it is not in the catalogue", name);
        co_return;
    }
    if (pack->templates.empty()) {
        Log::Error("[NPC] Missing addressable pack {}: ", name);  // Found, and no error, but nothing to load.
        co_return;
    }
    const auto note = [&](PackProgress progress) { state->progress = progress; };
    if (const auto mounted = co_await PackDownload::Run(*pack, {"NPC", name, note}); !mounted) {
        Log::Error("[NPC] Cannot download {}: {}", name, mounted.error());
        co_return;
    }
    if (auto prefabs = OpenTemplates(name, *pack)) {
        for (Prefab& prefab : *prefabs) store.Register(std::move(prefab));
        state->success = true;
    }
}

Routine Answer(std::string pack, std::function<void(bool)> completed, bool showProgress) {
    const bool loaded = co_await Ensure(std::move(pack), showProgress);
    if (completed) completed(loaded);
}

}  // namespace

Asset<Template> Load(std::string_view path) {
    if (IsBlank(path)) return nullptr;
    const Store& store = Service<Store>();
    // A downloaded template takes precedence over one that Resources has at the same path.
    const auto downloaded = store.indexByPath.find(path);
    return downloaded != store.indexByPath.end() ? store.prefabs[downloaded->second].asset
                                                 : Resources::Probe<Template>(path);
}

std::vector<Asset<Template>> LoadAll(std::string_view folder) {
    auto templates = Resources::LoadAll<Template>(folder);
    // The slash keeps neighbours out: "Prefabs/Мобы" takes "Prefabs/Мобы/Волк" but not
    // "Prefabs/Мобы2/Волк". Downloaded templates are appended without comparing, so a path present
    // in both sources gives two entries.
    const std::string prefix = std::string(folder) + '/';
    for (const Prefab& prefab : Service<Store>().prefabs) {
        if (StartsWithIgnoreCase(prefab.path, prefix)) templates.push_back(prefab.asset);
    }
    return templates;
}

bool Ready(std::string_view pack) {
    const auto& packs = Service<Store>().packs;
    const auto found = packs.find(pack);
    return found != packs.end() && found->second->success;
}

bool SceneReady(int32_t sceneId) {
    return std::ranges::all_of(PacksOfScene(sceneId), Ready);
}

RoutineOf<bool> Ensure(std::string pack, bool showProgress) {
    Store& store = Service<Store>();
    const auto [record, isNew] = store.packs.try_emplace(pack, std::make_shared<PackState>());
    // Copied out before the routine starts, because a failing LoadPack erases the map entry that
    // record points to, while the waiters still have to read the outcome.
    const std::shared_ptr<PackState> state = record->second;
    if (isNew) store.runner.Start(LoadPack(store, pack, state));

    // A pack that has already finished is answered without passing a frame. The panel is touched
    // once the total size is known, and then when the numbers change.
    for (PackProgress shown; !state->finished; co_await NextFrame()) {
        if (showProgress && state->progress.totalBytes > 0 && state->progress != shown) {
            shown = state->progress;
            PackDownload::ShowOnLoadingPanel(shown);
        }
    }
    co_return state->success;
}

RoutineOf<bool> EnsureForScene(int32_t sceneId, bool showProgress) {
    // The packs load one after another and the first failure ends the wait. Those already loaded
    // stay, so another try passes them at once.
    for (const std::string& pack : PacksOfScene(sceneId)) {
        if (!co_await Ensure(pack, showProgress)) co_return false;
    }
    co_return true;
}

void Request(std::string pack, std::function<void(bool)> completed, bool showProgress) {
    // The caller waits for nothing; completed may be empty, and is told false when the pack fails.
    Service<Store>().runner.Start(Answer(std::move(pack), std::move(completed), showProgress));
}

std::string PackForKind(int32_t kind) {
    for (const SeasonalEventDefinition& event : SeasonalEventCatalog::All()) {
        if (kind >= event.CommonKind() && kind <= event.ThirdKind()) return event.Key;
    }
    return std::string(Common);
}

std::string PackForRig(std::string_view season, int32_t index) {
    constexpr int32_t kSharedNewYearRig = 8;
    constexpr int32_t kGuideRig = 9;

    // Rig 9 is decided before the season is looked at. Rig 8 comes from Common for the New Year,
    // but from the season's own pack otherwise.
    if (index == kGuideRig) return std::string(Guides);
    if (season == SeasonalEventCatalog::kNewYear && index == kSharedNewYearRig) return std::string(Common);
    return std::string(season);
}

}  // namespace cinder::RemoteNpcPrefabs

/*
 * Opens a location additively and, when the configuration gives it an address, fills it from a
 * downloaded scene. LoadScene first secures the NPC prefabs, then loads the carrier, mounts the
 * pack, opens the content scene and has Populate move its root objects across. A shared State
 * service remembers the emptied scenes by scene id and the carriers that were filled; HasContent
 * reads the latter and Release clears the former. The steps are routines, so scenes can vanish
 * between them and are tested again after waiting.
 */
#include "client/world/seasonal/seasonal_remote_scene_loader.h"

#include <map>
#include <set>
#include <string>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/outlets/missions_outlet.h"
#include "client/startup/loading/scene_loader.h"
#include "client/world/seasonal/pack_download.h"
#include "client/world/seasonal/seasonal_remote_content_config.h"
#include "engine/assets/pack/entry.h"
#include "engine/scene/application.h"
#include "engine/scene/routines/routine_set.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"

namespace cinder::SeasonalRemoteSceneLoader {
namespace {

struct State {
    /// By scene id: the scenes that were opened for their content, and are empty now.
    std::map<int32_t, Ref<Scene>> RemoteHandles;
    std::set<Ref<Scene>> PopulatedCarriers;
    Signal<Ref<Scene>> contentReady;
};

RoutineOf<Ref<Scene>> Finish(SceneOperation loading) {
    co_return co_await loading ? loading.GetScene() : nullptr;
}

RoutineOf<bool> DownloadBundles(std::string address) {
    const CatalogedPack* pack = Service<RemoteContent>().FindByAddress(address);
    if (!pack) {
        Log::Error("[SeasonalRemote] Cannot resolve {}: it is not in the catalogue", address);
        co_return false;
    }
    // The download runs beside this routine, which reads its counts at the panel's own pace.
    struct Download {
        PackProgressPacer pacer;
        std::optional<Result<void>> outcome;
    };
    // Held by a shared pointer because this routine, the progress callback and the download
    // routine all use the same pacer and outcome.
    const auto download = std::make_shared<Download>();
    const auto note = [download](PackProgress progress) { download->pacer.Note(progress); };
    RoutineHandle running = App().Routines().Start([download, pack = *pack, address, note]() -> Routine {
        download->outcome = co_await PackDownload::Run(pack, {"SeasonalRemote", address, note});
    });
    // Leaving this routine in any way, including being destroyed while it waits for a frame, also
    // stops the download routine.
    const ScopeExit stop([&] { running.Stop(); });

    for (; !download->outcome; co_await NextFrame()) {
        if (const auto due = download->pacer.Due(Time::RealNow())) PackDownload::ShowOnLoadingPanel(*due);
    }
    const Result<void>& mounted = *download->outcome;
    if (!mounted) {
        Log::Error("[SeasonalRemote] Cannot load bundles for {}: {}", address, mounted.error());
        co_return false;
    }
    // The loop ends as soon as an outcome is there, so counts noted since the last report time
    // would otherwise never reach the panel.
    if (const auto last = download->pacer.Final()) PackDownload::ShowOnLoadingPanel(*last);
    co_return true;
}

/// The scene at `address` is built as its definition says, or else from its XML. It bears the last part of the address
/// as its name, by which it gets its lamps.
SceneDefinition DefinitionAt(const std::string& address) {
    // An address is defined only when no definition is found for it, so opening the same location
    // again reuses the first one. The lookup below relies on a definition being there by then.
    if (!Scenes::FindDefinition(address)) DefineAuthoredScene(address, Scene::kNoIndex);
    return {std::string(KeyName(address)), Scene::kNoIndex, Scenes::FindDefinition(address)->build};
}

RoutineOf<Ref<Scene>> LoadRemoteContent(int32_t sceneId, std::string address) {
    if (!co_await DownloadBundles(address)) co_return nullptr;

    if (SceneLoader::Instatnce) SceneLoader::Instatnce->ShowSceneOpening();
    co_await NextFrame();
    const Ref<Scene> remote = co_await Finish(Scenes::Load(DefinitionAt(address), LoadMode::Additive));
    if (!remote) Log::Error("[SeasonalRemote] Cannot open scene {} ({}): its content is faulty", sceneId, address);
    co_return remote;
}

// Takes the first root again on each pass, because moving a root takes it out of the remote scene
// and changes the list being walked.
void Populate(Scene& carrier, Scene& remote) {
    while (remote.RootCount() > 0) (*remote.Roots().begin()).MoveToScene(carrier);

    State& state = Service<State>();
    // Must come before the new handle is stored: overwriting the entry would lose the previous
    // emptied scene for this index without unloading it.
    Release(carrier.BuildIndex());
    state.RemoteHandles[carrier.BuildIndex()] = remote;
    // Release touches only RemoteHandles, so carriers that have since been unloaded are dropped
    // from the set here.
    std::erase_if(state.PopulatedCarriers, [](const Ref<Scene>& scene) { return !scene; });
    state.PopulatedCarriers.insert(carrier);

    Log::Guard("SeasonalRemote", [&] {
        Service<MissionsOutlet>().InstallMissionBoard(carrier);
        // Raised after the carrier has entered PopulatedCarriers, so a listener that asks
        // HasContent already finds it there.
        state.contentReady.Raise(carrier);
    });
}

}  // namespace

RoutineOf<Ref<Scene>> LoadScene(int32_t sceneId) {
    if (sceneId < 0 || !Scenes::FindDefinition(sceneId)) {
        Log::Error("[SeasonalRemote] Invalid scene index {}.", sceneId);
        co_return nullptr;
    }
    if (SceneLoader::Instatnce) SceneLoader::Instatnce->BeginSceneContentLoading();
    // Done before any scene is loaded, so a failure here leaves nothing to unload.
    if (!co_await RemoteNpcPrefabs::EnsureForScene(sceneId, true)) co_return nullptr;

    const auto address = Service<SeasonalRemoteContentConfig>().TryGetAddress(sceneId);
    if (!address) {
        if (SceneLoader::Instatnce) SceneLoader::Instatnce->ShowLocalSceneOpening();
        co_return co_await Finish(Scenes::Load(sceneId, LoadMode::Additive));
    }

    const Ref<Scene> carrier = co_await Finish(Scenes::Load(sceneId, LoadMode::Additive));
    if (!carrier) {
        Log::Error("[SeasonalRemote] Carrier scene {} did not load.", sceneId);
        co_return nullptr;
    }
    const Ref<Scene> remote = co_await LoadRemoteContent(sceneId, *address);
    // Both are tested because the carrier may have gone during the download. Past this branch at
    // most one of them is still set, so a single unload is enough to clean up.
    if (remote && carrier) {
        Populate(*carrier, *remote);
        co_return carrier;
    }
    // The carrier is gone when the player left for the menu meanwhile.
    if (const Ref<Scene> leftover = carrier ? carrier : remote) co_await Scenes::Unload(*leftover);
    co_return nullptr;
}

// A local scene needs only its NPC prefabs; a remote one must also have been through Populate,
// since its carrier exists before its content does.
bool HasContent(Scene& scene) {
    return RemoteNpcPrefabs::SceneReady(scene.BuildIndex()) &&
           (!IsRemoteSeasonalScene(scene.BuildIndex()) || Service<State>().PopulatedCarriers.contains(scene));
}

bool IsRemoteSeasonalScene(int32_t sceneId) {
    return Service<SeasonalRemoteContentConfig>().TryGetAddress(sceneId).has_value();
}

void Release(int32_t sceneId) {
    // Extracting takes the entry out of the map before the unload starts, so a second call for the
    // same id finds nothing and does nothing.
    const auto kept = Service<State>().RemoteHandles.extract(sceneId);
    if (kept && kept.mapped()) Scenes::Unload(*kept.mapped());
}

Signal<Ref<Scene>>& ContentReady() {
    return Service<State>().contentReady;
}

}  // namespace cinder::SeasonalRemoteSceneLoader

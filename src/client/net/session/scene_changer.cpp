/*
 * Moves the player between scenes: a request goes to the server, its order starts a change
 * routine, and that loads the new scene, makes it active and only then unloads the old one. The
 * change flag and target are shared by these routines and keep a second change to the same scene
 * from starting. The last ordered scene is remembered apart from them, and a follow-up routine
 * compares it with the active scene once all loading has ended. After a successful change, a timer
 * guards against a loading panel that stays open.
 */
#include "client/net/session/scene_changer.h"

#include <utility>

#include "base/log.h"
#include "client/net/client_parts.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/location_loader_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/npc_templates_outlet.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/scene_change.h"

namespace cinder {
namespace {

constexpr Seconds kPanelTimeout = 35s;
constexpr float kRequestedProgress = 0.12f;
constexpr float kLoadingProgress = 0.3f;
constexpr float kUnloadingProgress = 0.9f;
constexpr float kSnapshotsProgress = 0.95f;

LoadingScreenOutlet& Panel() {
    return Service<LoadingScreenOutlet>();
}

// The active scene may not be loaded; then the scene that holds the local player is the one to
// leave.
Ref<Scene> PresentScene() {
    const Object* player = Service<PlayersOutlet>().LocalPlayer();
    return !Scenes::Active().IsLoaded() && player ? player->GetScene() : &Scenes::Active();
}

/// Empty when the scene or its creatures cannot be had.
RoutineOf<Ref<Scene>> ObtainScene(int32_t idScene) {
    // Creature templates come first, so a failure here ends the change before any scene is loaded.
    if (!co_await Service<NpcTemplatesOutlet>().EnsureForScene(idScene)) co_return nullptr;
    if (Scene* loaded = SceneChanger::FindLoadedSceneByBuildIndex(idScene)) {
        Log::Info("[SceneChange] Сцена {} уже загружена: '{}'", idScene, loaded->Name());
        co_return loaded;
    }
    co_return co_await Service<LocationLoaderOutlet>().LoadScene(idScene);
}

Routine Discard(Ref<Scene> scene) {
    if (!scene || !scene->IsLoaded()) co_return;
    // Read before the unload, because Release needs the index after the scene is gone.
    const int buildIndex = scene->BuildIndex();
    co_await Scenes::Unload(*scene);
    Service<LocationLoaderOutlet>().Release(buildIndex);
}

// Copies share the build index of the kept scene but are other objects. With no scene to keep, the
// result is empty, so nothing gets unloaded by mistake.
std::vector<Ref<Scene>> CollectDuplicateScenes(const Ref<Scene>& keepScene) {
    auto scenes = Scenes::All();
    std::erase_if(scenes, [&](const auto& scene) {
        return !keepScene || scene == keepScene || scene->BuildIndex() != keepScene->BuildIndex();
    });
    return scenes;
}

/// The player registry closes the panel when the world is complete; this is for when it never is. Once it has closed,
/// a panel shown later, such as the one of a lost connection, belongs to someone else and is left alone.
Routine SceneLoadTimeoutRoutine() {
    if (co_await Until([] { return !Panel().IsShown(); }, kPanelTimeout)) co_return;
    Log::Warning("[SceneChange] Таймаут 35 с: загрузочная панель всё ещё открыта — закрываем принудительно.");
    Panel().Hide();
}

}  // namespace

Scene* SceneChanger::FindLoadedSceneByBuildIndex(int buildIndex) {
    for (const Ref<Scene>& scene : Scenes::All()) {
        // Scenes without a build index all carry kNoIndex, so a search for that value must not
        // match one of them.
        if (buildIndex != Scene::kNoIndex && scene->IsLoaded() && scene->BuildIndex() == buildIndex) return scene.Get();
    }
    return nullptr;
}

void SceneChanger::Request(MessageId way, int32_t idScene) {
    TcpGameClient& client = _parts.client;
    // A request made during a scene change or a server transfer is dropped, not queued.
    if (client.IsSceneTransitionInProgress() || !client.IsConnected() || client.IsDemoPlayback()) return;
    _awaitingSceneChangeConfirm = true;
    Panel().Show(NoticeText::Of("login.transferring_to_location"), kRequestedProgress);
    client.SendPacket(way, MessageCodec::Pack(ChangeSceneMsg{.idScene = idScene}));  // All three have this layout.
}

// Clears the flag as it reads it, so one request is reported as answered only once.
bool SceneChanger::EndWait() {
    return std::exchange(_awaitingSceneChangeConfirm, false);
}

void SceneChanger::OnOrder(int32_t idScene) {
    EndWait();
    // Stored before the early return below: even an order that starts no change is checked later
    // by KeepLastOrderRoutine.
    _lastOrderedScene = idScene;
    if (Service<PlayersOutlet>().IsPersistentLoadPendingForScene(idScene)) {
        Log::Warning("[PvP][SceneChange] ПРОИГНОРИРОВАНО — IsPersistentLoadPendingForScene вернул true для сцены {}",
                     idScene);
        return KeepLastOrder();
    }
    if (sceneChangeInProgress && sceneChangeTargetScene == idScene) {
        Log::Info("[PvP][SceneChange] ПРОПУЩЕНО — смена на сцену {} уже в процессе", idScene);
    } else if (sceneChangeInProgress) {
        Log::Warning(
            "[PvP][SceneChange] ВНИМАНИЕ — уже идёт смена на сцену {}, но пришёл запрос на {}. Запускаем параллельно!",
            sceneChangeTargetScene, idScene);
    }
    Force(idScene);
    KeepLastOrder();
}

void SceneChanger::KeepLastOrder() {
    // One waiting routine is enough, since it reads the last order when it wakes and so sees
    // orders that came in the meantime.
    if (!_keepLastOrderRoutine.IsRunning()) _keepLastOrderRoutine = _routines.Start(KeepLastOrderRoutine());
}

void SceneChanger::Force(int32_t idScene) {
    if (!sceneChangeInProgress || sceneChangeTargetScene != idScene) _routines.Start(ChangeSceneRoutine(idScene));
}

void SceneChanger::Abandon() {
    // A stopped routine no longer reaches its own EndChange, so the flags are reset here;
    // otherwise every later request would be refused.
    _routines.StopAll();
    EndChange();
    ForgetOrder();
}

void SceneChanger::EndChange() {
    sceneChangeInProgress = false;
    sceneChangeTargetScene = -1;
}

Routine SceneChanger::KeepLastOrderRoutine() {
    co_await Until([this] { return !sceneChangeInProgress && !Service<PlayersOutlet>().IsPersistentLoadInProgress(); });
    // Taking the order out limits the correction to one try. With 7 ordered and 3 active, the
    // player is sent to 7 once, and Force does not store the order again.
    const int32_t ordered = std::exchange(_lastOrderedScene, -1);
    if (ordered == -1 || Scenes::Active().BuildIndex() == ordered) co_return;
    Log::Warning("[SceneChange] Игрок не в сцене {}, которую назначил сервер, а в {} — переходим ещё раз.", ordered,
                 Scenes::Active().BuildIndex());
    Force(ordered);
}

Routine SceneChanger::ChangeSceneRoutine(int32_t idScene) {
    // Flag and target are set before the first wait, so that a repeated order for this scene is
    // recognised while it loads.
    sceneChangeInProgress = true;
    sceneChangeTargetScene = idScene;
    // The timer of an earlier change would otherwise close the panel of this one.
    _sceneLoadTimeoutRoutine.Stop();
    // Taken before SetActive below, after which the active scene is already the new one.
    const Ref<Scene> oldScene = PresentScene();

    Panel().Show(NoticeText::Of("login.loading_location"), kLoadingProgress);
    const Ref<Scene> newScene = co_await ObtainScene(idScene);
    if (!newScene || !Scenes::SetActive(*newScene)) {
        Log::Error("[SceneChange] ОШИБКА: сцена {} не загрузилась! Прерываем смену сцены.", idScene);
        // Keeps the follow-up routine from repeating a load that has just failed. A newer order
        // for another scene stays.
        if (_lastOrderedScene == idScene) _lastOrderedScene = -1;  // Once is enough to fail.
        EndChange();
        EndWait();
        Panel().ShowInformation(NoticeText::Of("login.location_load_failed"));
        co_return;
    }

    Panel().Show(NoticeText::Of("login.transferring_info"), kUnloadingProgress);
    // When the player is already in the target scene, old and new are the same and it must not be
    // unloaded.
    if (oldScene != newScene) co_await Discard(oldScene);
    for (const Ref<Scene>& duplicate : CollectDuplicateScenes(newScene)) co_await Discard(duplicate);

    Panel().Show(NoticeText::Of("login.fetching_location_data"), kSnapshotsProgress);
    Log::Guard("scene change", [] { Service<PlayersOutlet>().EnterChangedScene(); });
    // Comes after EnterChangedScene, so IsChanging still holds while the players are brought in.
    EndChange();
    _sceneLoadTimeoutRoutine.Stop();
    // The 35 seconds count from the end of the change, not from its start, so a slow load does not
    // use them up.
    _sceneLoadTimeoutRoutine = _routines.Start(SceneLoadTimeoutRoutine());
}

}  // namespace cinder

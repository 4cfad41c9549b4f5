/*
 * Watches scene loads and, when the start menu's scene comes up, puts a single-use object in it
 * that either opens the editor or starts the online game again. Each object waits in a routine for
 * the online world to go, acts, then destroys itself. What is wanted is passed between scenes
 * through static fields of MapEditorController.
 */
#include "editor/maps/play/map_editor_menu_button.h"

#include "client/net/tcp_game_client.h"
#include "client/startup/menu/menu.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace cinder::MapEditorMenuButton {
namespace {

Subscription subscription;

bool RequestPending() {
    return !MapEditorController::PendingOpen.empty() || !MapEditorController::PendingLocation.empty();
}

/// Waits, a frame at a time, until the world has settled or `limit` real seconds have gone.
Routine AwaitSettled(double limit) {
    const double deadline = Time::UnscaledNow() + limit;
    while (Time::UnscaledNow() < deadline && !WorldSettled()) co_await NextFrame();
}

}  // namespace

void Init() {
    subscription.Cancel();
    subscription = Scenes::OnLoaded().Subscribe([](const Ref<Scene>& scene, LoadMode mode) {
        if (scene) OnSceneLoaded(*scene, mode);
    });
    OnSceneLoaded(Scenes::Active(), LoadMode::Single);
}

void OnSceneLoaded(Scene& scene, LoadMode /*mode*/) {
    if (scene.Name() != MenuScene) return;
    // A parked request wins, and ReturnToOnline is then left as it was, since only the other
    // branch reads and clears it.
    if (RequestPending()) {
        Object& opener = Object::Create(std::string(OpenerName));
        opener.MoveToScene(scene);
        opener.Add<PendingOpener>();
    } else if (std::exchange(MapEditorController::ReturnToOnline, false)) {
        Object& returner = Object::Create(std::string(ReturnerName));
        returner.MoveToScene(scene);
        returner.Add<OnlineReturner>();
    }
}

bool WorldSettled() {
    const auto scenes = Scenes::All();
    return !TcpGameClient::Instatnce && Scenes::Active().Name() == MenuScene && scenes.size() == 1;
}

void PendingOpener::OnStart() {
    StartRoutine(Run());
}

Routine PendingOpener::Run() {
    co_await AwaitSettled(OpenerWait);
    co_await NextFrame();
    co_await NextFrame();
    // Asked again because the request may have been cleared during the wait. The wait also ends at
    // its limit, so this can run in a world that has not settled.
    if (RequestPending()) MapEditorController::Open();
    Owner().Destroy();
}

void OnlineReturner::OnStart() {
    StartRoutine(Run());
}

Routine OnlineReturner::Run() {
    co_await AwaitSettled(ReturnerWait);
    co_await NextFrame();
    // The search takes in inactive objects, so a menu that is switched off is found too.
    if (Menu* menu = Scenes::FindComponent<Menu>(Include::Inactive)) menu->StartGame();
    Owner().Destroy();
}

}  // namespace cinder::MapEditorMenuButton

/*
 * Takes the player from the game to the start menu, once per client. A notice from the server or a
 * message from the game is kept in a service, outside the client that will be destroyed, until a
 * menu consumes it. A routine then stops the reconnect, transfer and travel, closes the
 * connection, swaps the scenes and destroys the client's owner.
 */
#include "client/net/session/departure.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/text.h"
#include "client/net/client_parts.h"
#include "client/net/session_news.h"
#include "client/outlets/loading_screen_outlet.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr int kStartMenuScene = 0;
// Compared with lowered text, so new entries must be in lower case. The first is a word stem and
// matches several endings, such as "заблокирован" and "заблокирована".
constexpr std::string_view kForcingFragments[] = {"заблок", "вы были отключены", "завершает сеанс"};

struct PendingDisconnectInfo {
    std::string text;
};

/// Makes one scene the only one that is loaded.
Routine LoadOnly(int buildIndex) {
    Ref<Scene> target = SceneChanger::FindLoadedSceneByBuildIndex(buildIndex);
    if (!target) {
        auto loading = Scenes::Load(buildIndex, LoadMode::Additive);
        // If the load fails, the scenes already loaded stay as they are.
        if (!co_await loading) co_return;
        target = loading.GetScene();
    }
    // The target becomes active before the others are unloaded, so the active scene is never among
    // those removed.
    Scenes::SetActive(*target);

    auto scenes = Scenes::All();
    std::ranges::reverse(scenes);
    for (const Ref<Scene>& scene : scenes) {
        if (scene && scene != target) co_await Scenes::Unload(*scene);
    }
}

}  // namespace

bool Departure::ShouldForceReturnToMenu(std::string_view info) {
    const std::string lowered = ToLower(info);
    return std::ranges::any_of(kForcingFragments, [&](auto fragment) { return Contains(lowered, fragment); });
}

void Departure::RememberDisconnectInfo(std::string_view info) {
    if (ShouldForceReturnToMenu(info)) Service<PendingDisconnectInfo>().text = info;
}

std::string Departure::ConsumePendingDisconnectInfo() {
    // Reading empties the text, so a message is shown once.
    return std::exchange(Service<PendingDisconnectInfo>().text, {});
}

void Departure::Begin() {
    if (!std::exchange(_disconnectRoutineRunning, true)) _parts.client.StartRoutine(DisconnectRoutine());
}

void Departure::LeaveWithMessage(std::string message) {
    if (HasBegun()) return;
    // Stored without the fragment test of RememberDisconnectInfo, so any wording reaches the menu.
    Service<PendingDisconnectInfo>().text = std::move(message);
    Begin();
}

void Departure::BeginSoon() {
    // One close may find several forcing notices; only the first starts a routine.
    if (std::exchange(_lastCloseForcedReturnToMenu, true)) return;
    _parts.client.StartRoutine([this]() -> Routine {
        co_await NextFrame();
        Begin();
    });
}

Routine Departure::DisconnectRoutine() {
    Service<SessionNews>().OnTransferCancelled.RaiseToAll(_parts.client);
    Service<SessionNews>().OnCharacterLoggedOut.RaiseToAll();
    // Cancelled before the close below, so no new connection is begun for a player who is leaving.
    _parts.reconnect.Cancel();
    _parts.transfer.Abandon();
    _parts.travel.Abandon();
    _parts.connection.SafeClose(Notify::No);

    co_await NextFrame();
    Service<LoadingScreenOutlet>().Hide();
    co_await LoadOnly(kStartMenuScene);
    // Last, because the routine itself runs on this client.
    _parts.client.Owner().Destroy();
}

}  // namespace cinder

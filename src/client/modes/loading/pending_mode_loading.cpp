#include "client/modes/loading/pending_mode_loading.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/waits.h"

namespace cinder {

void PendingModeLoading::Begin(Component& owner, std::string_view key) {
    SceneLoader* loader = SceneLoader::Instatnce.Get();
    if (!loader) return;
    _timeout.Stop();
    loader->LoadSceneEn(NoticeText::Of(key), kProgress);
    _timeout = owner.StartRoutine([]() -> Routine {
        co_await RealDelay(kTimeoutSeconds);
        HideUnlessTransition();
    });
}

void PendingModeLoading::Cancel() {
    // Only the panel that the request put up, and that is still waiting, is taken down: another one that came since,
    // as the reconnect's when the connection is lost, is not this request's to hide.
    const bool waiting = _timeout.IsRunning();
    _timeout.Stop();
    _timeout = {};
    if (waiting) HideUnlessTransition();
}

void PendingModeLoading::HideUnlessTransition() {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (client && client->IsSceneTransitionInProgress()) return;
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) loader->LoadSceneEx();
}

}  // namespace cinder

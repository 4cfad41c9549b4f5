/*
 * Picks one audio listener per pass, switches off the others that are enabled and remembers them,
 * so that they stay eligible later. A pass runs on installation, on RefreshNow, after a scene load
 * and from the late frame once a quarter of a second has gone by. It collects the listeners on
 * active objects, lets Choose rank them and then updates their enabled states. The component's own
 * listener is the last resort.
 */
#include "client/shell/audio/game_audio_listener_owner.h"

#include <algorithm>

#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr int kAfterEverythingElse = 10000;
constexpr double kScanInterval = 0.25;

}  // namespace

void GameAudioListenerOwner::Describe(TypeBuilder<GameAudioListenerOwner>& type) {
    type.Order(kAfterEverythingElse);
}

void GameAudioListenerOwner::Install() {
    EnsurePersistentInstance<GameAudioListenerOwner>("Game audio listener owner");
    RefreshNow();
}

void GameAudioListenerOwner::RefreshNow() {
    if (auto* owner = FindPersistentInstance<GameAudioListenerOwner>()) owner->Reconcile();
}

void GameAudioListenerOwner::OnCreate() {
    _fallback = Owner().Add<AudioListener>();
    // It starts disabled and is enabled only when a pass finds no better listener.
    _fallback->SetEnabled(false);
}

void GameAudioListenerOwner::OnEnable() {
    Listen(Scenes::OnLoaded(), &GameAudioListenerOwner::Reconcile);
}

void GameAudioListenerOwner::OnLateFrame() {
    const Camera* camera = Camera::Main();
    // The position matters only while the fallback is the one that hears. Without a main camera it
    // stays where it was.
    if (camera && _fallback->IsEnabled()) Owner().SetPosition(camera->Owner().Position());
    if (Time::UnscaledNow() >= _nextScan) Reconcile();
}

void GameAudioListenerOwner::Reconcile() {
    // Set before anything else, so that a pass started by a scene load also puts off the next
    // timed one.
    _nextScan = Time::UnscaledNow() + kScanInterval;
    if (!_fallback) return;
    AudioListener::OnActiveObjects(_listeners);
    AudioListener* chosen = Choose(_listeners);
    for (AudioListener* listener : _listeners) {
        // Listeners that are disabled already are skipped, so the set holds only those switched
        // off here and not those that other code turned off.
        if (listener == chosen || !listener->IsEnabled()) continue;
        listener->SetEnabled(false);
        suppressed.insert(listener);
    }
    // Not null: Choose ends with the fallback, which was checked above.
    chosen->SetEnabled(true);
    std::erase_if(suppressed, [](const Ref<AudioListener>& listener) { return !listener; });
}

AudioListener* GameAudioListenerOwner::Choose(std::span<AudioListener* const> listeners) const {
    // The local player's listener wins even while it is disabled, since it does not go through
    // IsCandidate.
    if (AudioListener* own = LocalPlayersListener()) return own;
    const Camera* camera = Camera::Main();
    const auto candidate = [this](AudioListener* listener) { return IsCandidate(*listener); };
    const auto onCamera = [camera](const AudioListener* listener) {
        return camera && &listener->Owner() == &camera->Owner();
    };
    if (const auto found = std::ranges::find_if(
            listeners, [&](AudioListener* listener) { return candidate(listener) && onCamera(listener); });
        found != listeners.end())
        return *found;
    if (const auto found = std::ranges::find_if(listeners, candidate); found != listeners.end()) return *found;
    return _fallback.Get();
}

AudioListener* GameAudioListenerOwner::LocalPlayersListener() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    if (!view || !view->IsLocal()) return nullptr;
    AudioListener* listener = view->audioListener.Get();
    return listener && listener->Owner().IsActive() ? listener : nullptr;
}

bool GameAudioListenerOwner::IsCandidate(AudioListener& listener) const {
    const PlayerView* view = listener.Owner().FindInParents<PlayerView>(Include::Inactive);
    // Another player's listener is ruled out even when enabled, so the pass switches it off.
    if (view && !view->IsLocal()) return false;
    // A suppressed listener is disabled now but must still count. The camera's, switched off while
    // the player's was in use, is found again this way once the player's is gone.
    return _fallback != &listener && (listener.IsEnabled() || suppressed.contains(listener));
}

}  // namespace cinder

/*
 * Points the main camera at other players in two separate modes. Defense spectating gives up
 * _localView, follows a player chosen from a list of candidate ids and counts down a timer;
 * stopping it takes the local view back. Administrator spectating leaves _localView in place but
 * switches off its renderers and canvases, remembering which ones so that they can be restored.
 * Both keep the target as an id and look its view up again on each update, because views can
 * vanish at any time.
 */
#include <algorithm>

#include "client/outlets/modes_outlet.h"
#include "client/player/admin_spectate_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/camera/main_camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/core/canvas.h"

namespace cinder {
namespace {

constexpr double kHidePassSeconds = 0.5;

}  // namespace

// Defense spectating

void PlayerClientRegistry::RebuildDefenseSpectatorCandidates() {
    // The list is a copy of ids in the order of Views(), without the local player, and goes stale
    // as players come and go. It is rebuilt before each switch and when the target is lost.
    _defenseSpectatorCandidates.clear();
    for (const auto& [id, view] : Views()) {
        if (id != LocalConnectionId && view) _defenseSpectatorCandidates.push_back(id);
    }
}

void PlayerClientRegistry::SelectFirstSpectatorTarget() {
    // Zero stands for no target and remains if no candidate has a view.
    _spectatorTargetId = 0;
    for (const int32_t id : _defenseSpectatorCandidates) {
        if (GetPlayerView(id)) {
            _spectatorTargetId = id;
            return;
        }
    }
}

void PlayerClientRegistry::StartDefenseSpectator(int32_t followPlayerId, float duration) {
    _defenseSpectator = true;
    _spectatorTargetId = followPlayerId;
    _spectatorTimeLeft = duration;
    _defenseSpectatorCandidates.clear();
    // Releasing the local view is also what lets BindLocalIfNeeded notice the player's return and
    // end this mode.
    if (PlayerView* own = GetPlayerView(LocalConnectionId); own && own == _localView.Get()) _localView = nullptr;
    RebuildDefenseSpectatorCandidates();
    // The requested player is kept only if they are a candidate. Zero, the local player's own id
    // or someone without a view gives the first candidate instead.
    if (_spectatorTargetId == 0 ||
        std::ranges::find(_defenseSpectatorCandidates, _spectatorTargetId) == _defenseSpectatorCandidates.end()) {
        SelectFirstSpectatorTarget();
    }
}

void PlayerClientRegistry::StopDefenseSpectator() {
    _defenseSpectator = false;
    _spectatorTargetId = 0;
    _spectatorTimeLeft = 0;
    _defenseSpectatorCandidates.clear();
    // The local view is restored before the camera is aimed, since the camera follows _localView.
    // If the player has no view, the camera is left as it is.
    if (PlayerView* own = GetPlayerView(LocalConnectionId)) _localView = own;
    MainCamera* camera = MainCamera::Instatnce.Get();
    if (camera && _localView) camera->SetFollowTarget(&_localView->Owner(), false);
}

void PlayerClientRegistry::UpdateDefenseSpectator() {
    // The timer stops at zero, but running out does not end the mode here; that takes
    // StopDefenseSpectator.
    _spectatorTimeLeft = std::max(0.0f, _spectatorTimeLeft - Time::Delta());
    Service<ModesOutlet>().SetSpectatorTimer(_spectatorTimeLeft);
    PlayerView* target = GetPlayerView(_spectatorTargetId);
    // The followed player has lost their view, so another is picked at once. If nobody is left,
    // the camera keeps its last target and the next update tries again.
    if (!target) {
        RebuildDefenseSpectatorCandidates();
        SelectFirstSpectatorTarget();
        target = GetPlayerView(_spectatorTargetId);
        if (!target) return;
    }
    if (MainCamera* camera = MainCamera::Instatnce.Get()) camera->SetFollowTarget(&target->Owner(), false);
}

void PlayerClientRegistry::SwitchToNextDefenseSpectatorTarget() {
    SwitchDefenseSpectatorTarget(1);
}

void PlayerClientRegistry::SwitchToPrevDefenseSpectatorTarget() {
    SwitchDefenseSpectatorTarget(-1);
}

void PlayerClientRegistry::SwitchDefenseSpectatorTarget(int step) {
    if (!_defenseSpectator) return;
    RebuildDefenseSpectatorCandidates();
    const auto& candidates = _defenseSpectatorCandidates;
    if (candidates.empty()) {
        _spectatorTargetId = 0;
        return;
    }
    const auto found = std::ranges::find(candidates, _spectatorTargetId);
    // When the current target is no longer listed, either direction starts over at the first
    // candidate.
    if (found == candidates.end()) {
        _spectatorTargetId = candidates.front();
        return;
    }
    const auto count = static_cast<int>(candidates.size());
    const int index = static_cast<int>(found - candidates.begin());
    // Adding count keeps the index from going negative: with 3 candidates, stepping back from
    // index 0 gives (0 - 1 + 3) % 3 = 2.
    _spectatorTargetId = candidates[static_cast<size_t>((index + step + count) % count)];
}

// Administrator spectating

bool PlayerClientRegistry::UpdateAdminSpectate() {
    // The result is true for as long as the mode is active, even with no camera, and false on the
    // update that ends it.
    if (AdminSpectateClient::Active()) {
        const bool wasActive = _adminSpectateWasActive;
        _adminSpectateWasActive = true;
        const double now = Time::UnscaledNow();
        // Hides at once on entry and then every half second, which catches renderers and canvases
        // that were added or switched on since. Unscaled time keeps this going when game time is
        // slowed or paused.
        if (!wasActive || now >= _adminSpectateNextHideAt) {
            _adminSpectateNextHideAt = now + kHidePassSeconds;
            HideLocalForAdminSpectate();
        }
        MainCamera* camera = MainCamera::Instatnce.Get();
        if (!camera) return true;
        if (PlayerView* watched =
                AdminSpectateClient::Following() ? GetPlayerView(AdminSpectateClient::TargetClientId()) : nullptr) {
            // The second argument is true only when the camera moves to a different object, not on
            // each update with the same target.
            camera->SetFollowTarget(&watched->Owner(), camera->player.Get() != &watched->Owner());
            return true;
        }
        if (_localView) camera->SetFollowTarget(&_localView->Owner(), false);
        return true;
    }
    // The remembered flag makes the clean-up below run exactly once after the mode ends.
    if (!_adminSpectateWasActive) return false;
    _adminSpectateWasActive = false;
    RestoreAdminSpectateHidden();
    if (MainCamera* camera = MainCamera::Instatnce.Get(); camera && _localView) {
        camera->SetFollowTarget(&_localView->Owner(), true);
    }
    return false;
}

void PlayerClientRegistry::HideLocalForAdminSpectate() {
    if (!_localView) return;
    Object& own = _localView->Owner();
    for (Renderer* renderer : own.FindAllInChildren<Renderer>(Include::Inactive)) {
        // Parts that are already off are skipped, so restoring won't switch on something that was
        // off beforehand, and repeated passes don't list the same part twice while it stays off.
        if (!renderer->IsEnabled()) continue;
        renderer->SetEnabled(false);
        _adminSpectateHiddenRenderers.emplace_back(renderer);
    }
    for (Canvas* canvas : own.FindAllInChildren<Canvas>(Include::Inactive)) {
        if (!canvas->IsEnabled()) continue;
        canvas->SetEnabled(false);
        _adminSpectateHiddenCanvases.emplace_back(canvas);
    }
}

void PlayerClientRegistry::RestoreAdminSpectateHidden() {
    for (const Ref<Renderer>& renderer : _adminSpectateHiddenRenderers) {
        // A part may have been destroyed while it was hidden, so each reference is tested before
        // use.
        if (renderer) renderer->SetEnabled(true);
    }
    for (const Ref<Canvas>& canvas : _adminSpectateHiddenCanvases) {
        if (canvas) canvas->SetEnabled(true);
    }
    _adminSpectateHiddenRenderers.clear();
    _adminSpectateHiddenCanvases.clear();
}

}  // namespace cinder

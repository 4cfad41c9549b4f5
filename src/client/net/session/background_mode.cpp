/*
 * Decides when a phone that leaves the game costs it the connection, and arranges the reconnect on
 * return. A pause closes at once, while a loss of focus starts a delayed routine; both note when
 * the absence began, and the return checks that time again. Closing always hands the reconnect
 * over to wait for the foreground first. Rewarded adverts open a time window in which absences are
 * forgotten instead of acted on.
 */
#include "client/net/session/background_mode.h"

#include <algorithm>

#include "base/text.h"
#include "client/net/client_parts.h"
#include "client/outlets/players_outlet.h"
#include "engine/platform/platform.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

/// The game gets its focus back a little after the advert reports its end.
constexpr double kAfterAdvertSeconds = 2;

// While the game is quitting, pause and focus changes are ignored, so no reconnect is set up for a
// game that is about to end.
bool Applies() {
    return Service<Platform>().isMobile && !App().IsQuitting();
}

}  // namespace

void BackgroundMode::HandleMobileSuspend() {
    if (!Applies()) return;
    if (IsRewardedAdOverlayActive()) return ForgetAbsence();

    // An earlier loss of focus may have set the time already; keeping it counts the absence from
    // its real beginning.
    if (!_mobileBackgroundPausedSince) _mobileBackgroundPausedSince = Time::RealNow();
    CancelScheduledMobileBackgroundReconnectMode();
    TryEnterMobileBackgroundReconnectMode();
}

void BackgroundMode::HandleMobileBackgroundStateChange(bool paused) {
    if (!Applies()) return;
    if (IsRewardedAdOverlayActive()) {
        ForgetAbsence();
        if (!paused) _parts.reconnect.TryResumeFromMobileBackgroundReconnectMode();
        return;
    }
    if (paused) return ScheduleMobileBackgroundReconnectMode();

    // No frame may have run meanwhile, so the delayed routine cannot be relied on.
    const bool wasAwayLong = _mobileBackgroundPausedSince &&
                             Time::RealNow() - *_mobileBackgroundPausedSince >= MobileBackgroundReconnectDelaySeconds;
    // The length of the absence is worked out above because this call clears the time it is
    // measured from.
    ForgetAbsence();
    // After 45 seconds away the limit of 30 is passed, so the connection is closed here and the
    // next line resumes it. After 10 seconds nothing is closed here.
    if (wasAwayLong) TryEnterMobileBackgroundReconnectMode();
    _parts.reconnect.TryResumeFromMobileBackgroundReconnectMode();
}

void BackgroundMode::ScheduleMobileBackgroundReconnectMode() {
    if (!_mobileBackgroundPausedSince) _mobileBackgroundPausedSince = Time::RealNow();
    if (!_mobileBackgroundReconnectDelayRoutine.IsRunning()) {
        _mobileBackgroundReconnectDelayRoutine =
            _parts.client.StartRoutine(DelayedMobileBackgroundReconnectModeRoutine());
    }
}

Routine BackgroundMode::DelayedMobileBackgroundReconnectModeRoutine() {
    co_await RealDelay(MobileBackgroundReconnectDelaySeconds);
    // The absence may have been forgotten during the wait, so its start time is looked at again.
    if (_mobileBackgroundPausedSince) TryEnterMobileBackgroundReconnectMode();
}

void BackgroundMode::ForgetAbsence() {
    CancelScheduledMobileBackgroundReconnectMode();
    _mobileBackgroundPausedSince.reset();
}

void BackgroundMode::TryEnterMobileBackgroundReconnectMode() {
    const TcpGameClient& client = _parts.client;
    if (client.IsDemoPlayback() || !client.IsConnected() || IsBlank(client.CurrentCharacterName())) return;
    if (_parts.reconnect.IsLeftToForeground()) return;

    Service<PlayersOutlet>().SuppressNextClanWarEntryPanelOnce();
    // The reconnect is set to wait for the foreground before the close, so the close already finds
    // it waiting.
    _parts.reconnect.AwaitForeground();
    _parts.client.DisconnectForReconnect();
}

void BackgroundMode::BeginRewardedAdOverlay() {
    ++_rewardedAdOverlayDepth;
    // The larger value wins, so a second advert cannot shorten the window.
    _ignoreMobileBackgroundUntil =
        std::max(_ignoreMobileBackgroundUntil, Time::RealNow() + RewardedAdOverlayMaxSeconds);
    ForgetAbsence();
    _parts.client.SendPacket(MessageId::AdOverlayBegin);
}

void BackgroundMode::EndRewardedAdOverlay() {
    // An extra end stops at 0; a depth of -1 would make the next begin count as no advert at all.
    _rewardedAdOverlayDepth = std::max(_rewardedAdOverlayDepth - 1, 0);
    const double open = _rewardedAdOverlayDepth > 0 ? RewardedAdOverlayMaxSeconds : kAfterAdvertSeconds;
    // This assigns, so the window can shrink: an advert begun at 100 holds until 400, but its end
    // at 130 moves that to 132. If another advert is still open, the limit becomes 430.
    _ignoreMobileBackgroundUntil = Time::RealNow() + open;
    ForgetAbsence();
    _parts.client.SendPacket(MessageId::AdOverlayEnd);

    // Only a phone reports the return that this waits for; elsewhere it would hold off every later reconnect.
    const bool wasCutOff = !_parts.client.IsConnected() && !IsBlank(_parts.client.CurrentCharacterName());
    if (wasCutOff && Applies() && !_parts.reconnect.IsLeftToForeground()) _parts.reconnect.AwaitForeground();
}

bool BackgroundMode::IsRewardedAdOverlayActive() const {
    // Time decides, not the depth, so an advert whose end is never reported stops counting after
    // 300 seconds.
    return Time::RealNow() < _ignoreMobileBackgroundUntil;
}

}  // namespace cinder

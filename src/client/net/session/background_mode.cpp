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

constexpr double kMobileBackgroundReconnectDelaySeconds = 30;
constexpr double kRewardedAdOverlayMaxSeconds = 300;
/// The game gets its focus back a little after the advert reports its end.
constexpr double kAfterAdvertSeconds = 2;

bool Applies() {
    return Service<Platform>().isMobile && !App().IsQuitting();
}

}  // namespace

void BackgroundMode::OnPause(bool paused) {
    if (!Applies()) return;
    if (!paused) return OnReturn();
    if (IsAdvertWindowOpen()) return ForgetAbsence();

    if (!_awaySince) _awaySince = Time::RealNow();
    _delayedClose.Stop();
    CloseUntilForeground();
}

void BackgroundMode::OnFocus(bool focused) {
    if (Applies()) focused ? OnReturn() : OnLeaving();
}

void BackgroundMode::OnLeaving() {
    if (IsAdvertWindowOpen()) return ForgetAbsence();

    if (!_awaySince) _awaySince = Time::RealNow();
    if (_delayedClose.IsRunning()) return;
    _delayedClose = _parts.client.StartRoutine([this]() -> Routine {
        co_await RealDelay(kMobileBackgroundReconnectDelaySeconds);
        CloseUntilForeground();
    });
}

void BackgroundMode::OnReturn() {
    // No frame may have run meanwhile, so the delayed close cannot be relied on.
    const bool wasAwayLong = _awaySince && Time::RealNow() - *_awaySince >= kMobileBackgroundReconnectDelaySeconds;
    ForgetAbsence();
    if (wasAwayLong && !IsAdvertWindowOpen()) CloseUntilForeground();
    _parts.reconnect.OnForeground();
}

void BackgroundMode::ForgetAbsence() {
    _delayedClose.Stop();
    _awaySince.reset();
}

void BackgroundMode::CloseUntilForeground() {
    const TcpGameClient& client = _parts.client;
    if (client.IsDemoPlayback() || !client.IsConnected() || IsBlank(client.CurrentCharacterName())) return;
    if (_parts.reconnect.IsLeftToForeground()) return;

    Service<PlayersOutlet>().SuppressNextClanWarEntryPanelOnce();
    _parts.reconnect.AwaitForeground();
    _parts.client.DisconnectForReconnect();
}

void BackgroundMode::BeginAdvert() {
    ++_advertDepth;
    _advertWindowEnd = std::max(_advertWindowEnd, Time::RealNow() + kRewardedAdOverlayMaxSeconds);
    ForgetAbsence();
    _parts.client.SendPacket(MessageId::AdOverlayBegin);
}

void BackgroundMode::EndAdvert() {
    _advertDepth = std::max(_advertDepth - 1, 0);
    _advertWindowEnd = Time::RealNow() + (_advertDepth > 0 ? kRewardedAdOverlayMaxSeconds : kAfterAdvertSeconds);
    ForgetAbsence();
    _parts.client.SendPacket(MessageId::AdOverlayEnd);

    // Only a phone reports the return that this waits for; elsewhere it would hold off every later reconnect.
    const bool wasCutOff = !_parts.client.IsConnected() && !IsBlank(_parts.client.CurrentCharacterName());
    if (wasCutOff && Applies()) _parts.reconnect.AwaitForeground();
}

bool BackgroundMode::IsAdvertWindowOpen() const {
    return Time::RealNow() < _advertWindowEnd;
}

}  // namespace cinder

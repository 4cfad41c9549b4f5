#pragma once

#include <optional>

#include "engine/scene/routines/routine_set.h"

namespace cinder {

struct ClientParts;

/// On a phone, closes the connection when the game leaves the foreground: at once for a pause, after a while for a
/// loss of focus, and not at all for a rewarded advert.
class BackgroundMode {
public:
    explicit BackgroundMode(ClientParts& parts) : _parts(parts) {}

    static constexpr float MobileBackgroundReconnectDelaySeconds = 30.0f;
    static constexpr float RewardedAdOverlayMaxSeconds = 300.0f;

    void OnPause(bool paused) { paused ? HandleMobileSuspend() : HandleMobileBackgroundStateChange(false); }
    void OnFocus(bool focused) { HandleMobileBackgroundStateChange(!focused); }

    void BeginRewardedAdOverlay();
    void EndRewardedAdOverlay();
    bool IsRewardedAdOverlayActive() const;

private:
    void HandleMobileSuspend();
    void HandleMobileBackgroundStateChange(bool paused);
    void ScheduleMobileBackgroundReconnectMode();
    void CancelScheduledMobileBackgroundReconnectMode() { _mobileBackgroundReconnectDelayRoutine.Stop(); }
    Routine DelayedMobileBackgroundReconnectModeRoutine();
    void ForgetAbsence();
    void TryEnterMobileBackgroundReconnectMode();

    ClientParts& _parts;
    /// Set while the game is out of the foreground.
    std::optional<double> _mobileBackgroundPausedSince;
    RoutineHandle _mobileBackgroundReconnectDelayRoutine;
    int _rewardedAdOverlayDepth = 0;
    double _ignoreMobileBackgroundUntil = 0;
};

}  // namespace cinder

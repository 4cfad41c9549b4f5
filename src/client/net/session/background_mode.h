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

    void OnPause(bool paused);
    void OnFocus(bool focused);

    void BeginAdvert();
    void EndAdvert();
    bool IsAdvertWindowOpen() const;

private:
    void OnLeaving();
    void OnReturn();
    void ForgetAbsence();
    void CloseUntilForeground();

    ClientParts& _parts;
    std::optional<double> _awaySince;
    RoutineHandle _delayedClose;
    int _advertDepth = 0;
    double _advertWindowEnd = 0;
};

}  // namespace cinder

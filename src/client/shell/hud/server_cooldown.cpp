/*
 * Anchors a cooldown to the local clock when the server reports it, then turns what is left into a
 * gauge fraction.
 */
#include "client/shell/hud/server_cooldown.h"

#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

void ServerCooldown::Start(bool running, double serverTime, double endTime, double duration) {
    _serverTimeBase = serverTime;
    _realTimeBase = Time::RealNow();
    _endTime = endTime;
    _duration = duration;
    _running = running;
}

void ServerCooldown::Show(Image* gauge) {
    if (!gauge) return;
    if (_running && _duration > 0) {
        // With a server time of 100, an end of 105 and a duration of 10, two real seconds later 3
        // remain and the gauge shows 0.3.
        const double serverNow = _serverTimeBase + (Time::RealNow() - _realTimeBase);
        const double remaining = _endTime - serverNow;
        if (remaining > 0) {
            gauge->ShowGauge(static_cast<float>(remaining / _duration));
            return;
        }
    }
    End(gauge);
}

void ServerCooldown::End(Image* gauge) {
    _endTime = _duration = 0;
    _running = false;
    if (gauge) gauge->HideGauge();
}

}  // namespace cinder

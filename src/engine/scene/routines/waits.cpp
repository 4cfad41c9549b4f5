#include "engine/scene/routines/waits.h"

#include "engine/scene/time.h"

namespace cinder {
namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr double kSlackSeconds = 1e-6;

}  // namespace

Delay::Delay(Seconds span) : _end(Time::Now() + span.count() - kSlackSeconds) {}

bool Delay::IsOver() {
    return Time::Now() >= _end;
}

RealDelay::RealDelay(Seconds span) : _end(Time::RealNow() + span.count() - kSlackSeconds) {}

bool RealDelay::IsOver() {
    return Time::RealNow() >= _end;
}

bool Until::IsOver() {
    _met = _condition();
    return _met || (_limit && _limit->IsOver());
}

}  // namespace cinder

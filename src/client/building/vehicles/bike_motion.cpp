/*
 * Turns server positions that arrive unevenly into a smooth path, in two halves that share one
 * sample buffer. On arrival a sample feeds the timing averages, is moved to the local clock, is
 * checked for order and for a jump, and is stored. On drawing, a moment slightly behind the
 * present is looked up between two stored samples, or briefly past the newest one. The arrival
 * half tunes the delay that the lookup uses. Sample times in the buffer strictly rise, and the
 * lookup depends on that.
 */
#include "client/building/vehicles/bike_motion.h"

#include <algorithm>
#include <cmath>

namespace cinder {
namespace {

/// A clock offset further than this from the smoothed one replaces it.
constexpr double kOffsetJump = 1.0;
/// Arrival and server intervals outside (kMinInterval, kMaxInterval] are not counted.
constexpr double kMinInterval = 0.0001;
constexpr double kMaxInterval = 1.0;
// Share of the gap to a new value that one sample closes: at 0.35 a speed estimate of 0 that meets
// 10 goes to 3.5, then to 5.775.
constexpr float kSpeedBlend = 0.35f;
constexpr float kStatBlend = 0.1f;
constexpr float kDelayBlend = 0.25f;
/// Samples kept while rendering trims the buffer.
constexpr size_t kKeptWhileRendering = 4;

}  // namespace

BikeMotion::Placing BikeMotion::PushNetSnapshot(Vec2 pos, double serverTime, double now, float moveSpeed) {
    UpdateAutoTuning(now);
    const double sample = now - serverTime;
    // The first sample sets the offset outright. Later ones close 2 percent of the gap, so one
    // late packet hardly shifts the timeline: an offset of 5.00 that meets 5.10 becomes 5.002.
    if (!_hasServerTimeOffset) {
        _serverToLocalOffset = sample;
        _hasServerTimeOffset = true;
    } else if (std::abs(sample - _serverToLocalOffset) > kOffsetJump) {
        _serverToLocalOffset = sample;
    } else {
        _serverToLocalOffset = 0.98 * _serverToLocalOffset + 0.02 * sample;
    }

    const double t = _serverToLocalOffset + serverTime;
    // A repeated or late state stops here. It has counted for the arrival and clock averages, but
    // leaves speed, last position and buffer alone.
    if (!_snaps.empty() && t <= _snaps.back().t) return Placing::None;

    // A jump is judged by the speed seen before it: folded in first, it would raise the threshold past itself.
    const float speedBefore = _estimatedServerSpeed;
    if (_hasLastServerSample) {
        const double dt = serverTime - _lastServerSampleTime;
        if (dt > kMinInterval && dt < kMaxInterval) {
            ++_serverDtCount;
            _avgServerDt = _serverDtCount == 1 ? dt : _avgServerDt + (dt - _avgServerDt) / _serverDtCount;
            const float speed = static_cast<float>(glm::distance(pos, _lastServerSamplePos) / dt);
            _estimatedServerSpeed += (speed - _estimatedServerSpeed) * kSpeedBlend;
        }
    }
    _hasLastServerSample = true;
    _lastServerSampleTime = serverTime;
    _lastServerSamplePos = pos;

    if (_hasLastNetPos) {
        const double spacing = std::max(static_cast<double>(std::max(_avgInterval, 0.05f)), _avgServerDt);
        // With a spacing of 0.1 s and a speed of 10 the second term is 6, so the default 25
        // decides; at a speed of 60 it is 36, and a fast vehicle is not taken for a jumping one.
        const double threshold =
            std::max(static_cast<double>(teleportDistance), 6.0 * std::max(moveSpeed, speedBefore) * spacing);
        if (glm::distance(pos, _lastNetPos) > threshold) {
            _snaps.clear();
            // Two samples at one place, 1 ms apart, give Extrapolate a velocity of zero and leave
            // no path from the old place to blend along.
            _snaps.push_back({t - 0.001, pos});
            _snaps.push_back({t, pos});
            _lastNetPos = pos;
            _initialized = true;
            return Placing::AtOnce;
        }
    }
    _hasLastNetPos = true;
    _lastNetPos = pos;
    _snaps.push_back({t, pos});
    if (std::ssize(_snaps) > bufferSize) _snaps.erase(_snaps.begin(), _snaps.end() - bufferSize);
    if (!_initialized) {
        _initialized = true;
        return Placing::AtOnce;
    }
    return Placing::Blend;
}

void BikeMotion::UpdateAutoTuning(double now) {
    if (!_hasRecvTime) {
        _hasRecvTime = true;
        _lastRecvTime = now;
        return;
    }
    const auto dt = static_cast<float>(now - _lastRecvTime);
    _lastRecvTime = now;
    if (dt <= kMinInterval || dt > kMaxInterval) return;
    _avgInterval += (dt - _avgInterval) * kStatBlend;
    _avgJitter += (std::abs(dt - _avgInterval) - _avgJitter) * kStatBlend;
    if (!autoTune) return;
    const float spacing = std::max(_avgInterval, static_cast<float>(_avgServerDt));
    // With an interval of 0.1 s and no jitter the target is 0.16 s, so a delay of 0.12 moves a
    // quarter of the way, to 0.13. The buffer then gets ceil(0.23 / 0.1) + 6 = 9 samples.
    const float target =
        std::clamp(_avgJitter * jitterMultiplier + safetyMultiplier * spacing, minBackTime, maxBackTime);
    interpBackTime += (target - interpBackTime) * kDelayBlend;
    const float samples = std::ceil((maxExtrapolateTime + interpBackTime) / std::max(_avgInterval, 0.02f));
    bufferSize = std::clamp(static_cast<int32_t>(samples) + 6, 8, 80);
}

Vec2 BikeMotion::EvaluateRenderPosition(double now, Vec2 current, const Vec2* localInput) {
    if (_snaps.empty()) return current;
    if (_snaps.size() == 1) return _snaps.front().p;
    const double renderTime = now - interpBackTime;
    while (_snaps.size() > kKeptWhileRendering && renderTime >= _snaps[1].t) _snaps.erase(_snaps.begin());
    if (renderTime <= _snaps.front().t) return _snaps.front().p;
    if (renderTime >= _snaps.back().t) return Extrapolate(renderTime, now, localInput);
    for (size_t i = 0; i + 1 < _snaps.size(); ++i) {
        const Snap& a = _snaps[i];
        const Snap& b = _snaps[i + 1];
        if (renderTime > b.t) continue;
        if (b.t - a.t <= kMinInterval) return b.p;
        // Between samples at 10.0 and 10.1 a render time of 10.025 gives a blend of 0.25.
        const auto blend = static_cast<float>(std::clamp((renderTime - a.t) / (b.t - a.t), 0.0, 1.0));
        return a.p + (b.p - a.p) * blend;
    }
    return _snaps.back().p;
}

// Needs at least two samples; the caller returns earlier with fewer.
Vec2 BikeMotion::Extrapolate(double renderTime, double now, const Vec2* localInput) {
    const Snap& newest = _snaps.back();
    const Snap& before = _snaps[_snaps.size() - 2];
    if (newest.t - before.t <= kMinInterval) return newest.p;
    double ahead = std::max(renderTime - newest.t, 0.0);
    if (localInput) {
        // The vehicle that the local player drives stops where the server last had it once steering is let go.
        if (glm::length(*localInput) <= localStopInputDeadzone) {
            ahead = 0;
            _localInputWasIdle = true;
        } else {
            // The ramp starts at the first extrapolated frame with steering, so the lead grows
            // from zero: with a ramp of 0.12 s it is halved after 0.06 s.
            if (_localInputWasIdle) {
                _localInputWasIdle = false;
                _localMoveResumeTime = now;
            }
            if (localExtrapolateResumeRamp > 0) {
                ahead *= std::clamp((now - _localMoveResumeTime) / localExtrapolateResumeRamp, 0.0, 1.0);
            }
        }
    }
    ahead = std::min(ahead, static_cast<double>(maxExtrapolateTime));
    const Vec2 velocity = (newest.p - before.p) / static_cast<float>(newest.t - before.t);
    return newest.p + velocity * static_cast<float>(ahead);
}

// Positions left in place are not read until their flags are set again, and the next accepted
// sample is placed at once.
void BikeMotion::Reset() {
    _snaps.clear();
    _initialized = false;
    _hasServerTimeOffset = false;
    _serverToLocalOffset = 0;
    _hasLastServerSample = false;
    _lastServerSampleTime = 0;
    _avgServerDt = 0.1;
    _serverDtCount = 0;
    _estimatedServerSpeed = 0;
    _hasRecvTime = false;
    _lastRecvTime = 0;
    _avgInterval = 0.1f;
    _avgJitter = 0;
    _hasLastNetPos = false;
    _localInputWasIdle = true;
}

}  // namespace cinder

#include "client/player/view/parts/player_movement.h"

#include <algorithm>
#include <cmath>

namespace cinder {
namespace {

/// The first sample, and every snap, stands twice in the buffer, this far apart.
constexpr double kSnapPairGap = 0.001;
/// Seconds of movement that a jump may cover on top of the snap distance.
constexpr float kSnapLead = 0.35f;
/// Packet intervals outside these bounds leave the statistics alone.
constexpr double kShortestInterval = 0.0001;
constexpr double kLongestInterval = 1.0;
constexpr float kSpeedBlend = 0.35f;
constexpr double kGradualTuning = 0.05;
constexpr float kLocalMovingDeadzoneFactor = 2.5f;
constexpr float kSamePlace = 0.000001f;
constexpr double kSameTime = 1e-9;

// The local player's tuning, taken on the first change from remote to local.
constexpr float kLocalExtrapolate = 0.08f;
constexpr float kLocalSmoothTime = 0.015f;
constexpr float kLocalDeadzone = 0.02f;

}  // namespace

PlayerMovement::PlayerMovement(Body& body) : _body(body) {
    constexpr size_t kInitialCapacity = 64;
    _buffer.reserve(kInitialCapacity);
}

void PlayerMovement::SetLocal(bool isLocal) {
    const bool becomesLocal = isLocal && !_isLocal;
    _isLocal = isLocal;
    if (!becomesLocal) return;
    tuning.interpBacktime = std::min(tuning.interpBacktime, kLocalInterpBacktime);
    tuning.maxExtrapolate = std::max(tuning.maxExtrapolate, kLocalExtrapolate);
    tuning.localMovingCorrectionSmoothTime = std::min(tuning.localMovingCorrectionSmoothTime, kLocalSmoothTime);
    tuning.localCorrectionDeadzone = std::min(tuning.localCorrectionDeadzone, kLocalDeadzone);
}

void PlayerMovement::Receive(Vec2 position, double time, bool riding) {
    if (riding) return;
    if (!_buffer.empty() && time <= _buffer.back().t) return;

    // The limit is judged by the speed known before this sample: a teleport must not raise its own limit.
    const bool snaps = _buffer.empty() || !WithinSnapDistance(position);
    UpdateStatistics(position, time, snaps);
    if (!snaps) {
        _buffer.push_back({time, position});
        if (_buffer.size() > kMostSamples) {
            _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<ptrdiff_t>(_buffer.size() - kMostSamples));
        }
        return;
    }
    _buffer.clear();
    _buffer.push_back({time - kSnapPairGap, position});
    _buffer.push_back({time, position});
    PlaceAt(position, true, 0);
}

bool PlayerMovement::WithinSnapDistance(Vec2 position) const {
    const float jump = Length(position - _buffer.back().p);
    const float speed = std::max(0.0f, std::max(_estimatedServerSpeed, _authoritativeMoveSpeed));
    return jump <= tuning.snapDistance + kSnapLead * speed;
}

void PlayerMovement::UpdateStatistics(Vec2 position, double time, bool snapped) {
    if (!_hasLastServerSample) {
        _lastServerSampleTime = time;
        _lastServerSamplePos = position;
        _hasLastServerSample = true;
        ClampDelay();
        return;
    }
    const double dt = time - _lastServerSampleTime;
    if (dt > kShortestInterval && dt < kLongestInterval) {
        const int count = ++_serverDtCount;
        _avgServerDt = count == 1 ? dt : _avgServerDt + (dt - _avgServerDt) / count;
        if (!snapped) {
            const float speed = Length(position - _lastServerSamplePos) / static_cast<float>(dt);
            _estimatedServerSpeed += (speed - _estimatedServerSpeed) * kSpeedBlend;
        }
        if (tuning.autoTuneInterpolation) {
            const double target =
                std::clamp(_avgServerDt * tuning.delayMultiplier, static_cast<double>(tuning.minInterpolationDelay),
                           static_cast<double>(tuning.maxInterpolationDelay));
            if (count <= tuning.autoTunePackets) {
                tuning.interpBacktime = target;
            } else {
                tuning.interpBacktime += (target - tuning.interpBacktime) * kGradualTuning;
            }
        }
    }
    _lastServerSampleTime = time;
    _lastServerSamplePos = position;
}

void PlayerMovement::SetAuthoritativeSpeed(float speed) {
    constexpr float kMoving = 0.1f;
    _authoritativeMoveSpeed = std::max(0.0f, speed);
    if (_authoritativeMoveSpeed > kMoving) _lastKnownMoveSpeed = _authoritativeMoveSpeed;
}

void PlayerMovement::ClampDelay() {
    tuning.interpBacktime = std::clamp(tuning.interpBacktime, static_cast<double>(tuning.minInterpolationDelay),
                                       static_cast<double>(tuning.maxInterpolationDelay));
}

void PlayerMovement::Reset() {
    _buffer.clear();
    _lastPositionClient = _body.Position();
    _lastServerSamplePos = _lastPositionClient;
    _localInputWasIdle = true;
    _localMoveResumeTime = 0;
    _hasLastServerSample = false;
    _lastServerSampleTime = 0;
    _avgServerDt = 0;
    _serverDtCount = 0;
    _estimatedServerSpeed = 0;
    _authoritativeMoveSpeed = 0;
    _localCorrectionVelocity = Vec2(0);
    ClampDelay();
}

void PlayerMovement::Step(double now, float frameSeconds) {
    if (_buffer.size() < 2) return;
    const double renderTime = now - RenderDelay();
    while (_buffer.size() > 2 && renderTime >= _buffer[1].t) _buffer.erase(_buffer.begin());

    const Sample& a = _buffer[0];
    const Sample& b = _buffer[1];
    Vec2 target;
    if (renderTime < a.t) {
        target = a.p;
    } else if (renderTime <= b.t) {
        const double span = b.t - a.t;
        target = span <= kSameTime ? b.p : a.p + (b.p - a.p) * Clamp01(static_cast<float>((renderTime - a.t) / span));
    } else {
        target = Extrapolate(now, a, b);
    }
    PlaceAt(target, false, frameSeconds);
}

Vec2 PlayerMovement::Extrapolate(double now, const Sample& previous, const Sample& latest) {
    const double span = latest.t - previous.t;
    if (span <= kSameTime) return latest.p;
    // Counted from now, not from the render time: a late packet is made up for at once.
    double ahead = std::max(0.0, now - latest.t);
    if (const auto input = _body.MoveInput()) {
        if (Length(*input) <= tuning.localStopInputDeadzone) {
            _localInputWasIdle = true;
            ahead = 0;
        } else {
            if (_localInputWasIdle) {
                _localMoveResumeTime = now;
                _localInputWasIdle = false;
            }
            if (tuning.localExtrapolateResumeRamp > 0) {
                ahead *= Clamp01((now - _localMoveResumeTime) / tuning.localExtrapolateResumeRamp);
            }
        }
    }
    ahead = std::min(ahead, static_cast<double>(tuning.maxExtrapolate));
    const Vec2 velocity = (latest.p - previous.p) / static_cast<float>(span);
    return latest.p + velocity * static_cast<float>(ahead);
}

void PlayerMovement::PlaceAt(Vec2 target, bool force, float frameSeconds) {
    if (force) _localCorrectionVelocity = Vec2(0);
    _lastServerPos = target;
    Vec2 next = target;
    if (!force && _isLocal) {
        const Vec2 current = _body.Position();
        const float distanceSquared = LengthSquared(target - current);
        if (distanceSquared <= kSamePlace) {
            _lastPositionClient = current;
            return;
        }
        const float distance = std::sqrt(distanceSquared);
        const auto input = _body.MoveInput();
        const bool idle = !input || Length(*input) <= tuning.localStopInputDeadzone;
        const float knownSpeed = std::max(_estimatedServerSpeed, _authoritativeMoveSpeed);
        if (idle) {
            _localCorrectionVelocity = Vec2(0);
            if (distance <= tuning.localCorrectionDeadzone) return;
            const float cap = std::max(tuning.localMaxCorrectionSpeed, 2 * knownSpeed + 2);
            next = MoveTowards(current, target, frameSeconds * cap);
        } else {
            if (distance <= kLocalMovingDeadzoneFactor * tuning.localCorrectionDeadzone) return;
            const float cap = std::max(
                tuning.localMaxCorrectionSpeed,
                1.5f * std::max(_estimatedServerSpeed, std::max(_authoritativeMoveSpeed, _lastKnownMoveSpeed)) + 2);
            next = SmoothDamp(current, target, _localCorrectionVelocity, tuning.localMovingCorrectionSmoothTime,
                              frameSeconds, cap);
        }
    }
    _body.Place(next);
    _lastPositionClient = next;
}

}  // namespace cinder

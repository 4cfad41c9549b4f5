/*
 * Turns timed server positions into the place where a body is drawn. Receive puts samples into the
 * buffer and feeds the statistics, which retune the render delay; Step picks the two samples
 * around the delayed time, blends or extrapolates between them, and hands the result to
 * ApplyRenderedPosition. A remote body is put exactly on that point, while the local one is pulled
 * towards it at a capped speed. Sample times and the `now` given to Step must come from the same
 * clock.
 */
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
// Compared with a squared distance, so it stands for 0.001 units.
constexpr float kSamePlace = 0.000001f;
constexpr double kSameTime = 1e-9;

// The local player's tuning, taken on the first change from remote to local.
constexpr float kLocalExtrapolate = 0.08f;
constexpr float kLocalSmoothTime = 0.015f;
constexpr float kLocalDeadzone = 0.02f;

}  // namespace

PlayerMovement::PlayerMovement(Body& body) : _body(body) {
    // The buffer may hold up to kMostSamples, so it can still grow past this reserve.
    constexpr size_t kInitialCapacity = 64;
    buf.reserve(kInitialCapacity);
}

// Only a change from remote to local tightens the tuning, and each min or max keeps a template
// value that is already tighter. Going back to remote does not restore the old values.
void PlayerMovement::SetLocal(bool isLocal) {
    const bool becomesLocal = isLocal && !_isLocal;
    _isLocal = isLocal;
    if (!becomesLocal) return;
    tuning.interpBacktime = std::min(tuning.interpBacktime, LocalInterpBacktime);
    tuning.maxExtrapolate = std::max(tuning.maxExtrapolate, kLocalExtrapolate);
    tuning.localMovingCorrectionSmoothTime = std::min(tuning.localMovingCorrectionSmoothTime, kLocalSmoothTime);
    tuning.localCorrectionDeadzone = std::min(tuning.localCorrectionDeadzone, kLocalDeadzone);
}

void PlayerMovement::Receive(Vec2 position, double time, bool riding) {
    if (riding) return;
    // Late and duplicate samples are dropped, which keeps the buffer's times strictly rising; Step
    // and Extrapolate rely on that order.
    if (!buf.empty() && time <= buf.back().t) return;

    // The limit is judged by the speed known before this sample: a teleport must not raise its own limit.
    const bool snaps = buf.empty() || !WithinSnapDistance(position);
    UpdateInterpolationStats(position, time, snaps);
    if (!snaps) {
        buf.push_back({time, position});
        if (buf.size() > kMostSamples) {
            buf.erase(buf.begin(), buf.begin() + static_cast<ptrdiff_t>(buf.size() - kMostSamples));
        }
        return;
    }
    // The old track is dropped so that nothing is drawn gliding across the jump. Two samples at
    // one place let Step run at once and give Extrapolate a velocity of zero until the next
    // packet.
    buf.clear();
    buf.push_back({time - kSnapPairGap, position});
    buf.push_back({time, position});
    ApplyRenderedPosition(position, true, 0);
}

// Needs a buffer that isn't empty. With a snap distance of 2.5 and a speed of 4, a jump of up to
// 2.5 + 0.35 * 4 = 3.9 units still counts as movement.
bool PlayerMovement::WithinSnapDistance(Vec2 position) const {
    const float jump = Length(position - buf.back().p);
    const float speed = std::max(0.0f, std::max(_estimatedServerSpeed, _authoritativeMoveSpeed));
    return jump <= tuning.snapDistance + kSnapLead * speed;
}

void PlayerMovement::UpdateInterpolationStats(Vec2 position, double time, bool snapped) {
    // The first sample has no interval to measure, so it only becomes the reference for the next
    // one.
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
        // A running mean without a stored history: intervals of 0.1 and 0.2 give 0.1 + (0.2 - 0.1)
        // / 2 = 0.15.
        _avgServerDt = count == 1 ? dt : _avgServerDt + (dt - _avgServerDt) / count;
        // A snap still counts as a packet interval, but its distance would pass for a huge speed
        // and widen the snap limit.
        if (!snapped) {
            const float speed = Length(position - _lastServerSamplePos) / static_cast<float>(dt);
            _estimatedServerSpeed += (speed - _estimatedServerSpeed) * kSpeedBlend;
        }
        if (tuning.autoTuneInterpolation) {
            // With a multiplier of 3 and bounds of 0.1 and 0.25, a mean interval of 0.05 s gives a
            // delay of 0.15 s, and one of 0.1 s is held at 0.25 s.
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
    // Also taken when the interval was rejected, so that after a long pause the next interval is
    // measured from this sample.
    _lastServerSampleTime = time;
    _lastServerSamplePos = position;
}

void PlayerMovement::SetAuthoritativeSpeed(float speed) {
    constexpr float kMoving = 0.1f;
    _authoritativeMoveSpeed = std::max(0.0f, speed);
    // Keeps the last real speed when the record drops to zero, so the local correction cap doesn't
    // collapse as movement starts again.
    if (_authoritativeMoveSpeed > kMoving) _lastKnownMoveSpeed = _authoritativeMoveSpeed;
}

void PlayerMovement::ClampDelay() {
    tuning.interpBacktime = std::clamp(tuning.interpBacktime, static_cast<double>(tuning.minInterpolationDelay),
                                       static_cast<double>(tuning.maxInterpolationDelay));
}

// With the buffer empty, the next accepted sample snaps. The tuning and _lastKnownMoveSpeed
// outlive the reset.
void PlayerMovement::Reset() {
    buf.clear();
    lastPositionClient = _body.Position();
    _lastServerSamplePos = lastPositionClient;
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

// Draws nothing until two samples exist. Samples already passed are discarded, but two are always
// left, as Extrapolate needs a pair for its velocity.
void PlayerMovement::Step(double now, float frameSeconds) {
    if (buf.size() < 2) return;
    const double renderTime = now - RenderDelay();
    while (buf.size() > 2 && renderTime >= buf[1].t) buf.erase(buf.begin());

    const Sample& a = buf[0];
    const Sample& b = buf[1];
    Vec2 target;
    if (renderTime < a.t) {
        target = a.p;
    } else if (renderTime <= b.t) {
        const double span = b.t - a.t;
        // Between samples at 1.0 and 1.1 s, a render time of 1.025 s lands a quarter of the way.
        // The span check avoids a division by almost zero.
        target = span <= kSameTime ? b.p : a.p + (b.p - a.p) * Clamp01(static_cast<float>((renderTime - a.t) / span));
    } else {
        target = Extrapolate(now, a, b);
    }
    ApplyRenderedPosition(target, false, frameSeconds);
}

Vec2 PlayerMovement::Extrapolate(double now, const Sample& previous, const Sample& latest) {
    const double span = latest.t - previous.t;
    if (span <= kSameTime) return latest.p;
    // Counted from now, not from the render time: a late packet is made up for at once.
    double ahead = std::max(0.0, now - latest.t);
    // Only a body with an input component is held back here; others extrapolate up to the general
    // limit.
    if (const auto input = _body.MoveInput()) {
        if (Length(*input) <= tuning.localStopInputDeadzone) {
            _localInputWasIdle = true;
            ahead = 0;
        } else {
            // Notes the moment input resumes, so the lead grows from zero instead of jumping: with
            // a ramp of 0.12 s, half of it applies after 0.06 s.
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

// A forced call or a remote body lands on the target directly. A forced call also clears the
// smoothing velocity, which belongs to the track before the snap.
void PlayerMovement::ApplyRenderedPosition(Vec2 target, bool force, float frameSeconds) {
    if (force) _localCorrectionVelocity = Vec2(0);
    _lastServerPos = target;
    _hasServerPos = true;
    Vec2 next = target;
    if (!force && _isLocal) {
        const Vec2 current = _body.Position();
        const float distanceSquared = LengthSquared(target - current);
        if (distanceSquared <= kSamePlace) {
            lastPositionClient = current;
            return;
        }
        const float distance = std::sqrt(distanceSquared);
        const auto input = _body.MoveInput();
        const bool idle = !input || Length(*input) <= tuning.localStopInputDeadzone;
        const float knownSpeed = std::max(_estimatedServerSpeed, _authoritativeMoveSpeed);
        if (idle) {
            _localCorrectionVelocity = Vec2(0);
            if (distance <= tuning.localCorrectionDeadzone) return;
            // At a known speed of 10 the cap is 2 * 10 + 2 = 22 units a second; at 4 it would be
            // 10, so the tuned minimum of 18 holds.
            const float cap = std::max(tuning.localMaxCorrectionSpeed, 2 * knownSpeed + 2);
            next = MoveTowards(current, target, frameSeconds * cap);
        } else {
            // The tolerance is wider while moving: a deadzone of 0.02 lets the body stray 0.05
            // units before it is pulled.
            if (distance <= kLocalMovingDeadzoneFactor * tuning.localCorrectionDeadzone) return;
            const float cap = std::max(
                tuning.localMaxCorrectionSpeed,
                1.5f * std::max(_estimatedServerSpeed, std::max(_authoritativeMoveSpeed, _lastKnownMoveSpeed)) + 2);
            // SmoothDamp carries its velocity in _localCorrectionVelocity from one step to the
            // next, which is why standing still and snapping zero it.
            next = SmoothDamp(current, target, _localCorrectionVelocity, tuning.localMovingCorrectionSmoothTime,
                              frameSeconds, cap);
        }
    }
    _body.Place(next);
    lastPositionClient = next;
}

}  // namespace cinder

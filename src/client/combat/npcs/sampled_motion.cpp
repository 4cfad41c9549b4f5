/*
 * Turns unevenly spaced server positions into smooth movement of a view. `Add` maps server time to
 * local time, stores the sample and tunes the delay; `TickInterpolation` finds the point at `now`
 * less that delay and eases the view towards it. Both rely on samples in rising time order, which
 * `Add` keeps by refusing a server time that is not newer. `Facing` uses the view's own movement
 * instead, so it is called after the view has moved.
 */
#include "client/combat/npcs/sampled_motion.h"

#include <algorithm>
#include <cmath>

namespace cinder {

void SampledMotion::Reset(Vec2 position) {
    samples.clear();
    hasServerOffset = hasLastServer = false;
    serverToLocalOffset = lastServerTime = avgServerDt = 0;
    lastServerPos = position;
    dtCount = 0;
    estimatedSpeed = 0;
    ResetDelay();
    PlacedAt(position);
}

std::optional<Vec2> SampledMotion::Add(Vec2 serverPos, double serverTime, double now) {
    // Old and repeated packets change nothing, not even the statistics.
    if (!samples.empty() && serverTime <= lastServerTime) return std::nullopt;
    // The first sample sets the clock, and one that came sooner after it was sent brings it forward: a sample that
    // waited through a long frame would otherwise hold every later one back by as long.
    const double offset = now - serverTime;
    if (!hasServerOffset || offset < serverToLocalOffset) {
        // Stored samples shift by the same amount, so their spacing stays and they remain
        // comparable with the new one: an offset falling from 5.0 to 4.9 puts each 0.1 s earlier.
        for (ServerSample& sample : samples) sample.tLocal -= serverToLocalOffset - offset;
        serverToLocalOffset = offset;
        hasServerOffset = true;
    }
    const double tLocal = serverTime + serverToLocalOffset;

    if (hasLastServer) {
        const double diff = serverTime - lastServerTime;
        if (diff > 0.0001 && diff < 1) {
            ++dtCount;
            avgServerDt = dtCount == 1 ? diff : avgServerDt + (diff - avgServerDt) / dtCount;
            const float speed = Distance(lastServerPos, serverPos) / static_cast<float>(diff);
            estimatedSpeed += (speed - estimatedSpeed) * 0.35f;
            // With the default tuning, spacings of 0.1 s give a delay of 0.2 s; spacings of 0.2 s
            // would give 0.4 s, which is cut to 0.25 s.
            const float target = ClampedDelay(static_cast<float>(avgServerDt) * delayMultiplier);
            interpolationDelay =
                dtCount <= autoTunePackets ? target : interpolationDelay + (target - interpolationDelay) * 0.05f;
        }
    }
    lastServerTime = serverTime;
    lastServerPos = serverPos;
    hasLastServer = true;
    samples.push_back({tLocal, serverPos});
    if (samples.size() > MaxSamples) samples.erase(samples.begin(), samples.end() - MaxSamples);
    if (samples.size() != 1) return std::nullopt;
    PlacedAt(serverPos);
    return serverPos;
}

std::optional<Vec2> SampledMotion::TickInterpolation(Vec2 current, double now, float dt) {
    if (samples.empty()) return std::nullopt;
    return MoveTowardsTarget(current, TargetAt(now - interpolationDelay), dt);
}

SampledMotion::Target SampledMotion::TargetAt(double renderTime) {
    // Past this line there are at least two samples and the render time is after the first, which
    // the indexing below needs.
    if (samples.size() == 1 || renderTime <= samples.front().tLocal) return {samples.front().pos, 0};
    while (samples.size() > 2 && renderTime >= samples[1].tLocal) samples.erase(samples.begin());

    if (renderTime <= samples[1].tLocal) {
        const auto& [t0, p0] = samples[0];
        const auto& [t1, p1] = samples[1];
        const double span = t1 - t0;
        if (span <= 0.000001) return {p1, estimatedSpeed};
        const float a = static_cast<float>(Clamp01((renderTime - t0) / span));
        return {p0 + (p1 - p0) * a, Distance(p0, p1) / static_cast<float>(span)};
    }

    const ServerSample& n = samples.back();
    const ServerSample& m = samples[samples.size() - 2];
    const double dt = n.tLocal - m.tLocal;
    const Vec2 velocity = dt > 0.000001 ? (n.pos - m.pos) / static_cast<float>(dt) : Vec2();
    const double limit = maxExtrapolationTime > 0 ? maxExtrapolationTime : Clamp(avgServerDt * 1.25, 0.05, 0.2);
    const double e = Clamp(renderTime - n.tLocal, 0.0, limit);
    return {n.pos + velocity * static_cast<float>(e), glm::length(velocity)};
}

std::optional<Vec2> SampledMotion::MoveTowardsTarget(Vec2 current, Target target, float dt) const {
    const float speed = std::max(target.speedHint, 0.0f);
    const float snap = baseSnapDistance + speed * snapPerSpeed;
    const Vec2 gap = target.pos - current;
    // Tested before `dt`, so a view that is far off jumps even in a frame of no length. At a speed
    // of 4 the default distance is 2.5 + 1.4 = 3.9.
    if (glm::dot(gap, gap) >= snap * snap) return target.pos;
    if (dt <= 0.0001f) return std::nullopt;
    // The exponential keeps the pace the same at different frame rates: with a target at rest, a
    // frame of 1/60 s closes about 18% of the gap.
    const float k = Clamp01(1 - std::exp(-(followBase + speed * followPerSpeed) * dt));
    return current + gap * k;
}

int SampledMotion::Facing(Vec2 position, float dt) {
    int facing = 0;
    if (dt > 0.0001f) {
        const float vx = (position.x - lastPos.x) / dt;
        // Smoothing dampens jitter between frames, which could otherwise flip the view back and
        // forth.
        smoothedVx += (vx - smoothedVx) * Clamp01(1 - std::exp(-flipSmooth * dt));
        if (std::abs(smoothedVx) >= flipSpeedThreshold) facing = smoothedVx > 0 ? 1 : -1;
    }
    lastPos = position;
    return facing;
}

}  // namespace cinder

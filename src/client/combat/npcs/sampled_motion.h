#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/math.h"

namespace cinder {

/// Plays a server-driven position back from time-stamped samples, as creatures and companions move: a delay of twice
/// the mean sample spacing, eased following, a short run past the newest sample and a jump when the view falls far
/// behind. It holds the oldest sample while the render time lies before it. Its clock is the frame's real time
/// (`Time::UnscaledNow`), which keeps up with the server's however long a frame takes, where game time would fall
/// behind after every hitch.
class SampledMotion {
public:
    static constexpr size_t MaxSamples = 30;

    SampledMotion() { samples.reserve(MaxSamples + 2); }

    /// Forgets every sample and the clock, and starts again from a view standing at `position`.
    void Reset(Vec2 position);
    /// The delay a new view starts with, before any spacing was measured.
    void ResetDelay() { interpolationDelay = ClampedDelay(0.12f); }

    /// One sample at `now`, local time. Gives the position to place the view at when it is the first one.
    std::optional<Vec2> Add(Vec2 serverPos, double serverTime, double now);
    /// Where a view at `current` stands after a frame of `dt` seconds at `now`; none without samples or when it stays.
    std::optional<Vec2> TickInterpolation(Vec2 current, double now, float dt);
    /// After the view moved to `position` in a frame of `dt` seconds: +1 or -1 when it should face that way, else 0.
    int Facing(Vec2 position, float dt);
    /// A placement by other means: the facing starts again from there.
    void PlacedAt(Vec2 position) {
        lastPos = position;
        smoothedVx = 0;
    }

    float InterpolationDelay() const { return interpolationDelay; }
    size_t SampleCount() const { return samples.size(); }

    // Tuning, which templates may override.
    int32_t autoTunePackets = 10;
    float delayMultiplier = 2;
    float minInterpolationDelay = 0.06f;
    float maxInterpolationDelay = 0.25f;
    float baseSnapDistance = 2.5f;
    float snapPerSpeed = 0.35f;
    float followBase = 12;
    float followPerSpeed = 0.9f;
    /// 0 or less: 1.25 sample spacings, between 0.05 and 0.2 s.
    float maxExtrapolationTime = 0;
    float flipSpeedThreshold = 0.15f;
    float flipSmooth = 12;

private:
    struct ServerSample {
        double tLocal = 0;
        Vec2 pos;
    };
    struct Target {
        Vec2 pos;
        float speedHint = 0;
    };

    /// The minimum wins when the two limits cross.
    float ClampedDelay(float delay) const {
        return std::max(minInterpolationDelay, std::min(delay, maxInterpolationDelay));
    }
    Target TargetAt(double renderTime);
    std::optional<Vec2> MoveTowardsTarget(Vec2 current, Target target, float dt) const;

    std::vector<ServerSample> samples;
    bool hasServerOffset = false;
    double serverToLocalOffset = 0;
    bool hasLastServer = false;
    double lastServerTime = 0;
    Vec2 lastServerPos;
    double avgServerDt = 0;
    int32_t dtCount = 0;
    float estimatedSpeed = 0;
    float interpolationDelay = 0.12f;
    Vec2 lastPos;
    float smoothedVx = 0;
};

}  // namespace cinder

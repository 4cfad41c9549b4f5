#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"

namespace cinder {

/// Smooths the positions that the server sends for a vehicle: a short buffer of samples on the local clock, drawn a
/// little in the past with a delay that tunes itself to how evenly they arrive, and a brief extrapolation when the
/// buffer runs dry. Times are local real time in seconds.
class BikeMotion {
public:
    /// One sample, on the local clock.
    struct Snap {
        double t = 0;
        Vec2 p{};
    };

    /// What a pushed sample asks of the vehicle.
    enum class Placing { None, Blend, AtOnce };

    // Tuning, as a template sets it.
    bool autoTune = true;
    float interpBackTime = 0.12f;
    float minBackTime = 0.06f;
    float maxBackTime = 0.45f;
    float safetyMultiplier = 1.6f;
    float jitterMultiplier = 2.2f;
    float maxExtrapolateTime = 0.1f;
    int32_t bufferSize = 20;
    float teleportDistance = 25;
    float localStopInputDeadzone = 0.01f;
    float localExtrapolateResumeRamp = 0.12f;

    /// A state's position at the server's time, as it arrives at `now`. `AtOnce` places the vehicle there without
    /// blending: the first sample, and a jump beyond the teleport distance.
    Placing PushNetSnapshot(Vec2 pos, double serverTime, double now, float moveSpeed);
    /// Where the vehicle is drawn at `now`; `current` when there is no sample. `localInput` is the local steering of
    /// a vehicle that the local player drives, and none for any other.
    Vec2 EvaluateRenderPosition(double now, Vec2 current, const Vec2* localInput);
    /// Forgets the samples and the statistics, but keeps the tuned delay and buffer size.
    void Reset();

    bool IsInitialized() const { return _initialized; }
    const std::vector<Snap>& Snaps() const { return _snaps; }
    float EstimatedServerSpeed() const { return _estimatedServerSpeed; }

private:
    void UpdateAutoTuning(double now);
    Vec2 Extrapolate(double renderTime, double now, const Vec2* localInput);

    std::vector<Snap> _snaps = std::vector<Snap>();
    bool _initialized = false;
    bool _hasServerTimeOffset = false;
    double _serverToLocalOffset = 0;
    bool _hasLastServerSample = false;
    double _lastServerSampleTime = 0;
    Vec2 _lastServerSamplePos{};
    double _avgServerDt = 0.1;
    int32_t _serverDtCount = 0;
    float _estimatedServerSpeed = 0;
    bool _localInputWasIdle = true;
    double _localMoveResumeTime = 0;
    bool _hasRecvTime = false;
    double _lastRecvTime = 0;
    float _avgInterval = 0.1f;
    float _avgJitter = 0;
    bool _hasLastNetPos = false;
    Vec2 _lastNetPos{};
};

}  // namespace cinder

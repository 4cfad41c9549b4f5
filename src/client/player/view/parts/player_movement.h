#pragma once

#include <optional>
#include <vector>

#include "base/math.h"

namespace cinder {

/// How a view follows the server's track; the template may carry other values.
struct MovementTuning {
    bool autoTuneInterpolation = true;
    int autoTunePackets = 12;   ///< Intervals after which the delay follows the packet rate only slowly.
    float delayMultiplier = 3;  ///< The delay is this many mean packet intervals.
    float minInterpolationDelay = 0.1f;
    float maxInterpolationDelay = 0.25f;
    double interpBacktime = 0.1;  ///< The render delay now, in seconds.
    float snapDistance = 2.5f;    ///< A jump beyond this, plus the way covered in 0.35 s, snaps.
    float maxExtrapolate = 0.2f;  ///< Seconds.
    float localCorrectionDeadzone = 0.08f;
    float localStopInputDeadzone = 0.01f;  ///< Input at most this long is standing still.
    float localExtrapolateResumeRamp = 0.12f;
    float localMovingCorrectionSmoothTime = 0.045f;
    float localMaxCorrectionSpeed = 18;  ///< Units a second, at least.
};

/// Moves a player's body along the positions that the server sends: a buffer of timed samples drawn a little in the
/// past, a delay that tunes itself to the packet rate, snaps on large jumps, a short extrapolation when packets are
/// late, and for the local player a smoothed pull towards the server's track.
class PlayerMovement {
public:
    /// A position on the local clock, in seconds.
    struct Sample {
        double t = 0;
        Vec2 p{0};
    };

    /// What the movement needs of the view it moves.
    class Body {
    public:
        virtual ~Body() = default;
        virtual Vec2 Position() const = 0;
        virtual void Place(Vec2 position) = 0;
        /// The local input's direction; none when the view has no input component.
        virtual std::optional<Vec2> MoveInput() const = 0;
    };

    static constexpr double LocalInterpBacktime = 0.01;
    static constexpr size_t kMostSamples = 90;

    explicit PlayerMovement(Body& body);

    MovementTuning tuning;

    /// Tightens the tuning the first time the view becomes the local player's.
    void SetLocal(bool isLocal);
    bool IsLocal() const { return _isLocal; }

    /// A server position at `time` on the local clock. Ignored while `riding`.
    void Receive(Vec2 position, double time, bool riding);
    /// The speed in the latest state record.
    void SetAuthoritativeSpeed(float speed);
    /// Places the body on the track as it was `interpBacktime` before `now`.
    void Step(double now, float frameSeconds);
    /// Empties the buffer and forgets the statistics; the delay is only clamped.
    void Reset();

    const std::vector<Sample>& Buffer() const { return buf; }
    double RenderDelay() const {
        return _isLocal ? std::min(tuning.interpBacktime, LocalInterpBacktime) : tuning.interpBacktime;
    }
    float EstimatedServerSpeed() const { return _estimatedServerSpeed; }
    void SetLastPositionClient(Vec2 position) { lastPositionClient = position; }

private:
    /// Returns false when the jump from the newest sample is beyond the snap distance.
    bool WithinSnapDistance(Vec2 position) const;
    void UpdateInterpolationStats(Vec2 position, double time, bool snapped);
    void ClampDelay();
    Vec2 Extrapolate(double now, const Sample& previous, const Sample& latest);
    void ApplyRenderedPosition(Vec2 target, bool force, float frameSeconds);

    Body& _body;
    bool _isLocal = false;
    std::vector<Sample> buf;
    Vec2 lastPositionClient{0};

    bool _hasLastServerSample = false;
    double _lastServerSampleTime = 0;
    Vec2 _lastServerSamplePos{0};
    double _avgServerDt = 0;
    int _serverDtCount = 0;
    float _estimatedServerSpeed = 0;
    float _authoritativeMoveSpeed = 0;
    float _lastKnownMoveSpeed = 4;
    Vec2 _lastServerPos{0};
    bool _hasServerPos = false;
    Vec2 _localCorrectionVelocity{0};
    bool _localInputWasIdle = true;
    double _localMoveResumeTime = 0;
};

}  // namespace cinder

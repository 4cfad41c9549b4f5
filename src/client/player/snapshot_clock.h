#pragma once

#include <cmath>

namespace cinder {

/// The offset between the server's snapshot clock and the local real-time clock: local = server + offset. The first
/// sample sets it, later ones are blended in slowly, and a jump beyond a second replaces it.
class SnapshotClock {
public:
    static constexpr double kHardResetSeconds = 1.0;
    static constexpr double kBlend = 0.02;

    /// Takes one sample; true when it replaced the offset after a jump. A server time that is no number is passed
    /// over: nothing could ever replace the offset it gave.
    bool Sample(double localNow, double serverTime) {
        const double sample = localNow - serverTime;
        if (!std::isfinite(sample)) return false;
        if (!_timeSynced) {
            _timeSynced = true;
            _offset = sample;
            return false;
        }
        if (sample - _offset > kHardResetSeconds || _offset - sample > kHardResetSeconds) {
            _offset = sample;
            return true;
        }
        _offset = kBlend * sample + (1 - kBlend) * _offset;
        return false;
    }

    double ToLocal(double serverTime) const { return serverTime + _offset; }
    double Offset() const { return _offset; }

private:
    bool _timeSynced = false;
    double _offset = 0;
};

}  // namespace cinder

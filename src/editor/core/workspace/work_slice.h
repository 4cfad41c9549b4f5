#pragma once

#include <chrono>

namespace cinder {

/// A frame's share of the work that a routine spreads over frames, timed on the machine's own clock: the game's clock
/// may be simulated, and then stands still within a frame, which would never end a share.
class WorkSlice {
public:
    explicit WorkSlice(std::chrono::duration<double> span) : _span(span) {}

    /// Whether this frame's share is used up.
    bool Spent() const { return std::chrono::steady_clock::now() - _start >= _span; }
    /// A new share, in the next frame.
    void Restart() { _start = std::chrono::steady_clock::now(); }

private:
    std::chrono::duration<double> _span;
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace cinder

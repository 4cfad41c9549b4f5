#pragma once

#include <GLES3/gl3.h>

namespace cinder {

/// Ends each frame as a swap that keeps one frame in flight does: the device goes on drawing a frame while the next
/// one is made, and the end of that next frame waits until the device has drawn the one before it.
class OneFrameInFlight {
public:
    OneFrameInFlight() = default;
    OneFrameInFlight(const OneFrameInFlight&) = delete;
    OneFrameInFlight& operator=(const OneFrameInFlight&) = delete;
    ~OneFrameInFlight();

    void EndFrame();

private:
    /// The fence after the last frame, which the device may still be drawing.
    GLsync _drawing = nullptr;
};

}  // namespace cinder

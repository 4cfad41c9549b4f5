#include "bench/support/frame_pace.h"

namespace cinder {
namespace {

/// In nanoseconds: longer than any frame of a device that still works.
constexpr GLuint64 kLongestWait = 10'000'000'000;

void WaitFor(GLsync fence) {
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWait);
    glDeleteSync(fence);
}

}  // namespace

OneFrameInFlight::~OneFrameInFlight() {
    if (_drawing) WaitFor(_drawing);
}

void OneFrameInFlight::EndFrame() {
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // So that the device starts on this frame now rather than when the next one is sent.
    glFlush();
    if (_drawing) WaitFor(_drawing);
    _drawing = drawn;
}

}  // namespace cinder

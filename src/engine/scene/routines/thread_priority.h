#pragma once

namespace cinder {

/// Puts the calling thread at the lowest priority that the scheduler gives a thread that shares a core: where the
/// threads that make a frame want every core, it takes almost nothing from them, and elsewhere it runs as fast as
/// ever. For a thread of its own whose long work no frame waits for.
void RunBelowFrames();

}  // namespace cinder

#pragma once

namespace cinder {

/// Ends a frame as the game's swap of its window does on this machine's renderer: only once the device has drawn the
/// frame. Mesa's software renderer puts the finished picture into the window at the swap, so the game's next frame
/// never starts while the device still draws the one before, and a benchmark's frame does not either.
void EndFrameAsSwapped();

}  // namespace cinder

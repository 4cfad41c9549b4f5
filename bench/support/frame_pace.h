#pragma once

namespace cinder {

/// Ends a frame as the game ends one in its window on this machine's renderer: hands all of it to the device, and has
/// it shown as the window's swap shows it, once the device has drawn it, just before the next frame first draws into
/// its screen. Mesa's software renderer puts the finished picture into the window at the swap, so what the game does
/// before that, its next frame's steps and painting, overlaps the device's drawing of this one, and nothing after it.
void EndFrameAsSwapped();

/// Shows the frame that waits to be shown, as the game's next frame does before it first draws into the screen: for
/// a frame drawn straight to the device, as a floor, whose first call draws into the screen.
void ShowFrameBefore();

}  // namespace cinder

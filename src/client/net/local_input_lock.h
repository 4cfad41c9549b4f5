#pragma once

namespace cinder::LocalInputLock {

/// Whether the player's input must be ignored, because an administrator is spectating or a demo is playing.
bool Active();

}  // namespace cinder::LocalInputLock

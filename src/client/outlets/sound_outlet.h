#pragma once

namespace cinder {

/// What the connection asks of the sound settings. The default is a game without them.
struct SoundOutlet {
    virtual ~SoundOutlet() = default;

    virtual void ApplyMuteAllSound() {}
};

}  // namespace cinder

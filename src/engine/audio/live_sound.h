#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/sample_feed.h"
#include "engine/audio/sound_card.h"

namespace cinder {

/// Mono sound that is played as it arrives, such as another player's voice. `Mixer::OpenLiveSound` makes one.
class LiveSound {
public:
    float volume = 1;

    /// After a silence it waits a moment before it speaks, so that samples which come a little late leave no gap.
    void Push(std::span<const int16_t> samples);

private:
    friend class Mixer;

    void Sound(SoundCard* card, float masterVolume);

    SampleQueue _waiting;
    std::unique_ptr<SoundChannel> _channel;
};

}  // namespace cinder

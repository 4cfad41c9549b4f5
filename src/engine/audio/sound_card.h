#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/sample_feed.h"

namespace cinder {

/// Where the mix goes. At most one is in use at a time.
class SoundCard {
public:
    /// The system's default output; null when there is none.
    static std::unique_ptr<SoundCard> OpenDevice();
    /// A card without speakers, which mixes only when `Render` asks; null when the system cannot do that.
    static std::unique_ptr<SoundCard> OpenLoopback();

    ~SoundCard();

    /// Mixes the next stretch of a loopback card, as stereo.
    void Render(std::span<float> samples);

private:
    struct Handles;
    explicit SoundCard(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> _handles;
};

/// One stream of samples in the card's mix. It must not outlive the card.
class SoundChannel {
public:
    SoundChannel(SoundCard& card, int channels);
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;
    ~SoundChannel();

    void SetGain(float gain);
    /// From -1, left, to 1. Stereo samples keep their own sides.
    void SetPan(float pan);
    void SetSpeed(float speed);

    /// Queues enough of `feed` to outlast a long frame, and plays it.
    void Fill(SampleFeed& feed);
    /// Whether any of what was queued is still to be heard.
    bool IsBusy() const;

private:
    void ReclaimPlayedBuffers();

    uint32_t _source = 0;
    int _channels;
    std::vector<uint32_t> _buffers;
    std::vector<uint32_t> _spareBuffers;
};

}  // namespace cinder

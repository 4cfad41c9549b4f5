#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/sample_feed.h"

struct OpusDecoder;
struct OpusEncoder;

namespace cinder {

/// Twenty milliseconds of mono sound: what one packet of speech carries.
using SpeechFrame = std::array<int16_t, kAudioRate / 50>;

/// Turns one speaker's frames into Opus packets.
class SpeechEncoder {
public:
    SpeechEncoder();

    std::vector<uint8_t> Encode(const SpeechFrame& frame);

private:
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> _state;
};

/// Turns one speaker's Opus packets, in order, back into mono samples.
class SpeechDecoder {
public:
    SpeechDecoder();

    /// Gives nothing for a damaged packet. For an empty one, which stands for a lost one, it makes up a frame.
    std::vector<int16_t> Decode(std::span<const uint8_t> packet);

private:
    std::unique_ptr<OpusDecoder, void (*)(OpusDecoder*)> _state;
};

}  // namespace cinder

/*
 * Turns frames of mono speech into Opus packets and back. Encoder and decoder each carry state
 * from one packet to the next, so a stream needs its own pair and its packets in order.
 */
#include "engine/audio/speech_codec.h"

#include <opus.h>

namespace cinder {
namespace {

constexpr int kBitsPerSecond = 24'000;
constexpr int kLargestPacket = 400;
// 5760 samples, or 120 ms, the longest stretch one Opus packet can hold.
constexpr int kMostSamplesInPacket = kAudioRate * 120 / 1000;
constexpr int kFrameSize = std::tuple_size_v<SpeechFrame>;

}  // namespace

SpeechEncoder::SpeechEncoder()
    : _state(opus_encoder_create(kAudioRate, 1, OPUS_APPLICATION_VOIP, nullptr), opus_encoder_destroy) {
    opus_encoder_ctl(_state.get(), OPUS_SET_BITRATE(kBitsPerSecond));
}

std::vector<uint8_t> SpeechEncoder::Encode(const SpeechFrame& frame) {
    std::vector<uint8_t> packet(kLargestPacket);
    // Opus reports errors as negative numbers, which become an empty packet.
    packet.resize(std::max(opus_encode(_state.get(), frame.data(), kFrameSize, packet.data(), kLargestPacket), 0));
    return packet;
}

SpeechDecoder::SpeechDecoder() : _state(opus_decoder_create(kAudioRate, 1, nullptr), opus_decoder_destroy) {}

std::vector<int16_t> SpeechDecoder::Decode(std::span<const uint8_t> packet) {
    // For an empty packet Opus makes up sound to cover a loss and fills the whole length asked
    // for, so that is exactly one frame.
    std::vector<int16_t> samples(packet.empty() ? kFrameSize : kMostSamplesInPacket);
    const int count = opus_decode(_state.get(), packet.data(), static_cast<opus_int32>(packet.size()), samples.data(),
                                  static_cast<int>(samples.size()), 0);
    samples.resize(std::max(count, 0));
    return samples;
}

}  // namespace cinder

/*
 * Queues pushed samples until the mixer's next `Sound` call feeds them to a channel made on first
 * use.
 */
#include "engine/audio/live_sound.h"

#include <array>

#include "base/math.h"

namespace cinder {
namespace {

constexpr std::array<int16_t, kAudioRate * 80 / 1000> kHeadStart{};

}  // namespace

void LiveSound::Push(std::span<const int16_t> samples) {
    // Only a start from silence gets the 80 ms lead; samples that join a running stream follow on
    // directly.
    if (_waiting.IsEmpty() && !(_channel && _channel->IsBusy())) _waiting.Write(kHeadStart);
    _waiting.Write(samples);
}

void LiveSound::Sound(SoundCard* card, float masterVolume) {
    if (!card) return _waiting.Clear();
    if (!_channel) _channel = std::make_unique<SoundChannel>(*card, 1);
    _channel->SetGain(Clamp01(volume) * masterVolume);
    _channel->Fill(_waiting);
}

}  // namespace cinder

/*
 * Follows the clock through a clip and supplies its channel with samples. `Advance` moves the time
 * whether or not the sound is heard, and `Sound` opens the clip at that time when it needs a
 * channel. The channel then pulls samples through `Read`, which handles looping and the fade.
 */
#include "engine/audio/playback.h"

namespace cinder {
namespace {

/// How long a sound taken up partway takes to rise from silence: without it, it would begin with a click.
constexpr size_t kFadeInFrames = kAudioRate / 100;

}  // namespace

void Playback::Advance(double seconds) {
    // The exchange runs first, so a playback that is paused in its first frame has still begun.
    if (!std::exchange(_begun, true) || paused) return;
    _time += seconds * settings.Speed();
    // A looping clip of 3 seconds goes from 3.2 back to 0.2. An empty clip is left out, since
    // `fmod` by zero gives NaN.
    if (loops && _clip->Length() > 0) _time = std::fmod(_time, _clip->Length());
}

float Playback::GainFor(Vec2 listener) const {
    return paused || IsOver() ? 0 : Clamp01(volumeScale * settings.GainAt(position - listener));
}

void Playback::Sound(SoundCard& card, float gain, float pan) {
    if (!_channel) {
        _channel = std::make_unique<SoundChannel>(card, _clip->Channels());
        _feed = _clip->Open(_time);
        _queuedAsLoop = loops;
        // A clip heard from its very start needs no fade and keeps its attack.
        _fadeInLeft = _time > 0 ? kFadeInFrames : 0;
    }
    _channel->SetGain(gain);
    _channel->SetPan(pan);
    _channel->SetSpeed(settings.Speed());
    _channel->Fill(*this);
}

std::unique_ptr<SoundChannel> Playback::TakeChannel() {
    _feed.reset();
    return std::move(_channel);
}

size_t Playback::Read(std::span<int16_t> samples) {
    size_t filled = _feed->Read(samples);
    // A clip shorter than the buffer is opened several times in one call, so loops join without a
    // gap.
    while (loops && filled < samples.size()) {
        _feed = _clip->Open(0);
        const size_t count = _feed->Read(samples.subspan(filled));
        // A clip that gives nothing even from its start would keep this loop running forever.
        if (count == 0) break;
        filled += count;
    }
    FadeIn(samples.first(filled));
    return filled;
}

void Playback::FadeIn(std::span<int16_t> samples) {
    const auto channels = static_cast<size_t>(_clip->Channels());
    for (size_t frame = 0; _fadeInLeft > 0 && frame < samples.size() / channels; ++frame, --_fadeInLeft) {
        // The gain is 0 with 480 frames left, 0.5 with 240 and 479/480 with one. `_fadeInLeft`
        // carries the fade over into the next read.
        const float gain = 1 - static_cast<float>(_fadeInLeft) / kFadeInFrames;
        for (size_t channel = 0; channel < channels; ++channel) {
            int16_t& sample = samples[frame * channels + channel];
            sample = static_cast<int16_t>(static_cast<float>(sample) * gain);
        }
    }
}

}  // namespace cinder

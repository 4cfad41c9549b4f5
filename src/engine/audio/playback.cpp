#include "engine/audio/playback.h"

namespace cinder {

void Playback::Advance(double seconds) {
    if (!std::exchange(_begun, true) || paused) return;
    _time += seconds * settings.Speed();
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
    while (loops && filled < samples.size()) {
        _feed = _clip->Open(0);
        const size_t count = _feed->Read(samples.subspan(filled));
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

}  // namespace cinder

/*
 * Starts playbacks on the Mixer and keeps a share of each, so that they can be stopped, paused and
 * updated later. The clip's playback is also held by itself, since disabling or changing the clip
 * ends that one and leaves the one-shots alone.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/assets/asset_field.h"
#include "engine/audio/mixer.h"
#include "engine/audio/playback.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    // Goes through the setter, so a clip set by this field also stops the old one.
    type.Field("clip", &AudioSource::Clip, &AudioSource::SetClip);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnEnable", &AudioSource::playOnEnable);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("rolloff", &AudioSource::rolloff);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Field("priority", &AudioSource::priority);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::PlayAtPoint(Asset<AudioClip> clip, Vec2 position, float volume) {
    if (!clip) return;
    const auto playback = Service<Mixer>().Play(std::move(clip));
    // This playback is given no source, so its volume and place are set here directly.
    playback->settings = {.volume = volume, .spatialBlend = 1};
    playback->position = position;
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip != _clip) StopClip();
    _clip = std::move(clip);
}

void AudioSource::Play() {
    StopClip();
    // Null when there is no clip or the source is not active and enabled. The earlier playback has
    // been stopped by then, so nothing is left to track.
    _clipPlayback = Begin(_clip);
}

void AudioSource::PlayOneShot(Asset<AudioClip> clip, float volumeScale) {
    // volumeScale lies outside what CopySettingsTo writes, so a later copy of the settings does
    // not undo it.
    if (const auto playback = Begin(std::move(clip))) playback->volumeScale = volumeScale;
}

void AudioSource::Stop() {
    for (const auto& playback : _playbacks) playback->Stop();
}

void AudioSource::SetPaused(bool paused) {
    for (const auto& playback : _playbacks) playback->paused = paused;
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(_playbacks,
                               [](const auto& playback) { return !playback->IsOver() && !playback->paused; });
}

float AudioSource::PlaybackTime() const {
    // A paused playback is not over, so its time is still given.
    return _clipPlayback && !_clipPlayback->IsOver() ? static_cast<float>(_clipPlayback->Time()) : 0;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::StopClip() {
    if (_clipPlayback) _clipPlayback->Stop();
}

std::shared_ptr<Playback> AudioSource::Begin(Asset<AudioClip> clip) {
    if (!clip || !IsActiveAndEnabled()) return nullptr;
    // Finished playbacks are dropped only here, when the next one starts, so the other methods may
    // meet some that are over.
    std::erase_if(_playbacks, [](const auto& playback) { return playback->IsOver(); });
    const auto& playback = _playbacks.emplace_back(Service<Mixer>().Play(std::move(clip)));
    playback->source = this;
    CopySettingsTo(*playback);
    // Returns a second share, because the reference into the vector would not survive its next
    // growth.
    return playback;
}

void AudioSource::CopySettingsTo(Playback& playback) const {
    playback.settings = *this;
    playback.position = Owner().Position2D();
    // Only the playback that Play stored can loop, so one-shots end by themselves even when loop
    // is set.
    playback.loops = loop && &playback == _clipPlayback.get();
}

}  // namespace cinder

#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_settings.h"
#include "engine/scene/component.h"

namespace cinder {

class Playback;

/// Plays sound from its object. A change to its settings also reaches what is already playing.
class AudioSource final : public Component, public SoundSettings {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// Plays a clip once from a place in the world, without any object.
    static void PlayAtPoint(Asset<AudioClip> clip, Vec2 position, float volume = 1);

    bool loop = false;
    bool playOnEnable = false;

    const Asset<AudioClip>& Clip() const { return _clip; }
    /// Another clip stops the one that is playing.
    void SetClip(Asset<AudioClip> clip);

    /// Plays the clip from its start, until this source is disabled. A disabled source plays nothing.
    void Play();
    /// Plays a clip over whatever else is playing. It is heard to its end even if this source is disabled or destroyed.
    void PlayOneShot(Asset<AudioClip> clip, float volumeScale = 1);
    /// These three cover the one-shots too.
    void Stop();
    void SetPaused(bool paused);
    bool IsPlaying() const;

    /// Seconds into the clip; 0 when it is neither playing nor paused.
    float PlaybackTime() const;

private:
    void OnEnable() override;
    void OnDisable() override { StopClip(); }

    void StopClip();
    std::shared_ptr<Playback> Begin(Asset<AudioClip> clip);

    Asset<AudioClip> _clip;
    std::shared_ptr<Playback> _clipPlayback;
    std::vector<std::shared_ptr<Playback>> _playbacks;  ///< That of the clip, and the one-shots.

    friend class Mixer;
    void CopySettingsTo(Playback& playback) const;
};

}  // namespace cinder

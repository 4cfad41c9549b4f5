#pragma once

#include <memory>

#include "base/ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_card.h"
#include "engine/audio/sound_settings.h"

namespace cinder {

class AudioSource;

/// One playing of a clip. Its progress is the clock's; it has a channel of the sound card only while it can be heard.
class Playback final : private SampleFeed {
public:
    explicit Playback(Asset<AudioClip> clip) : _clip(std::move(clip)) {}

    /// While this lives, the mixer copies its settings and position every frame.
    Ref<AudioSource> source;
    SoundSettings settings;
    Vec2 position;
    float volumeScale = 1;
    bool loops = false;
    bool paused = false;

    /// Seconds into the clip.
    double Time() const { return _time; }
    bool IsOver() const { return _stopped || HasPlayedOut(); }
    bool HasPlayedOut() const { return !loops && _time >= _clip->Length(); }
    void Stop() { _stopped = true; }

    /// Does nothing the first time: the frame that started the playback has not been heard.
    void Advance(double seconds);
    float GainFor(Vec2 listener) const;

    /// Takes a channel if it has none, and keeps it fed.
    void Sound(SoundCard& card, float gain, float pan);
    /// Null when it has none.
    std::unique_ptr<SoundChannel> TakeChannel();
    /// Whether what its channel has queued no longer fits `loops`.
    bool IsChannelStale() const { return _channel && _queuedAsLoop != loops; }

private:
    size_t Read(std::span<int16_t> samples) override;
    /// Raises the start of what a channel taken up partway hears first.
    void FadeIn(std::span<int16_t> samples);

    Asset<AudioClip> _clip;
    double _time = 0;
    bool _begun = false;
    bool _stopped = false;
    bool _queuedAsLoop = false;
    /// Frames still to be raised from silence.
    size_t _fadeInLeft = 0;
    std::unique_ptr<SampleFeed> _feed;
    std::unique_ptr<SoundChannel> _channel;
};

}  // namespace cinder

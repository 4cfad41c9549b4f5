#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/live_sound.h"
#include "engine/audio/microphone.h"
#include "engine/audio/sound_card.h"

namespace cinder {

class AudioListener;
class Playback;

/// The service that keeps track of all that is playing and gives it to the sound card. Until an output is opened, and
/// when there is none, it only keeps time.
class Mixer {
public:
    Mixer();
    ~Mixer();

    /// Plays through the system's default device. False, and still silent, when there is none.
    bool OpenDevice();

    /// For tests: mixes into memory, in step with the application's clock.
    bool OpenLoopback();
    /// The loopback mix since the last call: left and right samples in turn.
    std::vector<float> TakeHeard() { return std::exchange(_heard, {}); }
    /// Lets the loopback microphone hear mono samples.
    void SayIntoMicrophone(std::span<const int16_t> samples) { _microphoneInput->Write(samples); }

    /// Scales everything; 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }

    std::shared_ptr<Playback> Play(Asset<AudioClip> clip);
    /// For tests: how many playbacks have been started.
    uint64_t PlaysStarted() const { return _playsStarted; }
    /// It sounds for as long as the caller holds it.
    std::shared_ptr<LiveSound> OpenLiveSound();
    /// Null when there is no microphone.
    std::unique_ptr<Microphone> OpenMicrophone();

    void AddListener(const AudioListener& listener) { _listeners.push_back(&listener); }
    void RemoveListener(const AudioListener& listener) { std::erase(_listeners, &listener); }

    /// Once a frame, when everything has its place.
    void Update();

private:
    enum class Output { None, Device, Loopback };

    /// A channel whose playback has no more use for it, left to fall silent without a click.
    struct Retired {
        std::unique_ptr<SoundChannel> channel;
        double until;
    };

    void Close();
    void RenderLoopback(double now);
    void SoundPlaybacks();
    void Retire(Playback& playback);

    Output _output = Output::None;
    std::unique_ptr<SoundCard> _card;
    float _volume = 1;
    double _now = 0;
    std::vector<const AudioListener*> _listeners;
    Vec2 _ears;

    std::vector<std::shared_ptr<Playback>> _playbacks;
    /// Made once and used again: one that nobody else holds is free. When all are taken, a playback is made anew.
    std::vector<std::shared_ptr<Playback>> _pool;
    std::vector<std::shared_ptr<LiveSound>> _liveSounds;
    std::vector<Retired> _retired;

    uint64_t _playsStarted = 0;
    std::vector<float> _heard;
    std::shared_ptr<SampleQueue> _microphoneInput = std::make_shared<SampleQueue>();
};

}  // namespace cinder

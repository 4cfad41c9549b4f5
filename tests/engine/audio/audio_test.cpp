/*
 * Plays generated tones and constant levels through the mixer and measures what comes out, so that
 * volume, pitch, distance, priority and clicks are judged by numbers. One fixture runs without a
 * device and can check only playing state and time; the other opens a loopback, whose mix the
 * tests take and analyse. Sources push nothing by themselves here: a test changes a source, runs
 * frames so the mixer takes the change in, and then reads the mix. Taking the mix also empties it,
 * which is how a test cuts off the stretch it doesn't want to measure.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/install.h"
#include "engine/audio/mixer.h"
#include "engine/audio/speech_codec.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

// The peak of 8000 is about 0.24 of the 16-bit range, which leaves headroom. The phase comes from
// the sample's index and is not summed up, so it does not drift over a long tone.
std::vector<int16_t> Tone(float seconds, float hertz = 500) {
    std::vector<int16_t> samples(RoundToInt(seconds * kAudioRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(2.0 * kPi * hertz * static_cast<double>(i) / kAudioRate));
    }
    return samples;
}

Asset<AudioClip> ToneClip(float seconds) {
    return AudioClip::FromSamples("Tone", 1, Tone(seconds));
}

/// What a stretch of the mix sounds like.
struct Heard {
    // Left and right hold mean squares, and level is the root of their sum, so half the amplitude
    // gives half the level. Pitch is the number of upward zero crossings on the left divided by
    // the duration: 100 crossings in 200 ms add up to 500 Hz. A mix of fewer than two frames skips
    // the loop and leaves everything at zero.
    explicit Heard(const std::vector<float>& mix) {
        // The mix holds a left and a right sample for each frame.
        const size_t frameCount = mix.size() / 2;
        const auto frames = static_cast<float>(frameCount);
        // Starts at the second frame, because each step looks back at the frame before it.
        for (size_t i = 2; i < mix.size(); i += 2) {
            left += mix[i] * mix[i] / frames;
            right += mix[i + 1] * mix[i + 1] / frames;
            if (mix[i - 2] < 0 && mix[i] >= 0) hertz += kAudioRate / frames;
            largestJump = std::max(largestJump, std::abs(mix[i] - mix[i - 2]));
        }
        level = std::sqrt(left + right);
    }

    float left = 0, right = 0, level = 0, hertz = 0, largestJump = 0;
};

class SilentAudio : public EngineTest {
protected:
    SilentAudio() {
        InstallAudio(app);
        RunFrames();
    }

    static AudioSource& NewSource(Asset<AudioClip> clip = nullptr) {
        auto& source = Object::Create("Source").Add<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    // Bound before the constructor's body runs, and so before InstallAudio is called.
    Mixer& mixer = Service<Mixer>();
};

class Audio : public SilentAudio {
protected:
    // A fatal assertion cannot stand in a constructor; failing here also skips the test's body.
    void SetUp() override { ASSERT_TRUE(mixer.OpenLoopback()); }

    /// Lets the last change settle first.
    Heard Listen(Seconds span = 200ms) {
        RunFrames(3);
        // Throws away what was mixed so far, so the measurement covers just the span that follows.
        mixer.TakeHeard();
        RunFor(span);
        return Heard(mixer.TakeHeard());
    }

    static AudioSource& Hum() {
        // At 500 Hz, 0.03 s holds exactly 15 waves, so the end meets the beginning and the loop
        // has no step of its own.
        AudioSource& source = NewSource(ToneClip(0.03f));
        source.loop = true;
        source.Play();
        return source;
    }
};

TEST_F(SilentAudio, PlayingFollowsTheRealClockWithoutADevice) {
    AudioSource& source = NewSource(ToneClip(2));
    Time::SetScale(0);
    source.pitch = 2;
    source.Play();
    RunFor(500ms);
    EXPECT_NEAR(source.PlaybackTime(), 1, 0.05f);

    source.SetPaused(true);
    RunFor(5s);
    EXPECT_FALSE(source.IsPlaying());
    source.SetPaused(false);
    // Half a second at double pitch used up one of the clip's two seconds, and the pause used
    // none. The second that is left takes 500 ms, so it still plays after 400 ms and is over after
    // 600.
    RunFor(400ms);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(200ms);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.OpenMicrophone(), nullptr);
}

TEST_F(SilentAudio, ALoopPlaysWhileItsSourceIsEnabled) {
    AudioSource& source = NewSource(ToneClip(0.1f));
    source.loop = source.playOnEnable = true;
    // Cloned after both flags are set, so the copy starts by being enabled, with no call to Play.
    const auto& copy = source.Owner().Clone().Require<AudioSource>();
    RunFor(1s);
    EXPECT_TRUE(copy.IsPlaying());
    copy.Owner().SetActive(false);
    EXPECT_FALSE(copy.IsPlaying());
    copy.Owner().SetActive(true);
    EXPECT_TRUE(copy.IsPlaying());
}

TEST_F(Audio, VolumeAndPitchReachWhatIsPlaying) {
    AudioSource& source = Hum();
    const Heard full = Listen(3s);
    EXPECT_GT(full.level, 0.1f);
    // One crossing more or less shifts the result by one over the duration: a third of a hertz in
    // 3 s, but 5 Hz in the 200 ms used below, hence the wider tolerance there.
    EXPECT_NEAR(full.hertz, 500, 1);
    EXPECT_LT(full.largestJump, 0.015f) << "the loop has a seam";
    EXPECT_NEAR(full.left / full.right, 1, 0.01f);

    source.volume = 0.5f;
    source.pitch = 1.5f;
    mixer.SetVolume(0.5f);
    const Heard changed = Listen();
    EXPECT_NEAR(changed.level / full.level, 0.25f, 0.01f);
    EXPECT_NEAR(changed.hertz, 750, 6);

    mixer.SetVolume(0);
    EXPECT_EQ(Listen().level, 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(Audio, PositionalSoundFadesWithDistanceAndComesFromItsSide) {
    Object& ears = Object::Create("Ears");
    ears.Add<AudioListener>();
    // The listener stands 10 units off in depth, while the gains below count only the distance
    // across the plane.
    ears.SetPosition(Vec3(100, 0, -10));
    AudioSource& source = Hum();
    const float flat = Listen().level;
    source.minDistance = 2;
    source.maxDistance = 22;

    // Linear gain falls from 1 at 2 units to 0 at 22, so 12 units give (22 - 12) / 20 = 0.5. At
    // half blend, half the sound stays flat and is heard even out of range. Logarithmic gain is 2
    // / distance, 0.25 at 8, and past 22 units it stays at 2 / 22 instead of reaching zero.
    const struct {
        Rolloff rolloff;
        float blend, distance, gain;
    } cases[] = {{Rolloff::Linear, 1, 1, 1},          {Rolloff::Linear, 1, 12, 0.5f},
                 {Rolloff::Linear, 1, 30, 0},         {Rolloff::Linear, 0.5f, 30, 0.5f},
                 {Rolloff::Logarithmic, 1, 8, 0.25f}, {Rolloff::Logarithmic, 1, 90, 2.0f / 22}};
    for (const auto& [rolloff, blend, distance, gain] : cases) {
        source.rolloff = rolloff;
        source.spatialBlend = blend;
        source.Owner().SetPosition(Vec2(100, distance));
        EXPECT_NEAR(Listen().level / flat, gain, 0.01f) << distance;
    }

    source.Owner().SetPosition(Vec2(95, 0));
    const Heard aside = Listen();
    EXPECT_GT(aside.left, 3 * aside.right);
}

TEST_F(Audio, AOneShotOutlivesItsSourceAndEndsOnTime) {
    AudioSource& source = NewSource();
    // The source's loop must not pass to the one-shot, or the second listening would not be
    // silent.
    source.loop = true;
    source.PlayOneShot(ToneClip(0.5f));
    source.Owner().DestroyNow();
    EXPECT_GT(Listen(400ms).level, 0.1f);
    EXPECT_EQ(Listen().level, 0);
}

TEST_F(Audio, StoppingDoesNotClick) {
    // On a constant level any sudden change of gain shows as a step, with no wave to hide it.
    AudioSource& source = NewSource(AudioClip::FromSamples("Level", 1, std::vector<int16_t>(kAudioRate, 8000)));
    source.Play();
    Listen();
    source.Stop();
    RunFor(500ms);
    const std::vector<float> mix = mixer.TakeHeard();
    EXPECT_LT(Heard(mix).largestJump, 0.01f);
    EXPECT_EQ(mix.back(), 0);
}

TEST_F(Audio, ASoundHeardAgainHalfwayDoesNotClick) {
    Object& ears = Object::Create("Ears");
    ears.Add<AudioListener>();
    AudioSource& source = NewSource(AudioClip::FromSamples("Level", 1, std::vector<int16_t>(4 * kAudioRate, 8000)));
    source.spatialBlend = 1;
    source.rolloff = Rolloff::Linear;
    source.maxDistance = 22;
    source.Play();
    // Silenced by its slider, or carried out of earshot, and then heard again: it goes on where it is.
    const struct {
        const char* how;
        float volume, distance;
    } silences[] = {{"muted", 0, 0}, {"far away", 1, 30}};
    for (const auto& [how, volume, distance] : silences) {
        source.volume = volume;
        source.Owner().SetPosition(Vec2(distance, 0));
        // Listening also empties the mix, so the one taken below begins in silence and contains
        // the whole return.
        EXPECT_EQ(Listen().level, 0) << how;
        source.volume = 1;
        source.Owner().SetPosition(Vec2(0, 0));
        RunFor(300ms);
        const std::vector<float> mix = mixer.TakeHeard();
        EXPECT_GT(Heard(mix).level, 0.1f) << how;
        EXPECT_LT(Heard(mix).largestJump, 0.01f) << how;
    }
}

TEST_F(Audio, ACrowdOfSoundsLeavesOutTheLeastImportant) {
    // Lasts two seconds so that the crowd is still playing during both listenings.
    const auto silence = AudioClip::FromSamples("Silence", 1, std::vector<int16_t>(2 * kAudioRate));
    for (int i = 0; i < 70; ++i) NewSource(silence).Play();
    AudioSource& source = Hum();
    // A lower number matters more: 200 loses to the crowd's default priority, and 16 beats it.
    source.priority = 200;
    EXPECT_EQ(Listen().level, 0);
    source.priority = 16;
    EXPECT_GT(Listen().level, 0.1f);
}

TEST_F(Audio, PlaybacksServeAgainAndEachBeginsAfresh) {
    const auto tone = ToneClip(0.3f);
    NewSource().PlayOneShot(tone, 0.25f);
    const Heard quiet = Listen(250ms);
    RunFor(500ms);
    // The next playing may reuse that one, and owes nothing to its volume, its time or its end.
    NewSource(tone).Play();
    const Heard full = Listen(250ms);
    EXPECT_NEAR(full.level / quiet.level, 4, 0.1f);

    const auto silence = AudioClip::FromSamples("Silence", 1, std::vector<int16_t>(kAudioRate));
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 300; ++i) {
        crowd.push_back(&NewSource(silence));
        crowd.back()->Play();
    }
    RunFrames();
    // Being crowded out of the mix does not count as having stopped, and such sounds must still
    // end on time.
    EXPECT_TRUE(std::ranges::all_of(crowd, &AudioSource::IsPlaying));
    RunFor(1100ms);
    EXPECT_TRUE(std::ranges::none_of(crowd, &AudioSource::IsPlaying));
}

TEST_F(Audio, SpeechTravelsFromTheMicrophoneToTheMix) {
    const auto microphone = mixer.OpenMicrophone();
    const auto voice = mixer.OpenLiveSound();
    SpeechEncoder encoder;
    SpeechDecoder decoder;
    mixer.SayIntoMicrophone(Tone(1, 300));

    int frames = 0;
    for (SpeechFrame frame; microphone->Read(frame) == frame.size(); RunFrames()) {
        voice->Push(decoder.Decode(encoder.Encode(frame)));
        // Drops the first ten frames, so the onset of the speech is not measured.
        if (++frames == 10) mixer.TakeHeard();
    }
    const Heard heard(mixer.TakeHeard());
    EXPECT_GT(heard.level, 0.1f);
    EXPECT_NEAR(heard.hertz, 300, 3);
    EXPECT_LT(heard.largestJump, 0.015f);
    EXPECT_TRUE(decoder.Decode(std::array<uint8_t, 2>{0xFF, 0xFF}).empty());
}

}  // namespace
}  // namespace cinder

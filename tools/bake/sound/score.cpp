/*
 * Synthesises a score track by track. Notes and continuous layers are recorded into buffers of
 * their own, which a `Desk` scales, pans and adds into the channels, gathering the reverb's input
 * beside them. `Finish` uses up the desk, so it comes after the last `Play`; it adds the reverb
 * once for the whole mix. `Perform` then cleans, wraps or trims the result and sets its level.
 */
#include "tools/bake/sound/score.h"

#include <algorithm>
#include <numeric>

#include "base/math.h"
#include "tools/bake/sound/shapers.h"

namespace cinder::bake {
namespace {

constexpr float kShortestAttack = 0.0004f;  // Too quick to soften a blow, slow enough not to click.
constexpr float kSeam = 0.25f;
constexpr float kSilenceBelowPeak = -66;
constexpr float kLowestAudible = 20;

// Works back from the end: the last sample gets a factor of 0, and the factor climbs along an
// S-curve to nearly 1 at `count` samples from the end.
void FadeOut(Samples& samples, size_t count) {
    count = std::min(count, samples.size());
    for (size_t i = 0; i < count; ++i) {
        const float left = static_cast<float>(i) / static_cast<float>(count);
        samples[samples.size() - 1 - i] *= left * left * (3 - 2 * left);
    }
}

// The steps run in the order written, on a buffer that starts silent, each reworking what the ones
// before it left. `tail` is the room after the note is let go.
Take Record(const Instrument& instrument, float pitch, float strength, size_t held, size_t tail, Random& dice) {
    Take take{Samples(held + tail), held, pitch, strength, dice};
    for (const SoundStep& step : instrument.steps) step(take);
    return take;
}

Samples RecordNote(const Instrument& instrument, const Note& note, Random& dice) {
    const float strength = note.strength.Draw(dice);
    const size_t release = SampleCount(instrument.release);
    Take take = Record(instrument, note.pitch, strength, SampleCount(note.length.Draw(dice)), release, dice);
    // With no decay this shapes the start alone, over about 19 samples.
    Envelope{.attack = kShortestAttack, .hold = 0, .decay = std::nullopt}(take);
    FadeOut(take.samples, release);
    // Comes after the steps, so this gain does not change how hard a `Drive` among them distorts.
    for (float& sample : take.samples) sample *= strength;
    return std::move(take.samples);
}

/// Records a little more than the loop and fades the excess into the start, at an even level whether the two ends
/// are alike (a hum) or unrelated (rain).
Samples RecordContinuous(const Instrument& instrument, size_t length, Random& dice) {
    // A loop shorter than a quarter of a second is blended over its whole length, as the excess
    // may not outgrow it.
    const size_t seam = std::min(SampleCount(kSeam), length);
    Samples samples = Record(instrument, Note{}.pitch, 1, length, seam, dice).samples;
    const auto product = [&](size_t first, size_t second) {
        return std::inner_product(&samples[first], &samples[first] + seam, &samples[second], 0.0f);
    };
    // The correlation of the two stretches: 1 for the same shape, 0 for unrelated ones. The small
    // term avoids 0 / 0 when both are silent.
    const float likeness = Clamp01(product(0, length) / (std::sqrt(product(0, 0) * product(length, length)) + 1e-9f));
    for (size_t i = 0; i < seam; ++i) {
        const float in = static_cast<float>(i) / static_cast<float>(seam), out = 1 - in;
        // The first sample becomes `samples[length]`, the natural successor of the loop's last
        // one, so the join has no step. Halfway, the divisor is 1 for like ends but 0.71 for
        // unrelated ones, whose plain sum would dip in level.
        samples[i] =
            (in * samples[i] + out * samples[length + i]) / std::sqrt(in * in + out * out + 2 * likeness * in * out);
    }
    samples.resize(length);
    return samples;
}

void MixInto(Samples& target, size_t start, const Samples& source, float gain) {
    if (target.size() < start + source.size()) target.resize(start + source.size());
    for (size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

/// Gathers the tracks of a score into channels, and what they send to the reverb.
class Desk {
public:
    explicit Desk(const Score& score) : _score(score) { _mix.channels.resize(score.stereo ? 2 : 1); }

    void Play(const Track& track, Random& dice) {
        if (track.continuous)
            Place(RecordContinuous(track.instrument, SampleCount(*_score.loop), dice), 0, track, dice);
        for (const Note& note : track.notes) {
            // A loosely played first note can draw a time below 0, which has no place in the
            // buffer.
            const size_t start = SampleCount(std::max(note.start.Draw(dice), 0.0f));
            Place(RecordNote(track.instrument, note, dice), start, track, dice);
        }
    }

    Recording Finish() && {
        // Room for the reverb to die away: 1.8 seconds at a decay of 1.5. Channels and `_sent`
        // must be equally long before `AddTo`, which indexes them together.
        const size_t length = _mix.channels[0].size() + SampleCount(_sent.empty() ? 0.1f : 1.2f * _score.room.decay);
        for (Samples& channel : _mix.channels) channel.resize(length);
        if (!_sent.empty()) {
            _sent.resize(length);
            _score.room.AddTo(_mix, _sent);
        }
        return std::move(_mix);
    }

private:
    void Place(const Samples& samples, size_t start, const Track& track, Random& dice) {
        const float gain = GainOf(track.gain.Draw(dice));
        // Left is an angle of 0, right a quarter turn. In the middle both gains are 1, at a side
        // one is 1.41 and the other 0, so the power stays even. The pan is drawn in mono too,
        // which keeps the dice in step.
        const float angle = (track.pan.Draw(dice) + 1) * kTurn / 8;
        if (_score.stereo) {
            MixInto(_mix.channels[0], start, samples, gain * std::numbers::sqrt2_v<float> * std::cos(angle));
            MixInto(_mix.channels[1], start, samples, gain * std::numbers::sqrt2_v<float> * std::sin(angle));
        } else {
            MixInto(_mix.channels[0], start, samples, gain);
        }
        if (track.reverb > 0) MixInto(_sent, start, samples, gain * track.reverb);
    }

    const Score& _score;
    Recording _mix;
    Samples _sent;
};

/// Takes out any offset, and rumble that would use up headroom unheard.
void RemoveInaudible(Samples& samples) {
    float drift = 0;
    for (float& sample : samples) {
        drift += kTurn * kLowestAudible / kSampleRate * (sample - drift);
        sample -= drift;
    }
}

/// What rings past the end of a loop is heard at its start.
void Wrap(Samples& samples, size_t length) {
    // A tail longer than the loop goes round several times: with a length of 48000, sample 99000
    // lands on 3000. The length must not be 0.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void Normalise(Recording& recording, float peak) {
    const float loudest = recording.Loudest();
    if (loudest == 0) return;
    const float gain = GainOf(peak) / loudest;
    for (Samples& channel : recording.channels) {
        for (float& sample : channel) sample *= gain;
    }
}

void TrimSilence(Recording& recording, float threshold) {
    // Keeps one sample even of pure silence. The longest channel decides, so left and right stay
    // equal in length.
    size_t length = 1;
    for (const Samples& channel : recording.channels) {
        const auto last =
            std::find_if(channel.rbegin(), channel.rend(), [&](float sample) { return std::abs(sample) > threshold; });
        length = std::max(length, static_cast<size_t>(channel.rend() - last));
    }
    for (Samples& channel : recording.channels) channel.resize(length);
}

}  // namespace

Recording Perform(const Score& score) {
    Desk desk(score);
    uint32_t seed = score.seed * 1000;
    for (const Track& track : score.tracks) {
        Random dice(seed++);  // Each track has its own, so that editing one leaves the others as they were.
        desk.Play(track, dice);
    }

    Recording recording = std::move(desk).Finish();
    // Removing drift and wrapping both change the peak, so they precede `Normalise`. A loop is not
    // trimmed, as that would alter its period. For a peak of -6 the trimming threshold is -72 dB,
    // about 0.00025.
    for (Samples& channel : recording.channels) {
        RemoveInaudible(channel);
        if (score.loop) Wrap(channel, SampleCount(*score.loop));
    }
    Normalise(recording, score.peak);
    if (!score.loop) TrimSilence(recording, GainOf(score.peak + kSilenceBelowPeak));
    return recording;
}

}  // namespace cinder::bake

/*
 * Reworks a take's samples in place, one step after another. The figures come from the take's
 * dice, so the order of draws within a step is part of the result. `Filter` and `Tremolo` follow
 * their frequency courses block by block and carry their state from one block to the next; the
 * other steps run straight through the samples.
 */
#include "tools/bake/sound/shapers.h"

namespace cinder::bake {
namespace {

// An S-curve from 0 to 1 that is level at both ends, so ramps begin and end without a corner.
float Smooth(float progress) {
    return progress * progress * (3 - 2 * progress);
}

}  // namespace

void Filter::operator()(Take& take) const {
    const Glide octaves = frequency.Draw(take.dice, take.pitch);
    const float damping = 1 / sharpness.Draw(take.dice);
    // 0 dB gives a lift of 0, which makes the last kind in the mix below pass its input unchanged.
    const float lift = GainOf(gain.Draw(take.dice)) - 1;

    // A state-variable filter gives its band and low outputs at once; every kind is a mix of them and the input.
    struct Mix {
        float input, band, low;
    };
    const Mix mix = kind == Kind::LowPass    ? Mix{0, 0, 1}
                    : kind == Kind::HighPass ? Mix{1, -damping, -1}
                    : kind == Kind::BandPass ? Mix{0, damping, 0}
                                             : Mix{1, damping * lift, 0};
    float bandState = 0, lowState = 0;
    take.ForEachBlock([&](std::span<float> block, float progress, float) {
        // The course is in octaves, hence `exp2`. The tangent makes up for the way the digital
        // filter would otherwise shift its frequency.
        const float warp = std::tan(kTurn / 2 * std::exp2(octaves.At(progress)) / kSampleRate);
        const float scale = 1 / (1 + warp * (warp + damping));
        for (float& sample : block) {
            const float band = scale * (bandState + warp * (sample - lowState));
            const float low = lowState + warp * band;
            bandState = 2 * band - bandState;
            lowState = 2 * low - lowState;
            sample = mix.input * sample + mix.band * band + mix.low * low;
        }
    });
}

void Envelope::operator()(Take& take) const {
    const size_t rise = SampleCount(attack.Draw(take.dice));
    const size_t fall = rise + SampleCount(hold.Draw(take.dice));
    // A rise of 0 skips the loop and its division; a take shorter than the attack ends partway up.
    for (size_t i = 0; i < std::min(rise, take.samples.size()); ++i) {
        take.samples[i] *= Smooth(static_cast<float>(i) / static_cast<float>(rise));
    }
    if (!decay) return;

    const float fade = DecayPerSample(decay->Draw(take.dice));
    float level = 1;
    for (size_t i = fall; i < take.samples.size(); ++i) {
        take.samples[i] *= level;
        // Below a millionth the level drops to 0, so it does not shrink on into tiny numbers that
        // can be slow to compute.
        level = level > 1e-6f ? level * fade : 0;
    }
}

void Level::operator()(Take& take) const {
    std::vector<float> points;
    for (const Amount& factor : factors) points.push_back(factor.Draw(take.dice));
    const Glide glide(std::move(points));
    for (size_t i = 0; i < take.samples.size(); ++i) {
        // Progress passes 1 once the note is let go, and the last factor then holds through the
        // tail.
        take.samples[i] *= glide.At(static_cast<float>(i) / static_cast<float>(std::max<size_t>(take.held, 1)));
    }
}

void Tremolo::operator()(Take& take) const {
    const Glide octaves = rate.Draw(take.dice, take.pitch);
    const float dip = depth.Draw(take.dice);
    // When not random, the targets alternate between 0 and 1, beginning at 0, the undimmed level.
    const auto after = [&](float last) { return random ? take.dice.Value() : 1 - last; };
    float from = after(1), to = after(from), phase = 0;
    take.ForEachBlock([&](std::span<float> block, float progress, float) {
        const float step = 2 * std::exp2(octaves.At(progress)) / kSampleRate;  // Down and up make one cycle.
        for (float& sample : block) {
            sample *= 1 - dip * (from + (to - from) * Smooth(phase));
            phase += step;
            if (phase < 1) continue;
            // One subtraction is enough: a `Frequency` stops at 21600 Hz, so a step is at most
            // 0.9.
            phase -= 1;
            from = to;
            to = after(from);
        }
    });
}

void Drive::operator()(Take& take) const {
    const float push = GainOf(gain.Draw(take.dice));
    // However great the push, the result stays within -1 to 1.
    for (float& sample : take.samples) sample = std::tanh(push * sample);
}

void Echo::operator()(Take& take) const {
    constexpr float kClarity = 0.3f;  // Each repeat loses what lies above about 2.7 kHz.
    const size_t distance = std::max<size_t>(SampleCount(delay.Draw(take.dice)), 1);
    const float share = feedback.Draw(take.dice);
    float repeat = 0;
    // Must run forwards, as it reads samples that already hold echoes: a share of 0.5 gives
    // repeats of 0.5, 0.25 and 0.125, before the dulling. Repeats past the end of the take are cut
    // off.
    for (size_t i = distance; i < take.samples.size(); ++i) {
        repeat += kClarity * (take.samples[i - distance] - repeat);
        take.samples[i] += share * repeat;
    }
}

}  // namespace cinder::bake

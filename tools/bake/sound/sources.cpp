/*
 * Adds waves, noise, ticks, resonances and plucked strings to the samples of a take. Each step
 * first draws its chance values from the take's dice, then runs through the samples and adds to
 * what earlier steps left there. Pitches are drawn as octaves and turned into hertz with exp2;
 * those that may sweep are worked out again for each block, while phases and filter states carry
 * on across blocks. The order of the draws shapes the result: swapping two gives each a different
 * random number.
 */
#include "tools/bake/sound/sources.h"

#include <complex>
#include <numeric>

#include "base/math.h"

namespace cinder::bake {
namespace {

/// Rounds off a jump at phase 0, which would otherwise alias.
float StepCorrection(float phase, float step) {
    // `step` is the phase covered by one sample, so only the samples next to the jump change. The
    // correction is -1 just after it and nears 1 just before it, which brings both sides of the
    // saw to 0. A step of 0 skips both branches and so never divides.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float WaveAt(Oscillator::Wave wave, float phase, float step) {
    const auto saw = [step](float at) { return 2 * at - 1 - StepCorrection(at, step); };
    switch (wave) {
        case Oscillator::Wave::Sine: return std::sin(kTurn * phase);
        case Oscillator::Wave::Triangle: return 1 - 4 * std::abs((phase < 0.75f ? phase : phase - 1) - 0.25f);
        case Oscillator::Wave::Saw: return saw(phase);
        // A saw minus itself half a period on gives -1 in the first half and 1 in the second: at
        // phase 0.25 that is -0.5 - 0.5. Both jumps get their correction from the saws.
        case Oscillator::Wave::Square: return saw(phase) - saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f);
    }
    return 0;
}

/// One direction in which a string swings: a delay line closed by a low-pass and an all-pass for the fine tuning.
class StringLoop {
public:
    StringLoop(float hertz, float decay, float brightness) {
        const float angle = kTurn * hertz / kSampleRate;
        // A high string passes its filter more often each second, so it gets a gentler one.
        _damping = std::lerp(0.62f, 0.2f, brightness) / std::max(1.0f, std::sqrt(hertz / 160));
        const auto response = (1 - _damping) / (1.0f - _damping * std::polar(1.0f, -angle));
        // Each trip round the loop loses its share of the 60 dB: at 100 Hz and 2 seconds, 200
        // trips lose 0.3 dB each. Dividing by the response makes up for what the low-pass takes
        // from the fundamental. The cap keeps the gain below 1, so the loop cannot grow, though a
        // very long decay then ends sooner.
        _feedback = std::min(GainOf(-60 / (decay * hertz)) / std::abs(response), 0.9995f);

        // The low-pass lags, so its argument is negative and shortens the line. The all-pass
        // supplies the part that whole samples cannot: a delay of 100.2 gives 99 samples and a
        // fraction of 1.2.
        const float delay = kSampleRate / hertz + std::arg(response) / angle;
        _line.resize(static_cast<size_t>(std::max(delay - 0.5f, 1.0f)));
        const float fraction = std::max(delay - static_cast<float>(_line.size()), 0.1f);
        _tuning = (1 - fraction) / (1 + fraction);
    }

    float Next(float push) {
        _smoothed += (1 - _damping) * (_line[_place] - _smoothed);
        const float tuned = _tuning * _smoothed + _carried;
        _carried = _smoothed - _tuning * tuned;
        const float sample = _line[_place] = push + _feedback * tuned;
        if (++_place == _line.size()) _place = 0;
        return sample;
    }

private:
    Samples _line;
    size_t _place = 0;
    float _damping, _feedback, _tuning;
    float _smoothed = 0, _carried = 0;
};

/// The first period of a plucked string's pull on the bridge: a pulse as wide as the finger is far from the bridge.
Samples PluckPulse(float hertz, float brightness, Random& dice) {
    constexpr float kFingerNoise = 0.35f;
    const auto period = static_cast<size_t>(kSampleRate / hertz);
    const float width = dice.Range(0.14f, 0.22f) * static_cast<float>(period);
    Samples pulse(period);
    for (size_t i = 0; i < period; ++i)
        pulse[i] = (static_cast<float>(i) < width ? 1 : 0) + kFingerNoise * dice.Range(-1.0f, 1.0f);
    const float mean = std::reduce(pulse.begin(), pulse.end()) / static_cast<float>(period);
    // A constant offset would pass the low-pass undiminished and linger in the loop.
    for (float& sample : pulse) sample -= mean;

    const float softness = std::exp(-kTurn * 700 * std::exp2(3.2f * brightness) / kSampleRate);
    // The added zeros give the smoothing room to die away. They come after the mean is removed, so
    // that they stay at zero.
    pulse.resize(period + SampleCount(0.005));
    for (int pass = 0; pass < 2; ++pass) {
        float smoothed = 0;
        for (float& sample : pulse) sample = smoothed = std::lerp(sample, smoothed, softness);
    }
    return pulse;
}

}  // namespace

void Oscillator::operator()(Take& take) const {
    const Glide octaves = frequency.Draw(take.dice, take.pitch);
    // Voices out of step add up in power, not amplitude, so four of them play at half level each.
    const float level = GainOf(gain.Draw(take.dice)) / std::sqrt(static_cast<float>(voices));
    const float spread = detune.Draw(take.dice);
    const float depth = vibrato.Draw(take.dice);
    const float vibratoRate = rate.Draw(take.dice);

    for (int voice = 0; voice < voices; ++voice) {
        // Three voices sit near -1, 0 and 1, each shifted by up to 0.2. A lone voice stays in the
        // middle, starts at phase 0 and avoids the division by voices - 1.
        const bool alone = voices == 1;
        // Evenly spaced voices would beat in step, like a tremolo.
        const float place =
            alone ? 0
                  : (2 * static_cast<float>(voice) + take.dice.Range(-0.4f, 0.4f)) / static_cast<float>(voices - 1) - 1;
        const float vibratoPhase = alone ? 0 : take.dice.Range(0.0f, kTurn);
        float phase = alone ? 0 : take.dice.Value();
        take.ForEachBlock([&](std::span<float> block, float progress, float seconds) {
            const float cents = spread * place + depth * std::sin(kTurn * vibratoRate * seconds + vibratoPhase);
            // At most half a turn per sample: this keeps the two ranges in StepCorrection apart
            // and lets a single subtraction wrap the phase.
            const float step = std::min(std::exp2(octaves.At(progress)) * RatioOfCents(cents) / kSampleRate, 0.5f);
            for (float& sample : block) {
                sample += level * WaveAt(wave, phase, step);
                phase += step;
                if (phase >= 1) phase -= 1;
            }
        });
    }
}

void Noise::operator()(Take& take) const {
    // Leaky sums of white noise: three staggered ones fall by 3 dB an octave, a single one by 6. Each colour is
    // scaled to about the power of the white.
    const float level = GainOf(gain.Draw(take.dice));
    float slow = 0, middle = 0, fast = 0;
    for (float& sample : take.samples) {
        const float white = take.dice.Range(-1.0f, 1.0f);
        // The three sums react over roughly 385, 28 and 2.4 samples, so each takes over where the
        // slower one falls off.
        slow += 0.0026f * (40 * white - slow);
        middle += 0.036f * (8 * white - middle);
        fast += 0.42f * (2.5f * white - fast);
        switch (colour) {
            case Colour::White: sample += level * white; break;
            case Colour::Pink: sample += level * 0.33f * (slow + middle + fast + 0.18f * white); break;
            case Colour::Brown: sample += level * 0.69f * slow; break;
        }
    }
}

void Crackle::operator()(Take& take) const {
    const Glide octaves = rate.Draw(take.dice, take.pitch);
    const float level = GainOf(gain.Draw(take.dice));
    const float fade = DecayPerSample(0.004f);
    float tick = 0;
    take.ForEachBlock([&](std::span<float> block, float progress, float) {
        const float chance = std::exp2(octaves.At(progress)) / kSampleRate;
        for (float& sample : block) {
            // Cubing makes faint ticks common: sizes run from 0.054 to 2, and half of them are
            // below 0.55. A new tick replaces the one still fading.
            if (take.dice.Value() < chance) tick = 2 * std::pow(take.dice.Range(0.3f, 1.0f), 3.0f);
            sample += level * tick * take.dice.Range(-1.0f, 1.0f);
            tick = tick > 1e-6f ? tick * fade : 0;
        }
    });
}

void Ring::operator()(Take& take) const {
    const Glide octaves = frequency.Draw(take.dice, take.pitch);
    const float fade = DecayPerSample(decay.Draw(take.dice));
    // Starts on the real axis, so the first sample is 0 and the ring begins without a click. Each
    // multiplication then turns and shrinks it by one sample's worth.
    std::complex<float> swing = GainOf(gain.Draw(take.dice));
    take.ForEachBlock([&](std::span<float> block, float progress, float) {
        // The norm is the squared size, so this stops at an amplitude of one millionth.
        if (std::norm(swing) < 1e-12f) return;
        const auto turn = std::polar(fade, kTurn * std::exp2(octaves.At(progress)) / kSampleRate);
        for (float& sample : block) {
            sample += swing.imag();
            swing *= turn;
        }
    });
}

void Pluck::operator()(Take& take) const {
    // Only the start of a glide counts, as the loops are built for one fixed pitch.
    const float hertz = std::clamp(std::exp2(frequency.Draw(take.dice, take.pitch).At(0)), 20.0f, 5000.0f);
    const float seconds = decay.Draw(take.dice);
    const float bright = Clamp01(brightness.Draw(take.dice) + 0.3f * (take.strength - 1));
    const float level = GainOf(gain.Draw(take.dice));
    const Samples pulse = PluckPulse(hertz, bright, take.dice);

    // A string swings towards the body, which drains it quickly, and along it, which lingers a shade out of tune.
    StringLoop prompt(hertz, 0.35f * seconds, bright);
    StringLoop lingering(hertz * RatioOfCents(1.5f), seconds, bright);
    for (size_t i = 0; i < take.samples.size(); ++i) {
        // After the pulse the loops get no more input and ring on from what they hold.
        const float push = i < pulse.size() ? pulse[i] : 0;
        take.samples[i] += level * (0.55f * prompt.Next(push) + 0.45f * lingering.Next(push));
    }
}

}  // namespace cinder::bake

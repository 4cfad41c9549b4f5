#include "tools/bake/sound/reverb.h"

#include <algorithm>
#include <array>

namespace cinder::bake {
namespace {

constexpr size_t kPaths = 8;
// Seconds at size 1. No length is a multiple of another, or their echoes would pile up and ring.
constexpr std::array<float, kPaths> kPathLengths{0.0431f, 0.0509f, 0.0593f, 0.0677f,
                                                 0.0797f, 0.0911f, 0.1031f, 0.1187f};
constexpr std::array kDiffuserLengths{0.0047f, 0.0083f, 0.0131f, 0.0197f};
constexpr float kDiffusion = 0.62f;
constexpr float kRumbleCutoff = 140;

class Delay {
public:
    explicit Delay(float seconds) : _line(std::max<size_t>(SampleCount(seconds), 1)) {}

    float Oldest() const { return _line[_place]; }
    void Push(float sample) {
        _line[_place] = sample;
        if (++_place == _line.size()) _place = 0;
    }

    /// Smears a sample over time without colouring it.
    float Diffuse(float sample) {
        const float fed = sample + kDiffusion * Oldest();
        const float result = Oldest() - kDiffusion * fed;
        Push(fed);
        return result;
    }

private:
    Samples _line;
    size_t _place = 0;
};

/// Feeds every path into every other and keeps the energy (a Hadamard matrix).
void Scatter(std::array<float, kPaths>& paths) {
    for (size_t span = 1; span < kPaths; span *= 2) {
        for (size_t i = 0; i < kPaths; ++i) {
            if (i & span) continue;
            const float first = paths[i], second = paths[i + span];
            paths[i] = first + second;
            paths[i + span] = first - second;
        }
    }
    for (float& path : paths) path *= std::numbers::sqrt2_v<float> / 4;
}

float Openness(float cutoff) {
    return 1 - std::exp(-kTurn * cutoff / kSampleRate);
}

}  // namespace

void Reverb::AddTo(Recording& recording, const Samples& sent) const {
    std::vector<Delay> diffusers, paths;
    std::array<float, kPaths> losses{}, dulled{};
    for (const float length : kDiffuserLengths) diffusers.emplace_back(length * size);
    for (size_t path = 0; path < kPaths; ++path) {
        paths.emplace_back(kPathLengths[path] * size);
        losses[path] = GainOf(-60 * kPathLengths[path] * size / decay);
    }

    const float openness = Openness(cutoff);
    const float rumbleOpenness = Openness(kRumbleCutoff);
    // A long tail gathers more energy; this keeps a send of 1 about as loud as the dry sound.
    const float level = std::sqrt(1 - losses[kPaths / 2] * losses[kPaths / 2]);
    float rumble = 0;
    for (size_t i = 0; i < sent.size(); ++i) {
        rumble += rumbleOpenness * (sent[i] - rumble);
        float input = sent[i] - rumble;
        for (Delay& diffuser : diffusers) input = diffuser.Diffuse(input);

        std::array<float, kPaths> returned;
        for (size_t path = 0; path < kPaths; ++path) {
            dulled[path] += openness * (paths[path].Oldest() - dulled[path]);
            returned[path] = dulled[path] * losses[path];
        }
        Scatter(returned);
        for (size_t path = 0; path < kPaths; ++path) paths[path].Push(returned[path] + input);
        for (size_t channel = 0; channel < recording.channels.size(); ++channel) {
            recording.channels[channel][i] += level * returned[channel + 1];
        }
    }
}

}  // namespace cinder::bake

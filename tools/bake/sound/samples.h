#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace cinder::bake {

/// Everything is synthesised at the rate that the codec stores.
inline constexpr int kSampleRate = 48000;
inline constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// One channel of sound; full scale is -1 to 1.
using Samples = std::vector<float>;

/// A finished sound: one channel, or left and right of equal length.
struct Recording {
    std::vector<Samples> channels;
    int sampleRate = kSampleRate;

    float Loudest() const {
        float loudest = 0;
        for (const Samples& channel : channels) {
            for (const float sample : channel) loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    }
};

inline size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

inline float GainOf(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

/// The factor per sample that lets a level fall by 60 dB in the given time.
inline float DecayPerSample(float seconds) {
    return GainOf(-60 / (seconds * kSampleRate));
}

/// The ratio of two frequencies that lie so many hundredths of a semitone apart.
inline float RatioOfCents(float cents) {
    return std::exp2(cents / 1200);
}

}  // namespace cinder::bake

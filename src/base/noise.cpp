#include "base/noise.h"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#include "base/math.h"

namespace cinder {
namespace {

/// The noise repeats after this many units; folding a coordinate first keeps any value safe to turn into a cell.
constexpr float kPeriod = 256;

float Fold(float coordinate) {
    return std::isfinite(coordinate) ? std::fmod(coordinate, kPeriod) : 0;
}

}  // namespace

float PerlinNoise(float x, float y) {
    constexpr float kGain = 0.65f;  // Values beyond 0.77 either way are too rare to leave room for.
    return Clamp01(0.5f + kGain * stb_perlin_noise3(Fold(x), Fold(y), 0, 0, 0, 0));
}

}  // namespace cinder

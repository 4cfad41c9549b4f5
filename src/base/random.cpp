#include "base/random.h"

#include <limits>
#include <random>

namespace cinder {

Random::Random() : Random(std::random_device{}()) {}

Random::Random(int64_t seed) : _state(static_cast<uint64_t>(seed)) {}

// SplitMix64: a counter scrambled well enough that neighbouring seeds give unrelated sequences.
uint32_t Random::NextBits() {
    _state += 0x9E3779B97F4A7C15;
    uint64_t bits = _state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((bits ^ (bits >> 31)) >> 32);
}

int Random::Next() {
    return Next(std::numeric_limits<int>::max());
}

double Random::NextDouble() {
    return NextBits() * 0x1p-32;
}

float Random::Value() {
    return static_cast<float>(NextBits() >> 8) * 0x1p-24f;  // More bits than a float holds could round up to 1.
}

int Random::Range(int begin, int end) {
    const uint64_t count = end > begin ? static_cast<uint64_t>(int64_t{end} - begin) : 0;
    return static_cast<int>(begin + static_cast<int64_t>((NextBits() * count) >> 32));
}

float Random::Range(float from, float to) {
    return from + (to - from) * Value();
}

// By rejection, because sines and cosines differ in their last digits between devices.
Vec2 Random::InsideUnitCircle() {
    while (true) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        if (const float squared = x * x + y * y; squared > 0 && squared <= 1) {
            return {x, y};
        }
    }
}

Vec2 Random::OnUnitCircle() {
    return glm::normalize(InsideUnitCircle());
}

}  // namespace cinder

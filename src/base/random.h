#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "base/math.h"

namespace cinder {

/// Pseudo-random numbers for play, not for secrets. A seed gives the same sequence on every device and in every
/// version: shared firework shows and generated maps depend on that.
class Random {
public:
    /// Seeded differently each time.
    Random();
    explicit Random(int64_t seed);

    uint32_t NextBits();

    /// From 0 up to, but not including, the largest `int`.
    int Next();
    /// From 0 up to, but not including, `end`; 0 when there is no such number.
    int Next(int end) { return Range(0, end); }
    /// From 0 up to, but not including, 1.
    double NextDouble();
    float Value();

    /// From `begin` up to, but not including, `end`; `begin` when there is no such number.
    int Range(int begin, int end);
    /// Anywhere between the two, which may come in either order.
    float Range(float from, float to);

    bool Chance(double probability) { return NextDouble() < probability; }
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) Pick(List& list) {
        return list[static_cast<size_t>(Next(static_cast<int>(std::size(list))))];
    }

    template <class List>
    void Shuffle(List& list) {
        using std::swap;
        for (size_t count = std::size(list); count > 1; --count) {
            swap(list[count - 1], list[static_cast<size_t>(Next(static_cast<int>(count)))]);
        }
    }

private:
    uint64_t _state;
};

}  // namespace cinder

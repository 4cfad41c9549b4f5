#pragma once

#include <cstdint>

#include "base/math.h"

namespace cinder::bake {

/// A steady random value from 0 to 1 for each cell of a lattice.
inline float CellNoise(int x, int y, int seed = 0) {
    uint32_t hash = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                    static_cast<uint32_t>(seed) * 1442695041u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return static_cast<float>((hash ^ (hash >> 16)) & 0xFFFF) / 0xFFFF;
}

/// Blends smoothly between the values `corner(x, y)` of a lattice.
float Interpolate(Vec2 point, auto&& corner) {
    const int x = FloorToInt(point.x);
    const int y = FloorToInt(point.y);
    const Vec2 within = point - Vec2(x, y);
    return SmoothStep(SmoothStep(corner(x, y), corner(x + 1, y), within.x),
                      SmoothStep(corner(x, y + 1), corner(x + 1, y + 1), within.x), within.y);
}

/// From 0 to 1, with features one unit wide.
inline float SmoothNoise(Vec2 point, int seed = 0) {
    return Interpolate(point, [seed](int x, int y) { return CellNoise(x, y, seed); });
}

/// `SmoothNoise` with two finer layers on top.
inline float LayeredNoise(Vec2 point, int seed = 0) {
    return SmoothNoise(point, seed) * 0.57f + SmoothNoise(point * 2.1f, seed + 1) * 0.28f +
           SmoothNoise(point * 4.3f, seed + 2) * 0.15f;
}

}  // namespace cinder::bake

/*
 * Draws the water and sand textures pixel by pixel from fixed seeds, and builds the mesh of a
 * stone band along a shore. `AppendStoneEdge` measures an edge in repeats of the band's texture
 * and hands one or two pieces to `ShoreQuad`, which appends to the caller's vertices and indices,
 * so that many edges can share one mesh.
 */
#include "client/world/ground/ground_patterns.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"

namespace cinder::GroundPatterns {
namespace {

constexpr Color32 kWaterHighlight{125, 195, 235, 255};
constexpr Color32 kWaterShadow{28, 86, 140, 255};
constexpr Color32 kWaterBase{38, 110, 170, 255};
constexpr Color32 kSandLight{232, 214, 168, 255};
constexpr Color32 kSandMid{220, 198, 148, 255};
constexpr Color32 kSandDark{204, 180, 130, 255};

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

void ShoreQuad(const ShoreBand& band, Vec2 p0, Vec2 p1, Vec2 n, float t0, float t1, std::vector<Vertex>& vertices,
               std::vector<uint32_t>& triangles) {
    // The clamp keeps rounding from reaching past the band's part of the texture.
    const auto u = [&](float t) { return band.uv.x + band.uv.width * Clamp01(t); };
    const auto first = static_cast<uint32_t>(vertices.size());
    const auto add = [&](Vec2 at, Vec2 uv) {
        Vertex vertex;
        vertex.position = Vec3(at, 0);
        vertex.uv = uv;
        vertices.push_back(vertex);
    };
    add(p0 - n, {u(t0), band.uv.y});
    add(p1 - n, {u(t1), band.uv.y});
    add(p1 + n, {u(t1), band.uv.Top()});
    add(p0 + n, {u(t0), band.uv.Top()});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

std::vector<Color32> WaterPixels() {
    Random random(7);
    std::vector<Color32> pixels(static_cast<size_t>(kSide * kSide));
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // Drawn for every pixel, before its colour is chosen, so that the pattern does not depend on the waves.
            const int drawn = random.Range(0, 6);
            // Crests come every 16 columns and shift by 5 with each 8 rows: in row 8 they cover
            // columns 11 to 15 and 27 to 31, and row 9 has shadow at 12 to 14 and 28 to 30.
            const int m = (column + 5 * (row / 8)) % 16;
            Color32 colour = drawn == 0 ? kWaterShadow : kWaterBase;
            if (row % 8 == 0 && m <= 4)
                colour = kWaterHighlight;
            else if (row % 8 == 1 && m >= 1 && m <= 3)
                colour = kWaterShadow;
            pixels[static_cast<size_t>(row * kSide + column)] = colour;
        }
    }
    return pixels;
}

std::vector<Color32> SandPixels() {
    Random random(11);
    std::vector<Color32> pixels(static_cast<size_t>(kSide * kSide));
    for (Color32& pixel : pixels) {
        const int drawn = random.Range(0, 10);
        pixel = drawn <= 1 ? kSandLight : drawn <= 7 ? kSandMid : kSandDark;
    }
    return pixels;
}

void AppendStoneEdge(const ShoreBand& band, Vec2 p0, Vec2 p1, int along, std::vector<Vertex>& vertices,
                     std::vector<uint32_t>& triangles) {
    const float length = glm::length(p1 - p0);
    // Both values are divisors below; an edge or repeat this short adds nothing.
    if (length < 0.0001f || band.repeat < 0.0001f) return;
    // The band overhangs both ends, so that the corners of a shore overlap.
    const float overhang = 0.6f * band.half;
    // Counted in repeats from the start of the row, taking its edges as equally long, so that the
    // stones run on from one edge to the next.
    const float t0 = (length * static_cast<float>(along) - overhang) / band.repeat;
    const float t1 = (length * static_cast<float>(along + 1) + overhang) / band.repeat;
    const Vec2 dir = (p1 - p0) / length;
    const Vec2 a = p0 - dir * overhang;
    const Vec2 b = p1 + dir * overhang;
    const Vec2 n = Vec2(-dir.y, dir.x) * band.half;
    // With length 1, `along` 0, half 0.5 and repeat 2, the overhang is 0.3 and the span runs from
    // -0.15 to 0.65. `k` is -1, so the edge is split at 0: one quad shows 0.85 to 1 of the
    // texture, the other 0 to 0.65.
    const float k = std::floor(t0);
    if (k + 1 < t1) {
        // The edge crosses a repeat of the texture: a quad on each side of it.
        const float f = Clamp01((k + 1 - t0) / (t1 - t0));
        const Vec2 m = a + (b - a) * f;
        ShoreQuad(band, a, m, n, t0 - k, 1, vertices, triangles);
        ShoreQuad(band, m, b, n, 0, t1 - k - 1, vertices, triangles);
    } else {
        ShoreQuad(band, a, b, n, t0 - k, t1 - k, vertices, triangles);
    }
}

}  // namespace cinder::GroundPatterns

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/rect.h"
#include "engine/render/vertex.h"

namespace cinder::GroundPatterns {

/// Pixels a side of the generated water and sand, drawn at as many pixels a unit.
inline constexpr int kSide = 32;

/// Water with wave crests, drawn row by row from the bottom by the generator seeded 7.
std::vector<Color32> WaterPixels();
/// Sand in three tones, drawn by the generator seeded 11.
std::vector<Color32> SandPixels();

/// A band of stones along water, cut from a sprite: its part of the texture, half its width and the length of one
/// repeat along an edge, in world units.
struct ShoreBand {
    Rect uv;
    float half = 0;
    float repeat = 0;
};

/// The band along the edge from `p0` to `p1` (world points), the `along`-th edge of its row, lengthened at both ends so
/// that neighbouring edges meet at corners; split where it crosses the end of a repeat of the texture.
void AppendStoneEdge(const ShoreBand& band, Vec2 p0, Vec2 p1, int along, std::vector<Vertex>& vertices,
                     std::vector<uint32_t>& triangles);

}  // namespace cinder::GroundPatterns

#pragma once

#include <cstdint>
#include <span>

#include "base/color.h"
#include "base/math.h"

namespace cinder {

class Mesh;

enum class LineTextureMode : uint8_t {
    /// Once over the whole line.
    Stretch,
    /// Once for every unit of length.
    Tile,
};

/// How a line looks. Width and colour run evenly from its start to its end.
struct LineStyle {
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = colors::kWhite;
    Color endColor = colors::kWhite;
    /// Joins the last point to the first.
    bool loop = false;
    /// Rounds each end with this many extra vertices.
    int capVertices = 0;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    static void Fields(auto& field, auto& self) {
        field("startWidth", self.startWidth);
        field("endWidth", self.endWidth);
        field("widthMultiplier", self.widthMultiplier);
        field("startColor", self.startColor);
        field("endColor", self.endColor);
        field("loop", self.loop);
        field("capVertices", self.capVertices);
        field("textureMode", self.textureMode);
    }
};

/// Replaces `mesh` with a ribbon through `points` that lies flat on the screen.
/// Neighbouring points, and those that close a loop, must differ in x or y.
void BuildLineMesh(Mesh& mesh, std::span<const Vec3> points, const LineStyle& style);

}  // namespace cinder

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/render/vertex.h"

namespace cinder {

/// Flat coloured quads and lines in the world, gathered for one mesh that is drawn over the map: the editor's grid
/// and marks, and the comparison's outlines and crosses.
class OverlayQuads {
public:
    /// A quad of the four corners in turn, at the mesh's own depth.
    void AddQuad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color);
    /// A line from `a` to `b`, `width` wide in the world; nothing when the two meet.
    void AddSegment(Vec2 a, Vec2 b, float width, Color color);
    /// Forgets the quads and keeps the room for the next ones.
    void Clear();

    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const uint32_t> Triangles() const { return _triangles; }
    size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _triangles;
};

}  // namespace cinder

#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/rect.h"
#include "engine/assets/asset.h"
#include "engine/render/vertex.h"

namespace cinder {

class Texture;

/// The triangles of one graphic, in the local space of its rectangle.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Asset<Texture> texture;  ///< None is plain white.

    /// Keeps the memory.
    void Clear();
    /// Returns the new vertex's index.
    uint32_t AddVertex(Vec2 position, Color32 color, Vec2 uv = {0, 0});
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Four vertices: bottom left, top left, top right, bottom right.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv = {0, 0, 1, 1});
    /// A straight stroke with square ends.
    void AddLine(Vec2 from, Vec2 to, float width, Color32 color);
    /// Makes two triangles of the four vertices from `first`, which go round a quad.
    void JoinQuad(uint32_t first);
};

}  // namespace cinder

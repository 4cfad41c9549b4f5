/*
 * Gathers coloured quads, and lines turned into quads, as vertices and triangle indices that grow
 * and are cleared together.
 */
#include "editor/core/workspace/overlay_quads.h"

namespace cinder {

void OverlayQuads::AddQuad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Color color) {
    const Color32 bytes = color.ToBytes();
    const auto first = static_cast<uint32_t>(_vertices.size());
    for (const Vec2& point : {p0, p1, p2, p3}) {
        Vertex vertex;
        vertex.position = Vec3(point, 0);
        vertex.color = bytes;
        _vertices.push_back(vertex);
    }
    // Two triangles share the p0 to p2 diagonal: the second quad starts at vertex 4 and adds 4, 5,
    // 6 and 4, 6, 7.
    _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void OverlayQuads::AddSegment(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 along = b - a;
    // Lines shorter than 0.0001 are dropped, as a zero vector cannot be normalized.
    if (glm::dot(along, along) < 1e-8f) return;
    // Widths are the world's, so lines of both directions look equally wide.
    const Vec2 n = glm::normalize(Vec2(-along.y, along.x)) * (width / 2);
    AddQuad(a - n, b - n, b + n, a + n, color);
}

void OverlayQuads::Clear() {
    _vertices.clear();
    _triangles.clear();
}

}  // namespace cinder

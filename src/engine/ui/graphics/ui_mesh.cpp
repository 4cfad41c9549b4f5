/*
 * Appends vertices and index triples to a mesh. Quads and strokes both add four vertices in order
 * round the outline and leave the two triangles to `JoinQuad`.
 */
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture.reset();
}

uint32_t UiMesh::AddVertex(Vec2 position, Color32 color, Vec2 uv) {
    vertices.push_back({Vec3(position, 0), color, uv});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void UiMesh::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
    const uint32_t first = AddVertex(area.Min(), color, uv.Min());
    AddVertex({area.x, area.Top()}, color, {uv.x, uv.Top()});
    AddVertex(area.Max(), color, uv.Max());
    AddVertex({area.Right(), area.y}, color, {uv.Right(), uv.y});
    JoinQuad(first);
}

void UiMesh::AddLine(Vec2 from, Vec2 to, float width, Color32 color) {
    const Vec2 along = Normalized(to - from);
    // The direction turned a quarter to the left, half the width long. A line from (0, 0) to (10,
    // 0) of width 4 gives (0, 2), so its corners lie at y -2 and 2.
    const Vec2 side = Vec2(-along.y, along.x) * (width / 2);
    const uint32_t first = AddVertex(from - side, color);
    AddVertex(from + side, color);
    AddVertex(to + side, color);
    AddVertex(to - side, color);
    JoinQuad(first);
}

void UiMesh::JoinQuad(uint32_t first) {
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace cinder

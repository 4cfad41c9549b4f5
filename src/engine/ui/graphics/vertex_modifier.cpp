/*
 * Links a mesh modifier to the graphic on its own object and holds two steps for fitting a mesh to
 * the screen. `UprightScreenArea` finds where the rectangle lies, and `SpreadOverScreen` stretches
 * the mesh over a given screen area, working in local space.
 */
#include "engine/ui/graphics/vertex_modifier.h"

#include <cmath>

#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {
namespace {

/// Beyond this a rectangle counts as turned or skewed.
constexpr float kSkewTolerance = 0.01f;

}  // namespace

Graphic* VertexModifier::GetGraphic() const {
    return Owner().Get<Graphic>();
}

void VertexModifier::InvalidateMesh() {
    if (Graphic* graphic = GetGraphic()) graphic->InvalidateMesh();
}

std::optional<Rect> VertexModifier::UprightScreenArea() const {
    const UiRect& rect = GetRect();
    const Rect& area = rect.Area();
    const Vec2 bottomLeft = rect.LocalToScreen(area.Min());
    const Vec2 topRight = rect.LocalToScreen(area.Max());
    const Vec2 topLeft = rect.LocalToScreen({area.x, area.Top()});
    // The top left corner must share its x with the bottom left and its y with the top right. A
    // quarter turn fails this too.
    if (std::abs(topLeft.x - bottomLeft.x) > kSkewTolerance || std::abs(topLeft.y - topRight.y) > kSkewTolerance)
        return std::nullopt;
    return Rect::FromMinMax(bottomLeft, topRight);
}

void VertexModifier::SpreadOverScreen(UiMesh& mesh, const Rect& screen) const {
    if (mesh.vertices.empty()) return;
    const UiRect& rect = GetRect();
    const Vec2 localMin = rect.ScreenToLocal(screen.Min());
    const Vec2 localMax = rect.ScreenToLocal(screen.Max());
    Vec2 low = mesh.vertices.front().position;
    Vec2 high = low;
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, Vec2(vertex.position));
        high = glm::max(high, Vec2(vertex.position));
    }
    const Vec2 extent = high - low;
    // A mesh without width or height would be divided by zero below.
    if (extent.x <= 0 || extent.y <= 0) return;
    for (Vertex& vertex : mesh.vertices) {
        // In a mesh from x 10 to 50, a vertex at 30 has the fraction 0.5 and lands midway between
        // `localMin` and `localMax`. Its z stays as it was.
        const Vec2 relative = glm::clamp((Vec2(vertex.position) - low) / extent, Vec2(0), Vec2(1));
        const Vec2 moved = localMin + relative * (localMax - localMin);
        vertex.position.x = moved.x;
        vertex.position.y = moved.y;
    }
}

}  // namespace cinder

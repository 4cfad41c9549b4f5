#include "engine/ui/graphics/whole_pixel_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/resources/sprite.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// Beyond this a rectangle counts as turned or skewed, and keeps its mesh.
constexpr float kSkewTolerance = 0.01f;

}  // namespace

int WholePixelFit::Scale(Vec2 sprite, Vec2 room) {
    if (sprite.x <= 0 || sprite.y <= 0) return 1;
    const float fits = std::min(room.x / sprite.x, room.y / sprite.y);
    // A hair below a whole number is that number, lest a rounding of the layout lose a whole step.
    return std::max(1, static_cast<int>(std::floor(fits + 1e-3f)));
}

void WholePixelFit::ModifyMesh(UiMesh& mesh) {
    auto* image = dynamic_cast<Image*>(GetGraphic());
    if (!IsActiveAndEnabled() || !image || image->GetImageType() != ImageType::Simple || mesh.vertices.empty()) return;
    const Sprite* sprite = image->GetSprite().get();
    const Canvas* canvas = image->GetCanvas();
    if (!sprite || !canvas || canvas->Root().Mode() == CanvasMode::World) return;

    const UiRect& rect = GetRect();
    const Rect& area = rect.Area();
    const Vec2 bottomLeft = rect.LocalToScreen(area.Min());
    const Vec2 topRight = rect.LocalToScreen(area.Max());
    const Vec2 topLeft = rect.LocalToScreen({area.x, area.Top()});
    if (std::abs(topLeft.x - bottomLeft.x) > kSkewTolerance || std::abs(topLeft.y - topRight.y) > kSkewTolerance)
        return;
    const Vec2 room = topRight - bottomLeft;
    if (room.x <= 0 || room.y <= 0) return;

    const Vec2 pixels = sprite->Area().Size();
    const Vec2 drawn = pixels * static_cast<float>(Scale(pixels, room));
    const Vec2 corner = glm::round(bottomLeft + (room - drawn) / 2.0f);
    const Vec2 localMin = rect.ScreenToLocal(corner);
    const Vec2 localMax = rect.ScreenToLocal(corner + drawn);

    Vec2 low = mesh.vertices.front().position;
    Vec2 high = low;
    for (const Vertex& vertex : mesh.vertices) {
        low = glm::min(low, Vec2(vertex.position));
        high = glm::max(high, Vec2(vertex.position));
    }
    const Vec2 extent = high - low;
    if (extent.x <= 0 || extent.y <= 0) return;
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 relative = glm::clamp((Vec2(vertex.position) - low) / extent, Vec2(0), Vec2(1));
        const Vec2 moved = localMin + relative * (localMax - localMin);
        vertex.position.x = moved.x;
        vertex.position.y = moved.y;
    }
}

}  // namespace cinder

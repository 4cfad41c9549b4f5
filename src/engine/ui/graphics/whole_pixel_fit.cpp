#include "engine/ui/graphics/whole_pixel_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/resources/sprite.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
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

    const std::optional<Rect> screen = UprightScreenArea();
    if (!screen || screen->width <= 0 || screen->height <= 0) return;

    const Vec2 room = screen->Size();
    const Vec2 drawn = sprite->Area().Size() * static_cast<float>(Scale(sprite->Area().Size(), room));
    const Vec2 corner = glm::round(screen->Min() + (room - drawn) / 2.0f);
    SpreadOverScreen(mesh, Rect::FromMinMax(corner, corner + drawn));
}

}  // namespace cinder

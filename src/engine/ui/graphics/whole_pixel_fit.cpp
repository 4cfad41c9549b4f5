/*
 * Resizes the mesh of a simple image so that each sprite pixel takes a whole number of screen
 * pixels. `ModifyMesh` finds the rectangle on screen, has `Scale` choose the multiple, and centres
 * the result there. If a condition fails on the way, the mesh stays as the image built it.
 */
#include "engine/ui/graphics/whole_pixel_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/render/resources/sprite.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// Narrows the texture coordinates of a mesh that shows all of `sprite` to its drawn area.
void ShowOnlyDrawnArea(UiMesh& mesh, const Sprite& sprite) {
    const Rect& uv = sprite.Uv();
    const Vec2 size = sprite.Area().Size();
    const Rect& drawn = sprite.DrawnArea();
    if (uv.width <= 0 || uv.height <= 0 || drawn.Size() == size) return;
    // The drawn area is turned into fractions of the sprite and carried into its uv. A sprite 32
    // wide, drawn from 8 for 16, with a uv from 0.5 that is 0.25 wide, gets a low of 0.5625 and an
    // extent of 0.125.
    const Vec2 low = uv.Min() + drawn.Min() / size * uv.Size();
    const Vec2 extent = drawn.Size() / size * uv.Size();
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 fraction = glm::clamp((vertex.uv - uv.Min()) / uv.Size(), Vec2(0), Vec2(1));
        vertex.uv = low + fraction * extent;
    }
}

}  // namespace

void WholePixelFit::Describe(TypeBuilder<WholePixelFit>& type) {
    type.Base<VertexModifier>();
    type.Field("trim", &WholePixelFit::Trims, &WholePixelFit::SetTrim);
}

int WholePixelFit::Scale(Vec2 sprite, Vec2 room) {
    if (sprite.x <= 0 || sprite.y <= 0) return 1;
    // The tighter side decides: 16 by 16 in a room of 100 by 70 gives 6.25 and 4.375, hence 4.
    const float fits = std::min(room.x / sprite.x, room.y / sprite.y);
    // A hair below a whole number is that number, lest a rounding of the layout lose a whole step.
    return std::max(1, static_cast<int>(std::floor(fits + 1e-3f)));
}

void WholePixelFit::SetTrim(bool trim) {
    if (_trim == trim) return;
    _trim = trim;
    InvalidateMesh();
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
    const Vec2 pixels = _trim ? sprite->DrawnArea().Size() : sprite->Area().Size();
    const Vec2 drawn = pixels * static_cast<float>(Scale(pixels, room));
    // Only the corner is rounded, since rounding the far side by itself could change the size and
    // spoil the multiple.
    const Vec2 corner = glm::round(screen->Min() + (room - drawn) / 2.0f);
    if (_trim) ShowOnlyDrawnArea(mesh, *sprite);
    SpreadOverScreen(mesh, Rect::FromMinMax(corner, corner + drawn));
}

}  // namespace cinder

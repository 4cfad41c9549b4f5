/*
 * Draws a sprite as quads, either straight from the sprite's own corners or, when sliced or tiled,
 * from quads built for each draw. `Area` gives the unflipped rectangle about the pivot; flips are
 * applied afterwards, by `Mirror` for the bounds and by `ToWorld` for drawing, and the two must
 * agree. Setters report new bounds to the index, and those whose values watchers copy also call
 * `TellWatchers`.
 */
#include "engine/render/renderers/sprite_renderer.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/assets/asset_field.h"
#include "engine/render/painter.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// The quads of the sliced or tiled sprite being drawn.
struct QuadBuffer {
    std::vector<Vertex> corners;
};

}  // namespace

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>();
    type.Field("sprite", &SpriteRenderer::_sprite, &SpriteRenderer::SetSprite);
    type.Field("color", &SpriteRenderer::_color, &SpriteRenderer::SetColor);
    type.Field("flipX", &SpriteRenderer::_flipX, &SpriteRenderer::SetFlipX);
    type.Field("flipY", &SpriteRenderer::_flipY, &SpriteRenderer::SetFlipY);
    type.Field("drawMode", &SpriteRenderer::_drawMode, &SpriteRenderer::SetDrawMode);
    // Takes an optional, unlike `SetSize`, so that authored data can also go back to the sprite's
    // own size.
    type.Field("size", &SpriteRenderer::_size, [](SpriteRenderer& self, std::optional<Vec2> size) {
        self._size = size;
        self.BoundsChanged();
    });
    type.Field("sortPoint", &SpriteRenderer::_sortPoint, &SpriteRenderer::SetSortPoint);
    type.Field("maskInteraction", &SpriteRenderer::_maskInteraction);
}

void SpriteRenderer::SetSprite(Asset<Sprite> sprite) {
    // Setting the same sprite again costs neither an index update nor a call to the watchers.
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    BoundsChanged();
    TellWatchers();
}

void SpriteRenderer::SetFlipX(bool flip) {
    _flipX = flip;
    BoundsChanged();
    TellWatchers();
}

void SpriteRenderer::SetFlipY(bool flip) {
    _flipY = flip;
    BoundsChanged();
    TellWatchers();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    _drawMode = mode;
    BoundsChanged();
    TellWatchers();
}

Vec2 SpriteRenderer::Size() const {
    return _size.value_or(_sprite ? _sprite->Size() : Vec2(1));
}

void SpriteRenderer::SetSize(Vec2 size) {
    _size = size;
    BoundsChanged();
}

void SpriteRenderer::SetSortPoint(SpriteSortPoint point) {
    _sortPoint = point;
    BoundsChanged();
}

void SpriteRenderer::Watch(Ref<SpriteWatcher> watcher, uint32_t slot) {
    // Watchers that are gone are dropped here too, so the list does not keep growing on a renderer
    // that never changes.
    std::erase_if(_watchers, [](const Watching& watching) { return !watching.watcher; });
    _watchers.push_back({std::move(watcher), slot});
}

void SpriteRenderer::TellEachWatcher() {
    std::erase_if(_watchers, [](const Watching& watching) { return !watching.watcher; });
    // Read before each call, as the list may change under it.
    for (size_t index = 0; index < _watchers.size(); ++index) {
        const uint32_t slot = _watchers[index].slot;
        // Fetched again for each call, as an earlier watcher may have destroyed this one. Going by
        // index also lets a watcher call `Watch` here, which could invalidate an iterator.
        if (SpriteWatcher* watcher = _watchers[index].watcher.Get()) watcher->SpriteChanged(*this, slot);
    }
}

void SpriteRenderer::OnEnable() {
    // The base class goes first, so watchers are told once the renderer is already in the index.
    Renderer::OnEnable();
    TellWatchers();
}

void SpriteRenderer::OnDisable() {
    Renderer::OnDisable();
    TellWatchers();
}

Bounds SpriteRenderer::LocalBounds() const {
    if (!_sprite) return {};
    const Rect area = Area();
    // Mirroring can swap the corners, hence the min and max below: x from -0.5 to 1.5 becomes 0.5
    // and -1.5 when flipped, and the bounds run from -1.5 to 0.5.
    const Vec2 first = area.Min() * Mirror();
    const Vec2 second = area.Max() * Mirror();
    return {Vec3(glm::min(first, second), 0), Vec3(glm::max(first, second), 0)};
}

bool SpriteRenderer::DrawsOpaqueOrNothing(const View& view) const {
    // Texels each opaque or clear under an opaque tint stay so, blended over what lies behind, as long as each pixel
    // shows one texel whole: filtering mixes the texels along their edges.
    if (!_sprite || !_sprite->IsOpaqueOrClear() || _color.a < 1 || _drawMode != SpriteDrawMode::Simple ||
        _maskInteraction != MaskInteraction::None || _sprite->GetTexture()->Filter() != TextureFilter::Point) {
        return false;
    }
    const Shader* shader = GetMaterial()->GetShader().get();
    // A shade function may compute any colour, and other blend modes do not give the
    // whole-or-nothing result that the texels promise.
    if (!shader || shader->HasShadeFunction() || shader->Blend() != BlendMode::Alpha) return false;
    return Painter::SpriteQuadsFitPixelGrid(view, _sprite->Corners(), ToWorld(), Vec2(_sprite->GetTexture()->Size()));
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!_sprite) return;
    Paint paint = BasePaint();
    paint.texture = _sprite->GetTexture().get();
    paint.tint = _color;
    paint.maskInteraction = _maskInteraction;

    const Mat4 toWorld = ToWorld();
    if (_drawMode == SpriteDrawMode::Simple) {
        // The parts that can show make the same picture on fewer pixels.
        const bool clearIsNothing = paint.material && paint.material->DrawsNothingWhereClear();
        return painter.DrawSpriteQuads(clearIsNothing ? _sprite->ShownCorners() : _sprite->Corners(), toWorld, paint);
    }

    auto& corners = Service<QuadBuffer>().corners;
    // Still holds the previous sprite's quads; clearing keeps the memory for reuse.
    corners.clear();
    // The quads are built unflipped, since `toWorld` already carries the flips.
    AppendSpriteQuads(corners, *_sprite, _drawMode, Area(), painter.GetView().VisibleArea(toWorld));
    painter.DrawSpriteQuads(corners, toWorld, paint);
}

float SpriteRenderer::SortDepth(const Bounds& worldBounds) const {
    // The object's position is where the pivot lies, as `Area` places the pivot at the origin.
    return _sortPoint == SpriteSortPoint::Center ? worldBounds.Center().z : Owner().Position().z;
}

const Asset<Material>& SpriteRenderer::DefaultMaterial() const {
    return Material::Lit();
}

Mat4 SpriteRenderer::ToWorld() const {
    Mat4 toWorld = Owner().WorldMatrix();
    // Only the x and y axes change sign; the translation column stays, so the picture turns over
    // about its pivot.
    toWorld[0] *= Mirror().x;
    toWorld[1] *= Mirror().y;
    return toWorld;
}

Rect SpriteRenderer::Area() const {
    const Vec2 size = _drawMode == SpriteDrawMode::Simple ? _sprite->Size() : Size();
    // Puts the pivot at the origin: size (2, 4) with pivot (0.5, 0) gives the corner (-1, 0), and
    // the area reaches to (1, 4).
    const Vec2 corner = -_sprite->Pivot() * size;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace cinder

/*
 * Turns a sprite or a plain colour into a sliced, filled or simple shape. Setters go through
 * `ChangeMesh`, so a value that is already set costs no rebuild, and a change that can alter
 * `Measure` also invalidates the layout. `IsSliced` decides the shape, the preferred size and
 * whether a change of scale rebuilds the mesh, which keeps the three in agreement.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>

#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>();
    type.Field("sprite", &Image::GetSprite, &Image::SetSprite);
    type.Field("imageType", &Image::GetImageType, &Image::SetImageType);
    type.Field("preserveAspect", &Image::PreservesAspect, &Image::SetPreserveAspect);
    type.Field("pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier);
    type.Field("fillCenter", &Image::FillsCenter, &Image::SetFillCenter);
    type.Field("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
    type.Field("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod);
    type.Field("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin);
}

void Image::SetSprite(Asset<Sprite> sprite) {
    // Read before the sprite is replaced; a new sprite of equal size needs a new mesh but no
    // layout.
    const Vec2 formerSize = NativeSize();
    if (ChangeMesh(_sprite, std::move(sprite)) && NativeSize() != formerSize) InvalidateLayout();
}

void Image::SetImageType(ImageType type) {
    if (ChangeMesh(_imageType, type)) InvalidateLayout();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    constexpr float kSmallest = 0.01f;
    // The multiplier ends up in a divisor in `BuildMesh`, so it must stay above zero.
    ChangeMesh(_multiplier, std::max(kSmallest, multiplier));
}

Vec2 Image::NativeSize() const {
    // A sprite 64 texels wide with 200 pixels to a unit is 64 * 100 / 200 = 32 units wide.
    return _sprite ? _sprite->Area().Size() * (kReferencePixelsPerUnit / _sprite->PixelsPerUnit()) : Vec2(0);
}

void Image::ShowGauge(float amount) {
    Owner().SetActive(true);
    SetFillAmount(amount);
}

void Image::HideGauge() {
    SetFillAmount(0);
    Owner().SetActive(false);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    GetRect().SetAnchorMax(GetRect().AnchorMin());
    GetRect().SetSize(NativeSize());
}

SizeWish Image::Measure(Axis axis) {
    // A sliced or tiled shape can cover any size, so it asks for no room of its own.
    return {.preferred = IsSliced() ? 0 : NativeSize()[axis]};
}

void Image::BuildMesh(UiMesh& mesh) {
    if (GetRect().Area().IsEmpty()) return;
    const Color32 color = GetColor().ToBytes();
    const Rect uv = _sprite ? _sprite->Uv() : Rect{0, 0, 1, 1};
    if (_sprite) mesh.texture = _sprite->GetTexture();

    if (IsSliced()) {
        AddSlicedShape(mesh, GetRect().Area(), *_sprite, color,
                       {.unitsPerTexel = kReferencePixelsPerUnit / (_sprite->PixelsPerUnit() * _multiplier),
                        .pixelsPerUnit = PixelsPerUnit(),
                        .tiled = _imageType == ImageType::Tiled,
                        .fillCenter = _fillCenter});
    } else if (_imageType == ImageType::Filled) {
        AddFilledShape(mesh, PictureArea(), uv, color, _fill);
    } else {
        mesh.AddQuad(PictureArea(), color, uv);
    }
}

bool Image::IsSliced() const {
    // Sliced without a border falls back to a single quad, while tiled needs none, as the whole
    // sprite then repeats. True implies a sprite, which `BuildMesh` relies on when it dereferences
    // it.
    return _sprite && (_imageType == ImageType::Tiled || (_imageType == ImageType::Sliced && _sprite->HasBorder()));
}

Rect Image::PictureArea() const {
    const Rect& area = GetRect().Area();
    if (!_preserveAspect || !_sprite) return area;
    // A 100 by 50 sprite in a 200 by 200 rectangle has ratios 2 and 4; the smaller gives 200 by
    // 100. Of the 100 units left over in height, a pivot of 0.5 puts 50 below the picture.
    const Vec2 ratio = area.Size() / _sprite->Area().Size();
    const Vec2 size = _sprite->Area().Size() * std::min(ratio.x, ratio.y);
    const Vec2 corner = area.Min() + (area.Size() - size) * GetRect().Pivot();
    return Rect::FromMinMax(corner, corner + size);
}

}  // namespace cinder

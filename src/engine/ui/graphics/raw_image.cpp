/*
 * Draws the whole rectangle as a single quad in the graphic's colour, with `_uv` choosing the part
 * of the texture that is stretched over it.
 */
#include "engine/ui/graphics/raw_image.h"

#include "engine/assets/asset_field.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>();
    type.Field("texture", &RawImage::GetTexture, &RawImage::SetTexture);
    type.Field("uv", &RawImage::Uv, &RawImage::SetUv);
}

void RawImage::BuildMesh(UiMesh& mesh) {
    mesh.texture = _texture;
    mesh.AddQuad(GetRect().Area(), GetColor().ToBytes(), _uv);
}

}  // namespace cinder

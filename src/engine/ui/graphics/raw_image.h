#pragma once

#include "engine/ui/graphics/graphic.h"

namespace cinder {

class Texture;

/// Shows part of a texture: a map, a camera's picture, a painting made at run time.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    const Asset<Texture>& GetTexture() const { return _texture; }
    void SetTexture(Asset<Texture> texture) { ChangeMesh(_texture, std::move(texture)); }
    /// In fractions of the texture, from its bottom left corner.
    const Rect& Uv() const { return _uv; }
    void SetUv(const Rect& uv) { ChangeMesh(_uv, uv); }

    std::optional<Rect> DrawnArea() override { return GetRect().Area(); }
    PixelFit GetPixelFit() const override { return PixelFit::Edges; }

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    Asset<Texture> _texture;
    Rect _uv{0, 0, 1, 1};
};

}  // namespace cinder

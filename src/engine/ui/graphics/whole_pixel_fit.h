#pragma once

#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

/// Shows the pixel-art sprite of the image beside it as large as its rectangle holds at a whole number of screen pixels
/// to each of the sprite's pixels, centred and on whole pixels, so that no pixel of the art comes out wider than
/// another. At least one screen pixel to a pixel, should the rectangle be smaller than the sprite.
class WholePixelFit final : public VertexModifier {
public:
    static void Describe(TypeBuilder<WholePixelFit>& type);

    /// How many screen pixels a sprite pixel takes when `sprite` pixels are fitted into `room` screen pixels.
    static int Scale(Vec2 sprite, Vec2 room);

    /// Whether it fits only what the sprite draws, leaving out the empty margins of its canvas, so that a small
    /// picture on a large canvas comes out as large as one that fills its own.
    bool Trims() const { return _trim; }
    void SetTrim(bool trim);

    void ModifyMesh(UiMesh& mesh) override;

private:
    bool _trim = false;
};

}  // namespace cinder

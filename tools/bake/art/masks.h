#pragma once

#include <span>

#include "base/math.h"
#include "tools/bake/art/canvas.h"

// Shapes as pixels. Coordinates name pixels, and both ends of a shape are part of it.

namespace cinder::bake {

void MarkLine(Mask& mask, std::span<const Vec2i> points, int width);
void MarkPolygon(Mask& mask, std::span<const Vec2i> corners);
/// The ellipse that fits between two corners; only its rim, if that has a `thickness`.
void MarkEllipse(Mask& mask, Vec2i corner, Vec2i opposite, int thickness = 0);

/// Wears the edges by up to `depth` pixels either way, with noise of three sizes.
Mask Roughened(const Mask& mask, Vec2 depth, int seed);

}  // namespace cinder::bake

#pragma once

#include "tools/bake/art/canvas.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// The texels of a ground's plan view that make one world unit, which is one cell of the building grid.
inline constexpr float kGroundPixelsPerUnit = 34;

/// Draws a `ground` recipe as it looks on the screen. The picture repeats without a seam.
Picture DrawGround(const Recipe& recipe);

/// The square, seen from above, that looks like `ground` once it is turned by 45 degrees and its height is halved.
Canvas PlanViewOf(const Canvas& ground);

}  // namespace cinder::bake

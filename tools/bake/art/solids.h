#pragma once

#include "tools/bake/art/canvas.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// Draws a `solid` recipe by casting one ray for each pixel, with its shadow, footprint and colliders.
Picture DrawSolid(const Recipe& recipe, const RecipeBook& book);

}  // namespace cinder::bake

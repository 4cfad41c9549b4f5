#pragma once

#include <functional>

#include "tools/bake/art/canvas.h"
#include "tools/bake/recipe/recipe_book.h"

namespace cinder::bake {

/// Gives the picture of the recipe with a key, for the statement that asks.
using PictureLookup = std::function<const Picture&(std::string_view key, const Statement& asker)>;

/// Draws a `shapes` recipe: flat and shaded shapes, pixel grids and other pictures, each over those before it.
Picture DrawShapes(const Recipe& recipe, const PictureLookup& lookUp);

}  // namespace cinder::bake

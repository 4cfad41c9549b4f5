#pragma once

#include "tools/bake/art/canvas.h"
#include "tools/bake/recipe/recipe_book.h"

// Plants grow from the options of their recipe and a seed.

namespace cinder::bake {

/// A broad-leaved tree. Without a trunk it is a bush, and without leaves a dead tree.
Picture DrawTree(const Recipe& recipe);

/// A conifer of drooping tiers.
Picture DrawSpruce(const Recipe& recipe);

/// Blades from one root: grass, flowers, reeds or, with leaflets, a fern.
Picture DrawTuft(const Recipe& recipe);

}  // namespace cinder::bake

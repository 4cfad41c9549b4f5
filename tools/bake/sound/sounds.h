#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/sound/samples.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Synthesises a ".sound" recipe. Throws `BakeError`.
Recording PerformRecipe(const Source& source);

std::vector<Entry> BakeSoundRecipe(const Source& source);

/// Takes a recording as it is, in place of a recipe.
std::vector<Entry> BakeSoundFile(const Source& source);

}  // namespace cinder::bake

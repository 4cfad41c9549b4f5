#pragma once

#include <vector>

#include "engine/assets/pack/entry.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Bakes the location plan of a source into its scene, its walk grid and its map document.
std::vector<Entry> BakeLocation(const Source& source);

}  // namespace cinder::bake

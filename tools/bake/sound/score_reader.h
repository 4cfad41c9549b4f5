#pragma once

#include "tools/bake/sound/score.h"
#include "tools/bake/source.h"

namespace cinder::bake {

/// Reads a sound recipe, as docs/sound.md describes it. Throws `BakeError`.
Score ReadScore(const Source& source);

}  // namespace cinder::bake

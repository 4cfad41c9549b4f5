#pragma once

#include "tools/bake/sound/sound_line.h"
#include "tools/bake/sound/take.h"

namespace cinder::bake {

/// Reads one line of an instrument or layer, such as "lowpass 900>200 q 2".
SoundStep ReadStep(SoundLine& line);

}  // namespace cinder::bake

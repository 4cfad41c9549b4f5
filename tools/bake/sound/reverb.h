#pragma once

#include "tools/bake/sound/samples.h"

namespace cinder::bake {

/// The space in which a recipe sounds.
struct Reverb {
    float decay = 1.5f;   ///< Seconds for the tail to fall by 60 dB.
    float size = 1;       ///< 0.2 is a hut, 1 a hall, 2 a valley.
    float cutoff = 4000;  ///< Hertz; what lies above dies sooner.

    /// Adds the reverberation of `sent` to every channel, each of which is as long as `sent`.
    void AddTo(Recording& recording, const Samples& sent) const;
};

}  // namespace cinder::bake

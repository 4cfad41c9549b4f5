/*
 * Starts each sample from the rest, so moments can come in any order.
 */
#include "engine/animation/clip_sampler.h"

namespace cinder {

void ClipSampler::Sample(float seconds) {
    _pose = _rest;
    _clip.BlendInto(_pose, _rest, seconds / _clip.source->length, /*weight=*/1);
    _puppet.Show(_pose, /*unitLength=*/1);
}

}  // namespace cinder

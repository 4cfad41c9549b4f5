#pragma once

#include <algorithm>
#include <functional>
#include <span>

#include "tools/bake/sound/amount.h"
#include "tools/bake/sound/samples.h"

namespace cinder::bake {

/// One note on its way through an instrument: sources add to the samples, shapers change what is there.
struct Take {
    /// Slow changes (sweeps, vibrato) are worked out once for this many samples.
    static constexpr size_t kBlock = 32;

    Samples samples;  ///< The note and its release.
    size_t held;      ///< The samples before the release.
    float pitch;      ///< Hertz.
    float strength;   ///< 1 for an ordinary note; a harder one is brighter as well as louder.
    Random& dice;

    /// Calls `work(block, progress, seconds)` for each short run of samples; progress is 1 where the release begins.
    void ForEachBlock(auto work) {
        for (size_t start = 0; start < samples.size(); start += kBlock) {
            const auto block = std::span(samples).subspan(start, std::min(kBlock, samples.size() - start));
            const auto place = static_cast<float>(start);
            work(block, place / static_cast<float>(std::max<size_t>(held, 1)), place / kSampleRate);
        }
    }
};

/// One line of an instrument.
using SoundStep = std::function<void(Take&)>;

}  // namespace cinder::bake

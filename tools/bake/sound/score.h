#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tools/bake/sound/reverb.h"
#include "tools/bake/sound/take.h"

namespace cinder::bake {

/// How a note is turned into sound.
struct Instrument {
    std::vector<SoundStep> steps;
    float release = 0.01f;  ///< Seconds over which a note fades once it is let go.
};

struct Note {
    Amount start;   ///< Seconds.
    Amount length;  ///< Seconds.
    float pitch = 440;
    Amount strength = 1;
};

/// An instrument with its notes and its place in the mix. A layer of an effect is a track too.
struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    Amount gain;  ///< Decibels.
    Amount pan;   ///< -1 is left, 1 right.
    float reverb = 0;
    bool continuous = false;  ///< Has no notes, but sounds without a break all round a loop.
};

/// A sound recipe as it was read: all that is needed to perform it.
struct Score {
    std::vector<Track> tracks;
    Reverb room;
    std::optional<float> loop;  ///< Seconds after which the sound joins its own start.
    float peak = -6;            ///< Decibels below full scale of the loudest sample.
    bool stereo = false;
    uint32_t seed = 1;
};

/// Synthesises a score. The same score always gives the same samples.
Recording Perform(const Score& score);

}  // namespace cinder::bake

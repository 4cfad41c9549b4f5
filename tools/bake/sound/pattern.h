#pragma once

#include <vector>

#include "tools/bake/sound/sound_line.h"

namespace cinder::bake {

/// Written music that tracks play. Its times are in bars.
struct NotePattern {
    struct Chord {
        std::vector<float> pitches;
        float start = 0;
        float length = 0;
        float strength = 1;
    };

    std::vector<Chord> chords;
    int bars = 0;

    /// Reads lines such as "A2 E3 C4! - | F2+A3 . . ." in which the words of a bar share its time evenly.
    static NotePattern Read(std::vector<SoundLine>& lines);
};

}  // namespace cinder::bake

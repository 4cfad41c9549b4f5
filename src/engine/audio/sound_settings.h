#pragma once

#include "base/math.h"

namespace cinder {

/// How a positional sound fades between its minimum and maximum distance.
enum class Rolloff {
    Logarithmic,  ///< Half as loud at twice the distance; no fainter beyond the maximum.
    Linear,       ///< Silent at the maximum.
};

/// How a sound is played, whatever its clip.
struct SoundSettings {
    float volume = 1;
    float pitch = 1;         ///< 2 plays twice as fast and an octave higher.
    float spatialBlend = 0;  ///< 0 sounds the same everywhere, 1 comes from its place in the world.
    Rolloff rolloff = Rolloff::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
    int priority = 128;  ///< 0 is the most important. When too much sounds at once, the highest numbers go unheard.

    /// `offset` leads from the listener to the sound. Depth plays no part: it only orders pictures.
    float GainAt(Vec2 offset) const;
    /// From -1, left, to 1.
    float PanAt(Vec2 offset) const;
    /// The pitch, within what can be played.
    float Speed() const;
};

}  // namespace cinder

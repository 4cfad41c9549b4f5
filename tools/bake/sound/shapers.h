#pragma once

#include <optional>
#include <vector>

#include "tools/bake/sound/take.h"

// The steps that change what the steps before them made. Gains are in decibels, times in seconds.
namespace cinder::bake {

/// A two-pole filter that stays stable while it sweeps.
struct Filter {
    enum class Kind { LowPass, HighPass, BandPass, Boost };

    Kind kind = Kind::LowPass;
    Frequency frequency;
    Amount sharpness;  ///< The quality factor.
    Amount gain;       ///< Of a boost; negative cuts.

    void operator()(Take& take) const;
};

struct Envelope {
    Amount attack;
    Amount hold;
    std::optional<Amount> decay;  ///< The time to fall by 60 dB; without it the level stays.

    void operator()(Take& take) const;
};

/// A freely drawn envelope: factors spread evenly over the note.
struct Level {
    std::vector<Amount> factors;

    void operator()(Take& take) const;
};

/// A level that dips regularly (an engine, a growl) or at random (gusts, rustling).
struct Tremolo {
    Frequency rate;
    Amount depth;
    bool random = false;

    void operator()(Take& take) const;
};

/// Soft saturation, for body and grit.
struct Drive {
    Amount gain;

    void operator()(Take& take) const;
};

/// Repeats that grow fainter and duller.
struct Echo {
    Amount delay;
    Amount feedback;

    void operator()(Take& take) const;
};

}  // namespace cinder::bake

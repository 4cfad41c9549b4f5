#pragma once

#include "tools/bake/sound/take.h"

// The steps that add sound to a take. Gains are in decibels, times in seconds.
namespace cinder::bake {

/// A steady wave; several detuned voices of it make a pad.
struct Oscillator {
    enum class Wave { Sine, Triangle, Saw, Square };

    Wave wave = Wave::Sine;
    Frequency frequency;
    Amount gain;
    int voices = 1;
    Amount detune;   ///< Cents from the middle to the outermost voice.
    Amount vibrato;  ///< Cents.
    Amount rate;     ///< Of the vibrato, in hertz.

    void operator()(Take& take) const;
};

struct Noise {
    enum class Colour { White, Pink, Brown };

    Colour colour = Colour::White;
    Amount gain;

    void operator()(Take& take) const;
};

/// Sparse ticks, mostly faint: fire, rain, gravel, a dosimeter.
struct Crackle {
    Frequency rate;
    Amount gain;

    void operator()(Take& take) const;
};

/// One resonance of something struck: a sine that dies away.
struct Ring {
    Frequency frequency;
    Amount decay;
    Amount gain;

    void operator()(Take& take) const;
};

/// A plucked string, modelled as a wave that runs round a lossy loop.
struct Pluck {
    Frequency frequency;
    Amount decay;
    Amount brightness;  ///< 0 is a thumb on an old string, 1 a pick on a new one.
    Amount gain;

    void operator()(Take& take) const;
};

}  // namespace cinder::bake

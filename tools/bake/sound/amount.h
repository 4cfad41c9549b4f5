#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/random.h"

namespace cinder::bake {

/// A figure in a recipe: "0.3", or "0.2~0.4" for one that is drawn anew for every note.
struct Amount {
    float low = 0;
    float high = 0;

    constexpr Amount(float value = 0) : low(value), high(value) {}
    constexpr Amount(float low, float high) : low(low), high(high) {}

    static std::optional<Amount> Parse(std::string_view text);
    float Draw(Random& dice) const { return low == high ? low : dice.Range(low, high); }
};

/// Values spread evenly over the length of a note, joined by straight lines.
class Glide {
public:
    explicit Glide(std::vector<float> points) : _points(std::move(points)) {}

    /// `progress` runs from 0 to 1 over the note; the last value holds after that.
    float At(float progress) const;

private:
    std::vector<float> _points;
};

/// A frequency in a recipe: "440", "A4", "x2" (twice the note played), "400~500", or a sweep such as "900>200>60".
class Frequency {
public:
    /// The pitch of the note played.
    Frequency() = default;

    static std::optional<Frequency> Parse(std::string_view text);

    /// The course for one note, in octaves above 1 Hz, so that a sweep sounds even.
    Glide Draw(Random& dice, float notePitch) const;

private:
    struct Point {
        Amount amount = 1;
        bool followsNote = true;
    };

    std::vector<Point> _points{Point{}};
};

/// The frequency in hertz of a note name such as "A4", "C#3" or "Bb2".
std::optional<float> PitchOf(std::string_view noteName);

}  // namespace cinder::bake

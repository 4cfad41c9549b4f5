/*
 * Turns the figures of a recipe into numbers in two stages. Parsing keeps ranges and sweeps as
 * written and answers malformed text with an empty optional, leaving the message to the caller.
 * Drawing then settles them for one note; a drawn frequency comes out as a `Glide` in octaves, so
 * whoever reads it with `At` must apply `exp2` to get hertz.
 */
#include "tools/bake/sound/amount.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/parse.h"
#include "base/text.h"
#include "tools/bake/sound/samples.h"

namespace cinder::bake {
namespace {

constexpr float kLowestFrequency = 0.01f;
// 21600 Hz, a little under half the sample rate, where the tangent in `Filter` would grow without
// bound.
constexpr float kHighestFrequency = 0.45f * kSampleRate;

std::optional<float> ParseNumber(std::string_view text) {
    const auto value = ParseFloat(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

}  // namespace

std::optional<Amount> Amount::Parse(std::string_view text) {
    const auto ends = Split(text, '~');
    const auto low = ParseNumber(ends.front());
    // Without a '~' both ends are the same piece, so "0.3" becomes a range from 0.3 to 0.3.
    const auto high = ParseNumber(ends.back());
    if (ends.size() > 2 || !low || !high || *low > *high) return std::nullopt;
    return Amount(*low, *high);
}

float Glide::At(float progress) const {
    // Three points at progress 0.75 give place 1.5, halfway from the second to the third. There
    // must be at least one point, or the size minus one wraps round.
    const float place = Clamp01(progress) * static_cast<float>(_points.size() - 1);
    const auto index = static_cast<size_t>(place);
    if (index + 1 >= _points.size()) return _points.back();
    return std::lerp(_points[index], _points[index + 1], place - static_cast<float>(index));
}

std::optional<Frequency> Frequency::Parse(std::string_view text) {
    Frequency frequency;
    // The default point, the note's own pitch, must not precede the parsed ones.
    frequency._points.clear();
    for (const std::string& piece : Split(text, '>')) {
        const bool followsNote = piece.starts_with('x');
        const auto named = PitchOf(piece);
        const auto amount = named ? Amount(*named) : Amount::Parse(piece.substr(followsNote ? 1 : 0));
        if (!amount || amount->low <= 0) return std::nullopt;
        frequency._points.push_back({*amount, followsNote});
    }
    return frequency;
}

Glide Frequency::Draw(Random& dice, float notePitch) const {
    std::vector<float> octaves;
    for (const Point& point : _points) {
        const float hertz = point.amount.Draw(dice) * (point.followsNote ? notePitch : 1);
        octaves.push_back(std::log2(std::clamp(hertz, kLowestFrequency, kHighestFrequency)));
    }
    return Glide(std::move(octaves));
}

std::optional<float> PitchOf(std::string_view noteName) {
    // A letter's place in the string is its semitone above C: D is 2, F 5, A 9. So "C#3" is 3 * 12
    // + 0 + 1 = 37, which is 20 below A4, or about 138.6 Hz.
    constexpr std::string_view kSemitones = "C D EF G A B";
    constexpr int kSemitonesToA4 = 4 * 12 + 9;
    if (noteName.size() < 2 || noteName.size() > 3) return std::nullopt;

    const size_t letter = kSemitones.find(noteName.front());
    const int octave = noteName.back() - '0';
    if (letter == std::string_view::npos || octave < 0 || octave > 8) return std::nullopt;

    int semitone = octave * 12 + static_cast<int>(letter);
    if (noteName.size() == 3) {
        if (noteName[1] != '#' && noteName[1] != 'b') return std::nullopt;
        semitone += noteName[1] == '#' ? 1 : -1;
    }
    return 440 * std::exp2(static_cast<float>(semitone - kSemitonesToA4) / 12);
}

}  // namespace cinder::bake

/*
 * Turns lines of written notes into chords timed in bars. `Read` goes through a line bar by bar,
 * gives the words of a bar equal shares of it, and lets a word start a chord, lengthen the latest
 * one or leave silence.
 */
#include "tools/bake/sound/pattern.h"

#include <fmt/format.h>

#include "base/text.h"

namespace cinder::bake {
namespace {

constexpr float kAccented = 1.35f;
constexpr float kSoft = 0.6f;

std::vector<std::string> ReadBar(SoundLine& line) {
    std::vector<std::string> steps;
    while (!line.AtEnd()) {
        std::string word = line.Word("a note");
        if (word == "|") break;
        steps.push_back(std::move(word));
    }
    if (steps.empty()) line.Fail("a bar is empty; a silent one is written '.'");
    return steps;
}

NotePattern::Chord ReadChord(std::string_view word, const SoundLine& line) {
    NotePattern::Chord chord;
    // The mark comes off before the chord is split, so in "F2+A3!" it accents both notes.
    if (word.ends_with('!') || word.ends_with('?')) {
        chord.strength = word.ends_with('!') ? kAccented : kSoft;
        word.remove_suffix(1);
    }
    for (const std::string& name : Split(word, '+')) {
        const auto pitch = PitchOf(name);
        if (!pitch) line.Fail(fmt::format("'{}' is not a note", name));
        chord.pitches.push_back(*pitch);
    }
    return chord;
}

}  // namespace

NotePattern NotePattern::Read(std::vector<SoundLine>& lines) {
    NotePattern pattern;
    // Kept across bars and lines, so a '-' may open a bar and hold the last note of the one
    // before. A '.' ends that.
    bool sounding = false;
    for (SoundLine& line : lines) {
        for (; !line.AtEnd(); ++pattern.bars) {
            const std::vector<std::string> steps = ReadBar(line);
            const auto count = static_cast<float>(steps.size());
            for (size_t index = 0; index < steps.size(); ++index) {
                const std::string& step = steps[index];
                if (step == ".") {
                    sounding = false;
                    continue;
                }
                if (step != "-") {
                    pattern.chords.push_back(ReadChord(step, line));
                    pattern.chords.back().start = static_cast<float>(pattern.bars) + static_cast<float>(index) / count;
                    sounding = true;
                }
                if (!sounding) line.Fail("'-' has no note to hold");
                // In "A2 - . C3" a step is a quarter: A2 starts at 0 and grows to 0.5, C3 starts
                // at 0.75 and lasts 0.25.
                pattern.chords.back().length += 1 / count;
            }
        }
        line.Finish();
    }
    return pattern;
}

}  // namespace cinder::bake

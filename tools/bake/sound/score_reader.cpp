/*
 * Builds a `Score` from a recipe in one pass from top to bottom. Lines without a body are
 * settings, the others define layers, tracks, instruments or patterns. Since names and settings
 * are looked up as they stand at that moment, a line affects only what comes below it if that
 * depends on a tempo, a loop, an instrument or a pattern. `Manner` converts patterns from bars
 * into notes in seconds.
 */
#include "tools/bake/sound/score_reader.h"

#include <map>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "tools/bake/sound/pattern.h"
#include "tools/bake/sound/sound_line.h"
#include "tools/bake/sound/step_reader.h"

namespace cinder::bake {
namespace {

/// How a track's player treats the written notes.
struct Manner {
    float barLength = 0;  ///< Seconds.
    float transposition = 1;
    float strum = 0;      ///< Seconds from one note of a chord to the next.
    float looseness = 0;  ///< 1 is a relaxed human hand.
    bool pedal = false;   ///< Every note rings on to the end of its bar.

    // Appends the notes of one pattern, shifted to begin at `firstBar`. It may be called again for
    // the same pattern, which it leaves as it is.
    void Play(const NotePattern& pattern, int firstBar, std::vector<Note>& notes) const {
        const float drift = 0.012f * looseness;
        // At looseness 1 the strength strays by 15 % each way. At 4, the top of the range asked
        // for in `ReadTrack`, the factor runs from 0.4 to 1.6 and so stays positive.
        const float unevenness = 0.15f * looseness;
        for (const NotePattern::Chord& chord : pattern.chords) {
            const float end = chord.start + chord.length;
            // With the pedal, a chord from 0.25 to 0.5 lasts 0.75 of a bar. The small allowance
            // keeps an end that rounding has put just above 1 from being taken up to 2.
            const float length = ((pedal ? std::ceil(end - 0.001f) : end) - chord.start) * barLength;
            float start = (static_cast<float>(firstBar) + chord.start) * barLength;
            for (const float pitch : chord.pitches) {
                notes.push_back({.start = {start - drift, start + drift},
                                 .length = length,
                                 .pitch = pitch * transposition,
                                 .strength = {chord.strength * (1 - unevenness), chord.strength * (1 + unevenness)}});
                // Every pitch keeps the full length, so a strummed chord also ends one note after
                // another.
                start += strum;
            }
        }
    }
};

template <class T>
const T& Named(const std::map<std::string, T>& things, const std::string& name, std::string_view kind,
               const SoundLine& line) {
    // The reference points into the map and stays valid while entries are added, as `std::map`
    // does not move them.
    const auto found = things.find(name);
    if (found == things.end()) line.Fail(fmt::format("there is no {} '{}' above this line", kind, name));
    return found->second;
}

Instrument ReadInstrument(SoundLine& line) {
    Instrument instrument;
    instrument.release = line.FixedOption("release", limits::kDuration).value_or(instrument.release);
    // The order of the lines is the order in which the steps will run.
    for (SoundLine& step : line.body) instrument.steps.push_back(ReadStep(step));
    return instrument;
}

Track ReadMix(SoundLine& line) {
    return {.gain = line.Option("gain", limits::kGain).value_or(0),
            .pan = line.Option("pan", {-1, 1}).value_or(0),
            .reverb = line.FixedOption("reverb", {0, 4}).value_or(0)};
}

class ScoreReader {
public:
    // Moves the score out, so a reader serves for one recipe.
    Score Read(const Source& source) && {
        for (SoundLine& line : SoundLine::ReadAll(source)) {
            const std::string verb = line.Word("a verb");
            // A 'layer' or 'track' without indented lines therefore ends up among the settings and
            // is refused there.
            if (line.body.empty()) {
                ReadSetting(verb, line);
            } else {
                ReadBlock(verb, line);
            }
            line.Finish();
        }
        if (_score.tracks.empty()) throw BakeError({source.path}, "the recipe has no layer and no track");
        return std::move(_score);
    }

private:
    void ReadSetting(const std::string& verb, SoundLine& line) {
        if (verb == "peak") {
            _score.peak = line.Number({-60, -1});
        } else if (verb == "loop") {
            _score.loop = line.Number({0.05f, 600});
        } else if (verb == "stereo") {
            _score.stereo = true;
        } else if (verb == "seed") {
            _score.seed = static_cast<uint32_t>(line.Number({0, 1e6f}));
        } else if (verb == "tempo") {
            // Tempo 120 gives beats of 0.5 seconds, and four of them a bar of 2. Tracks take the
            // bar length when they are read, so a later tempo leaves them alone.
            const float beatLength = 60 / line.Number({10, 400});
            _barLength = beatLength * line.FixedOption("beats", {1, 32}).value_or(4);
        } else if (verb == "room") {
            Reverb& room = _score.room;
            // An option left out keeps what the default or an earlier 'room' line set.
            room.decay = line.FixedOption("decay", {0.05f, 30}).value_or(room.decay);
            room.size = line.FixedOption("size", {0.05f, 4}).value_or(room.size);
            room.cutoff = line.FixedOption("cutoff", {200, 20000}).value_or(room.cutoff);
        } else {
            line.Fail(fmt::format("'{}' is no setting, and has no indented lines below it", verb));
        }
    }

    void ReadBlock(const std::string& verb, SoundLine& line) {
        if (verb == "layer") {
            ReadLayer(line);
        } else if (verb == "track") {
            ReadTrack(line);
        } else if (verb == "instrument") {
            const std::string name = line.Word("the instrument's name");
            // A name used again replaces the earlier instrument, but tracks already read hold
            // their own copy.
            _instruments[name] = ReadInstrument(line);
        } else if (verb == "pattern") {
            _patterns[line.Word("the pattern's name")] = NotePattern::Read(line.body);
        } else {
            line.Fail(fmt::format("'{}' takes no indented lines", verb));
        }
    }

    void ReadLayer(SoundLine& line) {
        Track& track = _score.tracks.emplace_back(ReadMix(line));
        track.instrument = ReadInstrument(line);
        const auto length = line.Option("length", limits::kDuration);
        // Without a length the layer fills the loop. `Perform` reads the loop's value for such a
        // track without checking, so this test is what guarantees that there is one.
        if (!length) {
            if (!_score.loop) line.Fail("a layer needs a length, unless a 'loop' line stands above it");
            track.continuous = true;
            return;
        }

        const Amount start = line.Option("at", limits::kTime).value_or(0);
        const auto times = static_cast<int>(line.FixedOption("times", limits::kCount).value_or(1));
        const float interval = line.FixedOption("every", limits::kTime).value_or(0);
        for (int repeat = 0; repeat < times; ++repeat) {
            const float delay = static_cast<float>(repeat) * interval;
            // With at=1~1.2, times=3 and every=0.5 the starts are 1~1.2, 1.5~1.7 and 2~2.2. Each
            // repeat keeps its range, so start and length are drawn separately for it.
            track.notes.push_back({.start = {start.low + delay, start.high + delay}, .length = *length});
        }
    }

    void ReadTrack(SoundLine& line) {
        const Instrument& instrument = Named(_instruments, line.Word("the track's instrument"), "instrument", line);
        Track& track = _score.tracks.emplace_back(ReadMix(line));
        track.instrument = instrument;
        const Manner manner{.barLength = _barLength,
                            .transposition = RatioOfCents(100 * line.FixedOption("transpose", {-48, 48}).value_or(0)),
                            .strum = line.FixedOption("strum", limits::kShare).value_or(0),
                            .looseness = line.FixedOption("loose", {0, 4}).value_or(0),
                            .pedal = line.Flag("pedal")};
        // Runs on through all the lines of the body, so they play one after another and not
        // together.
        int bar = 0;
        for (SoundLine& sequence : line.body) {
            while (!sequence.AtEnd()) {
                const auto entry = Split(sequence.Word("a pattern"), '*', {.limit = 2});
                const NotePattern& pattern = Named(_patterns, entry.front(), "pattern", sequence);
                // A count that cannot be read becomes 0 and fails the check below along with those
                // out of range.
                const int times = entry.size() == 1 ? 1 : ParseInt(entry.back()).value_or(0);
                if (times < 1 || times > limits::kCount.high) sequence.Fail("'*' needs a count after it");
                // A pattern of 4 bars played twice starts at bars 0 and 4, and the next entry at
                // 8.
                for (int repeat = 0; repeat < times; ++repeat, bar += pattern.bars)
                    manner.Play(pattern, bar, track.notes);
            }
            sequence.Finish();
        }
    }

    Score _score;
    // The bar of a recipe without a tempo: four beats of a second.
    float _barLength = 4;
    std::map<std::string, Instrument> _instruments;
    // A bar with no chords, so "rest*2" moves the track on by two bars and adds no notes.
    std::map<std::string, NotePattern> _patterns{{"rest", {.bars = 1}}};
};

}  // namespace

Score ReadScore(const Source& source) {
    return ScoreReader().Read(source);
}

}  // namespace cinder::bake

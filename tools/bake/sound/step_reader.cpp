/*
 * Turns one line of an instrument into a callable step. ReadStep takes the first word, looks up
 * its reader in kVerbs and lets that reader take its words and options off the line. Options that
 * are absent get defaults here, so a finished step holds all its settings. Anything the reader
 * left behind is then an error.
 */
#include "tools/bake/sound/step_reader.h"

#include <array>

#include <fmt/format.h>

#include "tools/bake/sound/shapers.h"
#include "tools/bake/sound/sources.h"

namespace cinder::bake {
namespace {

constexpr Limits kCents{0, 1200};

Amount Gain(SoundLine& line) {
    return line.Option("gain", limits::kGain).value_or(0);
}

template <Oscillator::Wave Wave, int Voices = 1>
SoundStep ReadOscillator(SoundLine& line) {
    // Without detuning to spread or vibrato to time, the defaults for `detune` and `rate` go
    // unheard: a single voice sits at the centre, and a vibrato of 0 cents has no swing.
    return Oscillator{.wave = Wave,
                      .frequency = line.FrequencyOrNote(),
                      .gain = Gain(line),
                      .voices = static_cast<int>(line.FixedOption("voices", {1, 16}).value_or(Voices)),
                      .detune = line.Option("detune", kCents).value_or(8),
                      .vibrato = line.Option("vibrato", kCents).value_or(0),
                      .rate = line.Option("rate", {0, 200}).value_or(5)};
}

SoundStep ReadNoise(SoundLine& line) {
    using enum Noise::Colour;
    // White is the default, so the word only has to be taken off the line; left there, it would
    // make Finish fail.
    line.Flag("white");
    return Noise{.colour = line.Flag("pink") ? Pink : line.Flag("brown") ? Brown : White, .gain = Gain(line)};
}

SoundStep ReadCrackle(SoundLine& line) {
    return Crackle{.rate = line.FrequencyOrNote(), .gain = Gain(line)};
}

SoundStep ReadRing(SoundLine& line) {
    return Ring{.frequency = line.FrequencyOrNote(),
                .decay = line.Option("decay", limits::kDuration).value_or(0.3f),
                .gain = Gain(line)};
}

SoundStep ReadPluck(SoundLine& line) {
    return Pluck{.frequency = line.FrequencyOrNote(),
                 .decay = line.Option("decay", limits::kDuration).value_or(5),
                 .brightness = line.Option("bright", limits::kShare).value_or(0.5f),
                 .gain = Gain(line)};
}

template <Filter::Kind Kind>
SoundStep ReadFilter(SoundLine& line) {
    // Only a boost reads the gain. On the other kinds a "gain" option stays on the line and is
    // refused.
    return Filter{.kind = Kind,
                  .frequency = line.FrequencyOrNote(),
                  .sharpness = line.Option("q", {0.1f, 100}).value_or(0.707f),
                  .gain = Kind == Filter::Kind::Boost ? Gain(line) : 0};
}

SoundStep ReadEnvelope(SoundLine& line) {
    // `decay` gets no default, because its absence has a meaning of its own: the level stays.
    return Envelope{.attack = line.Option("attack", limits::kTime).value_or(0),
                    .hold = line.Option("hold", limits::kTime).value_or(0),
                    .decay = line.Option("decay", limits::kDuration)};
}

SoundStep ReadLevel(SoundLine& line) {
    Level level;
    // The first number is read unconditionally, so a bare "level" fails with "a number is missing"
    // and the factors are never empty.
    do {
        level.factors.push_back(line.Figure({0, 16}));
    } while (!line.AtEnd());
    return level;
}

template <bool Random>
SoundStep ReadTremolo(SoundLine& line) {
    return Tremolo{
        .rate = line.FrequencyOrNote(), .depth = line.Option("depth", limits::kShare).value_or(0.5f), .random = Random};
}

SoundStep ReadDrive(SoundLine& line) {
    return Drive{.gain = line.Figure(limits::kGain)};
}

SoundStep ReadEcho(SoundLine& line) {
    // The delay must be a plain number and at least a millisecond. Feedback stops short of 1, so
    // that repeats lose strength.
    return Echo{.delay = line.Figure(limits::kDuration),
                .feedback = line.Option("feedback", {0, 0.95f}).value_or(0.3f)};
}

struct Verb {
    std::string_view name;
    SoundStep (*read)(SoundLine& line);
};

// The names recipes use. A pad is a saw that starts from three voices instead of one, and a
// flutter is a tremolo with its random flag set.
constexpr std::array kVerbs{
    Verb{"sine", ReadOscillator<Oscillator::Wave::Sine>},
    Verb{"triangle", ReadOscillator<Oscillator::Wave::Triangle>},
    Verb{"saw", ReadOscillator<Oscillator::Wave::Saw>},
    Verb{"square", ReadOscillator<Oscillator::Wave::Square>},
    Verb{"pad", ReadOscillator<Oscillator::Wave::Saw, 3>},
    Verb{"noise", ReadNoise},
    Verb{"crackle", ReadCrackle},
    Verb{"ring", ReadRing},
    Verb{"pluck", ReadPluck},
    Verb{"lowpass", ReadFilter<Filter::Kind::LowPass>},
    Verb{"highpass", ReadFilter<Filter::Kind::HighPass>},
    Verb{"bandpass", ReadFilter<Filter::Kind::BandPass>},
    Verb{"boost", ReadFilter<Filter::Kind::Boost>},
    Verb{"envelope", ReadEnvelope},
    Verb{"level", ReadLevel},
    Verb{"tremolo", ReadTremolo<false>},
    Verb{"flutter", ReadTremolo<true>},
    Verb{"drive", ReadDrive},
    Verb{"echo", ReadEcho},
};

}  // namespace

SoundStep ReadStep(SoundLine& line) {
    const std::string name = line.Word("a step");
    const auto verb = std::ranges::find(kVerbs, name, &Verb::name);
    if (verb == kVerbs.end()) line.Fail(fmt::format("there is no step '{}'", name));
    SoundStep step = verb->read(line);
    // Has to follow the reader, since only then are the leftovers mistakes: in "noise pink brown"
    // the reader takes "pink", and "brown" is reported here.
    line.Finish();
    return step;
}

}  // namespace cinder::bake

#include <algorithm>
#include <complex>
#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/assets/asset_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/install.h"
#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"
#include "tools/bake/sound/score_reader.h"
#include "tools/bake/sound/sound_file.h"
#include "tools/bake/sound/sounds.h"

namespace cinder::bake {
namespace {

Source Recipe(std::string text) {
    return {"assets/test/res/Звук/Проба.sound", std::move(text)};
}

Samples Hear(std::string recipe) {
    return PerformRecipe(Recipe(std::move(recipe))).channels[0];
}

std::span<const float> Between(const Samples& samples, double from, double to) {
    return std::span(samples).subspan(SampleCount(from), SampleCount(to - from));
}

double Decibels(std::span<const float> samples) {
    return 10 * std::log10(std::inner_product(samples.begin(), samples.end(), samples.begin(), 1e-20) /
                           static_cast<double>(samples.size()));
}

/// The level of one frequency, in decibels.
double DecibelsAt(std::span<const float> samples, double hertz) {
    std::complex<double> sum;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double window = 1 - std::cos(kTurn * static_cast<double>(i) / static_cast<double>(samples.size()));
        sum += samples[i] * window * std::polar(1.0, kTurn * hertz * static_cast<double>(i) / kSampleRate);
    }
    return 20 * std::log10(2 * std::abs(sum) / static_cast<double>(samples.size()));
}

TEST(Synthesis, StringsAreInTuneWithinThreeCents) {
    for (const auto& [note, hertz] : {std::pair("E2", 82.407f), {"C#4", 277.183f}, {"Bb5", 932.328f}}) {
        const Samples samples = Hear(fmt::format("layer length=1; pluck {}", note));
        const auto level = [&](float cents) {
            return DecibelsAt(Between(samples, 0, 0.9), hertz * RatioOfCents(cents));
        };
        EXPECT_GT(level(0), level(6)) << note;
        EXPECT_GT(level(0), level(-6)) << note;
    }
}

TEST(Synthesis, FiltersShapeWhatIsAboveThem) {
    const struct {
        const char* filter;
        double highOverLow;
    } cases[] = {
        {"lowpass 1000", -24.4}, {"highpass 1000", 24.1}, {"bandpass 4000 q=4", 36.2}, {"boost 4000 gain=9 q=4", 9}};
    for (const auto& [filter, highOverLow] : cases) {
        const Samples samples = Hear(fmt::format("layer length=0.2; sine 250; sine 4000; {}", filter));
        const auto steady = Between(samples, 0.05, 0.15);
        EXPECT_NEAR(DecibelsAt(steady, 4000) - DecibelsAt(steady, 250), highOverLow, 0.5) << filter;
    }
}

TEST(Synthesis, EveryDecayIsTheTimeToFallBySixtyDecibels) {
    for (const char* recipe : {"layer length=1; ring 500 decay=1", "layer length=1; noise; envelope decay=1",
                               "room decay=1 cutoff=20000\nlayer length=0.02 reverb=1; noise; lowpass 2000"}) {
        const Samples samples = Hear(recipe);
        EXPECT_NEAR(Decibels(Between(samples, 0.2, 0.3)) - Decibels(Between(samples, 0.6, 0.7)), 24, 2.5) << recipe;
    }
}

TEST(Synthesis, ASoundPeaksWhereAskedAndNeitherStartsNorEndsWithAJump) {
    const Samples samples = Hear("peak -12\nlayer length=0.1 gain=30; square 100; noise brown; drive 20");
    EXPECT_NEAR((Recording{{samples}}.Loudest()), GainOf(-12), 1e-4f);
    EXPECT_NEAR(samples.front(), 0, 1e-3f);
    EXPECT_NEAR(samples.back(), 0, 1e-3f);
}

TEST(Synthesis, ALoopJoinsItsStartAtAnEvenLevel) {
    for (const char* layer : {"layer; sine 100", "layer; noise; lowpass 3000"}) {
        const Samples samples = Hear(std::string("loop 1\n") + layer);
        ASSERT_EQ(samples.size(), SampleCount(1));
        EXPECT_NEAR(Decibels(Between(samples, 0.05, 0.2)), Decibels(Between(samples, 0.5, 0.9)), 0.7) << layer;
    }
    const Samples wrapped = Hear("loop 1\nlayer at=0.9 length=0.3; sine 103");
    EXPECT_NEAR(wrapped.back(), wrapped.front(), 0.01f);
    EXPECT_GT(Decibels(Between(wrapped, 0, 0.15)), -12);
}

TEST(SoundRecipe, TracksLayPatternsOutInTime) {
    const Score score = ReadScore(Recipe(R"(
tempo 60 beats=3
instrument flute; sine
pattern tune
  A4 - . | A3+E4! -   # The chord is held into the next bar.
  - A5?
track flute transpose=12 strum=0.25
  rest tune*2
track flute pedal
  tune
)"));
    const auto notesOf = [&](size_t track) {
        std::vector<std::string> notes;
        for (const Note& note : score.tracks.at(track).notes) {
            notes.push_back(fmt::format("{:.0f} Hz at {:.4g} for {:.4g} x{:.3g}", note.pitch, note.start.low,
                                        note.length.low, note.strength.low));
        }
        return notes;
    };
    EXPECT_THAT(notesOf(0), testing::IsSupersetOf({"880 Hz at 3 for 2 x1", "659 Hz at 6.25 for 4.5 x1.35",
                                                   "1760 Hz at 19.5 for 1.5 x0.6"}));
    EXPECT_THAT(notesOf(1), testing::ElementsAre("440 Hz at 0 for 3 x1", "220 Hz at 3 for 6 x1.35",
                                                 "330 Hz at 3 for 6 x1.35", "880 Hz at 7.5 for 1.5 x0.6"));
}

TEST(SoundRecipe, AMistakeNamesItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"layer length=1\n  nose", "no step 'nose'"},
        {"layer length=1\n  noise gian=3", "no option 'gian'"},
        {"layer length=1\n  lowpass 900>", "'900>' means nothing"},
        {"layer length=1\n  ring decay=0", "not a number from"},
        {"\nlayer; noise", "needs a length"},
        {"pattern tune\n  A4 H4", "'H4' is not a note"},
        {"pattern tune\n  . -", "no note to hold"},
        {"\ntrack harp; rest", "no instrument 'harp'"},
    };
    for (const auto& [recipe, problem] : cases) {
        EXPECT_THAT([&] { Hear(recipe); }, testing::ThrowsMessage<BakeError>(testing::AllOf(
                                               testing::HasSubstr(".sound:2"), testing::HasSubstr(problem))));
    }
    EXPECT_THROW(Hear("layer length=1; lowpass 500"), BakeError);
}

TEST(SoundBaking, GivesTheSameBytesEveryTime) {
    const Source source = Recipe("layer at=0~1 times=5 length=0.05; crackle 400~900; flutter 30");
    EXPECT_EQ(BakeSoundRecipe(source)[0].bytes, BakeSoundRecipe(source)[0].bytes);
}

TEST(SoundBaking, AFileOfAnyRateStandsInForARecipe) {
    const TemporaryFolder folder;
    Recording recording = PerformRecipe(Recipe("stereo\nloop 0.5\nlayer; sine 1000"));
    recording.sampleRate = kSampleRate / 2;
    WriteWav(recording, folder.Path() / "take.wav");

    const Entry entry = BakeSoundFile({"assets/test/res/Звук/Дождь.wav", ReadWholeFile(folder.Path() / "take.wav")})[0];
    const auto clip = AudioClip::FromEntry(entry);
    EXPECT_EQ(entry.key, "Звук/Дождь");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    EXPECT_TRUE(clip->Load());
    std::vector<int16_t> stereo(kAudioRate);
    clip->Open(0.25)->Read(stereo);
    Samples right;
    for (size_t i = 1; i < stereo.size(); i += 2) right.push_back(stereo[i] / 32768.0f);
    EXPECT_NEAR(DecibelsAt(right, 500), -6, 0.5);

    EXPECT_THROW(BakeSoundFile({"assets/test/res/Noise.wav", "RIFF"}), BakeError);
    EXPECT_THROW(AudioClip::FromEntry({.bytes = entry.bytes.substr(0, 60)}), PackError);
}

/// The click of every button is played by one source, at this volume, so that its file can peak as high as the shot's.
constexpr float kClickVolume = 0.25f;

/// The levels of a sound's moments of 50 ms, from the quietest to the loudest.
std::vector<double> MomentDecibels(const Samples& heard) {
    const size_t moment = SampleCount(0.05);
    std::vector<double> levels;
    for (size_t start = 0; start + moment <= heard.size(); start += moment / 2) {
        levels.push_back(Decibels(std::span(heard).subspan(start, moment)));
    }
    std::ranges::sort(levels);
    return levels;
}

/// The loudest of some samples, in decibels.
double PeakDecibels(const Samples& heard) {
    const float peak = std::ranges::max(heard, {}, [](float sample) { return std::abs(sample); });
    return 20 * std::log10(std::abs(peak));
}

class BakedSound : public EngineTest {
protected:
    void SetUp() override {
        InstallAudio(app);
        ASSERT_TRUE(Service<Mixer>().OpenLoopback());
    }

    Samples LeftChannelOf(Seconds span) {
        Service<Mixer>().TakeHeard();
        RunFor(span);
        const std::vector<float> mix = Service<Mixer>().TakeHeard();
        Samples left;
        for (size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i]);
        return left;
    }

    /// A sound as the player hears it beside him, played at `volume`: the left channel of the mix, from its first
    /// sound to its last. The mix sets a mono sound in the middle, lower in each channel than in its samples.
    Samples Heard(Asset<AudioClip> clip, float volume) {
        AudioSource& source = Object::Create("Beside the player").Add<AudioSource>();
        source.volume = volume;
        const Seconds length(clip->Length());
        source.SetClip(std::move(clip));
        source.Play();
        Samples heard = LeftChannelOf(length + 4 * kFrame);
        source.Owner().Destroy();
        const auto audible = [](float sample) { return std::abs(sample) > 1e-4f; };
        const auto first = std::ranges::find_if(heard, audible);
        const auto last = std::ranges::find_if(heard.rbegin(), heard.rend(), audible).base();
        return first < last ? Samples(first, last) : Samples();
    }

    Samples Heard(std::string_view key, float volume) { return Heard(Resources::Load<AudioClip>(key), volume); }

    /// How loud a shipped sound is over its whole length, as heard, in decibels.
    double HeardDecibels(std::string_view key, float volume) { return Decibels(Heard(key, volume)); }

    /// A shipped sound at `volume` that starts with the click of the button that plays it.
    Samples WithTheClick(std::string_view key, float volume) {
        Samples heard = Heard(key, volume);
        const Samples click = Heard("Звук/Клик", kClickVolume);
        if (heard.size() < click.size()) heard.resize(click.size());
        for (size_t i = 0; i < click.size(); ++i) heard[i] += click[i];
        return heard;
    }
};

TEST_F(BakedSound, StreamedMusicKeepsItsPlaceWhileMutedAndLoops) {
    auto& source = Object::Create("Music").Add<AudioSource>();
    source.SetClip(AudioClip::FromEntry(
        BakeSoundRecipe(Recipe("stereo\nlayer length=4.9; sine 400\nlayer at=5 length=4; sine 900"))[0]));
    ASSERT_TRUE(source.Clip()->IsStreamed());
    source.loop = true;
    source.Play();
    EXPECT_NEAR(DecibelsAt(LeftChannelOf(1s), 400), -6, 2);

    source.volume = 0;
    RunFor(5s);
    source.volume = 1;
    EXPECT_NEAR(DecibelsAt(LeftChannelOf(3s), 900), -6, 2);
    EXPECT_NEAR(DecibelsAt(LeftChannelOf(1s), 400), -6, 2);
}

TEST_F(BakedSound, WhatThePlayerDoesIsNotLostUnderTheRain) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // At the volumes the game gives them: the rain's loop, a footstep, and the loops of the timed world actions.
    const double rain = HeardDecibels("Звук/Дождь", 0.3f);
    const struct {
        const char* key;
        float volume;
        double over;
    } cases[] = {{"Звук/Шаги/Гравий 1", 0.22f, 3}, {"Звук/Шаги/Гравий 2", 0.22f, 3}, {"Звук/Шаги/Гравий 3", 0.22f, 3},
                 {"Звук/Сбор ягод", 0.85f, 3},     {"Звук/Обыск", 0.85f, 3},         {"Звук/Розжиг", 0.85f, 3}};
    for (const auto& [key, volume, over] : cases) EXPECT_GT(HeardDecibels(key, volume) - rain, over) << key;
}

TEST_F(BakedSound, LightningCracksOverTheRainNoLouderThanAShot) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // In a storm a strike comes every few seconds, wherever it falls, at 0.4 over the rain at 0.3.
    const double shot = MomentDecibels(Heard("Звук/Выстрел", 0.2f)).back();
    const double strike = MomentDecibels(Heard("Звук/Удар молнии", 0.4f)).back();
    EXPECT_LT(strike - shot, 3);
    EXPECT_GT(strike - MomentDecibels(Heard("Звук/Дождь", 0.3f)).back(), 6);
}

TEST_F(BakedSound, WhatThePlayerDoesStandsOverTheMusic) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // The music at its default volume, in its louder moments: those that one in ten of its moments reach.
    double music = -100;
    for (const char* track : {"Музыка/Пепел", "Музыка/Пустошь"}) {
        const std::vector<double> levels = MomentDecibels(Heard(track, 0.3f));
        music = std::max(music, levels[levels.size() * 9 / 10]);
    }
    // The loudest moment of each sound of the player's own hands, at the volume the game gives it.
    const struct {
        const char* key;
        float volume;
    } cases[] = {{"Звук/Выстрел", 0.2f},        {"Звук/Оружие/Пистолет", 0.2f}, {"Звук/Оружие/Автомат", 0.2f},
                 {"Звук/Оружие/Обрез", 0.2f},   {"Звук/Оружие/Винтовка", 0.2f}, {"Звук/Перезарядка", 0.2f},
                 {"Звук/Оружие/Нож", 0.2f},     {"Звук/Оружие/Топор", 0.2f},    {"Звук/Шаги/Гравий 1", 0.22f},
                 {"Звук/Шаги/Гравий 2", 0.22f}, {"Звук/Шаги/Гравий 3", 0.22f}};
    for (const auto& [key, volume] : cases) EXPECT_GT(MomentDecibels(Heard(key, volume)).back() - music, 6) << key;
}

TEST_F(BakedSound, NoCreatureAtThePlayersSideDrownsTheirShots) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // A creature's attack and its cries sound at full volume close by; the player's shot at 0.2.
    const double shot = MomentDecibels(Heard("Звук/Выстрел", 0.2f)).back();
    const auto clips = Resources::LoadAll<AudioClip>("Creatures/");
    EXPECT_GT(clips.size(), 30);
    for (const auto& clip : clips) EXPECT_LT(MomentDecibels(Heard(clip, 1)).back() - shot, 3) << clip->Name();
}

TEST_F(BakedSound, ABlastBesideThePlayerStandsOverHisShotWithoutDeafeningHim) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // A barrel that goes off beside him, at the 0.9 of the red barrel, is the loudest thing he hears, yet three of them
    // at once leave room before the mix clips.
    const double shot = MomentDecibels(Heard("Звук/Выстрел", 0.2f)).back();
    const Samples blast = Heard("Звук/Взрыв", 0.9f);
    EXPECT_GT(MomentDecibels(blast).back() - shot, 6);
    EXPECT_LT(MomentDecibels(blast).back() - shot, 12);
    EXPECT_LT(PeakDecibels(blast) + 20 * std::log10(3), -1);
}

TEST_F(BakedSound, WhatThePlayerHandlesPeaksNearHisShot) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // At the volumes the game gives them: the click of every button and of the keys that press one, as a chest opens
    // and closes, at the volume of the source that plays it; the reload at 0.2 like the shot; eating and healing at
    // 0.85, with the click of the button that uses them; and the loops of the timed actions at 0.85, which must also
    // stand over the rain.
    const double shot = PeakDecibels(Heard("Звук/Выстрел", 0.2f));
    const struct {
        const char* key;
        float volume;
        double over;
    } cases[] = {{"Звук/Клик", kClickVolume, 3},
                 {"Звук/Перезарядка", 0.2f, 3},
                 {"Звук/Сбор ягод", 0.85f, 3},
                 {"Звук/Обыск", 0.85f, 3},
                 {"Звук/Розжиг", 0.85f, 3}};
    for (const auto& [key, volume, over] : cases) {
        EXPECT_NEAR(PeakDecibels(Heard(key, volume)), shot, over) << key;
    }
    for (const char* key : {"Звук/Еда", "Звук/Лекарство"}) {
        EXPECT_NEAR(PeakDecibels(WithTheClick(key, 0.85f)), shot, 3) << key;
    }
}

/// The loudest sample of a shipped clip that is not streamed, as the game decodes it, in steps of a 16-bit sample.
int DecodedPeak(AudioClip& clip) {
    std::vector<int16_t> samples(static_cast<size_t>(clip.Length() * kAudioRate) * clip.Channels());
    samples.resize(clip.Open(0)->Read(samples));
    if (samples.empty()) return 0;
    return std::abs(std::ranges::max(samples, {}, [](int16_t sample) { return std::abs(sample); }));
}

TEST_F(BakedSound, EveryShippedSoundLoadsNeitherClippedNorSilent) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    const auto clips = Resources::LoadAll<AudioClip>("");
    EXPECT_FALSE(clips.empty());
    for (const auto& clip : clips) {
        EXPECT_TRUE(clip->Load()) << clip->Name();
        if (clip->IsStreamed()) continue;
        const int peak = DecodedPeak(*clip);
        EXPECT_LT(peak, 32000) << clip->Name() << " clips";
        // The rain is kept far down in its file, under what the player does; other sounds no lower than -20 dBFS.
        EXPECT_GT(peak, clip->Channels() == 2 ? 800 : 3200) << clip->Name() << " is all but silent";
    }
}

TEST_F(BakedSound, WhatThePlayerDoesPeaksNearFullScaleAndTheWorldAboutHimFarBelow) {
    ASSERT_TRUE(Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack));
    // The player's shots, reloads, blows, steps and clicks use their files to the full, between -4 and 0 dBFS once
    // decoded; the sounds about him, the rain, the fire and the lightning, stay 8 dB or more under them.
    const auto decibels = [](std::string_view key) {
        return 20 * std::log10(DecodedPeak(*Resources::Load<AudioClip>(key)) / 32768.0);
    };
    for (const char* key : {"Звук/Выстрел", "Звук/Оружие/Пистолет", "Звук/Оружие/Автомат", "Звук/Оружие/Обрез",
                            "Звук/Оружие/Винтовка", "Звук/Перезарядка", "Звук/Оружие/Нож", "Звук/Оружие/Топор",
                            "Звук/Шаги/Гравий 1", "Звук/Шаги/Гравий 2", "Звук/Шаги/Гравий 3", "Звук/Клик"}) {
        EXPECT_GT(decibels(key), -4) << key;
    }
    for (const char* key : {"Звук/Дождь", "Звук/Костёр", "Звук/Удар молнии"}) EXPECT_LT(decibels(key), -11) << key;
}

}  // namespace
}  // namespace cinder::bake

/*
 * Checks how the character's settings travel as text: any text is normalized to one full, ordered
 * form, and that form can be captured from the preferences, applied back to them or merged three
 * ways. The helpers build single entries exactly as the normalized text spells them, so most
 * expectations are plain substring searches. The later tests share the same started session but
 * look at the music instead: what plays first, and what survives a fade, a change of context or a
 * skip.
 */
#include <string>

#include <fmt/format.h>

#include "client/shell/audio/music_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/sync/character_settings_snapshot.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

namespace Snapshot = CharacterSettingsSnapshot;

// Doubled braces are the formatter's escape for literal ones. The value stands in quotes whatever
// its type, so numbers travel as text too. Nothing is escaped, so a key or value with a quote in
// it would break the JSON.
std::string Entry(std::string_view key, std::string_view type, std::string_view value) {
    return fmt::format(R"({{"key":"{}","type":"{}","value":"{}"}})", key, type, value);
}

std::string Text(std::string_view entries) {
    return fmt::format(R"({{"version":2,"values":[{}]}})", entries);
}

// Compares characters, not parsed JSON, so it relies on the normalized text having the same field
// order as Entry and no spaces.
bool Holds(const std::string& text, std::string_view key, std::string_view type, std::string_view value) {
    return text.find(Entry(key, type, value)) != std::string::npos;
}

class Snapshots : public Play {
protected:
    void SetUp() override { session.Start(); }
    static Preferences& Store() { return Service<Preferences>(); }
};

TEST_F(Snapshots, EveryTextIsNormalizedToTheSixtySettings) {
    const std::string defaults = Snapshot::Normalize();
    EXPECT_EQ(Snapshot::Normalize("{}"), defaults);
    EXPECT_EQ(Snapshot::Capture(), defaults);
    EXPECT_TRUE(defaults.starts_with(R"({"version":2,"values":[)" + Entry("settings_showDebugInfo", "i", "0")));

    struct Case {
        std::string entries;
        std::string key, type, expected;
    };
    // Each case gives raw entries and the one entry expected in their place. A number out of range
    // is clamped (500 frames become 120), while a wrong type, a non-finite float or an unknown
    // language gives way to the setting's fallback. Of two entries with one key the last wins.
    // 0.30000001 and 0.3 are the same float, so the shorter spelling comes out.
    for (const auto& [entries, key, type, expected] : {
             Case{Entry("settings_fps", "i", "500"), "settings_fps", "i", "120"},
             {Entry("settings_fps", "f", "90"), "settings_fps", "i", "60"},
             {Entry("settings_camSmooth", "f", "NaN"), "settings_camSmooth", "f", "0.5"},
             {Entry("settings_camSmooth", "f", "Infinity"), "settings_camSmooth", "f", "0.5"},
             {Entry("settings_musicVolume", "f", "0.30000001"), "settings_musicVolume", "f", "0.3"},
             {Entry("settings_language", "s", "de"), "settings_language", "s", "ru"},
             {Entry("settings_hideChat", "i", "1") + "," + Entry("settings_hideChat", "i", "0"), "settings_hideChat",
              "i", "0"},
             {Entry("keybind_Map", "i", "670"), "keybind_Map", "i", "509"},
         }) {
        EXPECT_TRUE(Holds(Snapshot::Normalize(Text(entries)), key, type, expected)) << entries;
    }
    // A long text of nothing but blanks holds no entries, so it too ends as the defaults.
    EXPECT_EQ(Snapshot::Normalize(std::string(65'536, ' ')), defaults);
}

TEST_F(Snapshots, ALocalKeyBeyondTheSyncedRangeIsKeptWhenItsTextComesBack) {
    Store().SetInt("keybind_Map", 670);  // F16
    const std::string captured = Snapshot::Capture();
    EXPECT_TRUE(Holds(captured, "keybind_Map", "i", "509"));
    // The captured text says 509 where the store says 670. Since 509 is just what 670 is captured
    // as, applying it must not overwrite the local key.
    Snapshot::Apply(captured);
    EXPECT_EQ(Store().GetInt("keybind_Map"), 670);

    // 105 differs from the captured 509, so this is a real change and replaces 670.
    Snapshot::Apply(Text(Entry("keybind_Map", "i", "105")));
    EXPECT_EQ(Store().GetInt("keybind_Map"), 105);
}

TEST_F(Snapshots, AMergeKeepsWhatThisDeviceChangedAndTakesTheRestFromTheServer) {
    const std::string baseline = Text(Entry("settings_hideChat", "i", "0") + "," + Entry("settings_fps", "i", "60"));
    const std::string local = Text(Entry("settings_hideChat", "i", "0") + "," + Entry("settings_fps", "i", "90"));
    const std::string remote = Text(Entry("settings_hideChat", "i", "1") + "," + Entry("settings_fps", "i", "30"));
    // The chat setting is the same in baseline and local, so the remote 1 is taken. The frame rate
    // went from 60 to 90 locally, so 90 stays although the remote side changed it too, to 30.
    const std::string merged = Snapshot::Merge(baseline, local, remote);
    EXPECT_TRUE(Holds(merged, "settings_hideChat", "i", "1"));
    EXPECT_TRUE(Holds(merged, "settings_fps", "i", "90"));
}

TEST_F(Snapshots, AppliedSettingsTakeEffect) {
    EXPECT_FALSE(SettingsMenuUi::VoiceToggleMode());
    Snapshot::Apply(Text(Entry("settings_voiceToggleMode", "i", "1") + "," + Entry("settings_fps", "i", "45")));
    EXPECT_EQ(Store().GetInt("settings_fps"), 45);
    EXPECT_TRUE(SettingsMenuUi::VoiceToggleMode());
    EXPECT_EQ(Screen::TargetFrameRate(), 45);
}

// Music
// ----------------------------------------------------------------------------------------------------------------

TEST_F(Snapshots, TheMenusFirstTrackPlaysFromTheFirstFrame) {
    RunFrames(1);
    const MusicManager& music = *MusicManager::Instance;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.CurrentTrackName(), "Пепел");
}

TEST_F(Snapshots, APlaylistStartedWhileTheMusicFadesOutPlaysOn) {
    RunFor(2s);
    MusicManager& music = *MusicManager::Instance;
    ASSERT_TRUE(music.IsPlaying());
    music.StopMusic();
    // Five frames leave the fade under way when the new playlist starts. The four seconds after it
    // give the old fade time to end, which must not stop the new track.
    RunFrames(5);
    music.SwitchContext(MusicManager::MusicContext::Pvp);
    RunFor(4s);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.CurrentTrackName(), "Пустошь");
}

TEST_F(Snapshots, GoingIntoTheWorldKeepsTheTrackAndSkippingMovesOn) {
    RunFor(2s);
    MusicManager& music = *MusicManager::Instance;
    const std::string playing = music.CurrentTrackName();
    music.SwitchContext(MusicManager::MusicContext::Game);
    RunFor(2s);
    EXPECT_EQ(music.CurrentTrackName(), playing);
    music.SkipTrack();
    RunFor(2s);
    EXPECT_NE(music.CurrentTrackName(), playing);
    music.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(MusicManager::SavedVolume(), 1);
}

}  // namespace
}  // namespace cinder

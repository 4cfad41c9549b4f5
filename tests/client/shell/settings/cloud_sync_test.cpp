#include <string>

#include "client/net/tcp_game_client.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/audio/mixer.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "tests/client/shell/settings/world_play.h"

namespace cinder {
namespace {

// Reads and writes go to the same script; only the presence of a "settings" field tells a write
// from a read.
constexpr std::string_view kScript = "player/character_settings.php";

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa". The part must not be empty, since that would match at every position.
size_t CountOf(const std::string& text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class CloudSync : public WorldPlay {
protected:
    // Builds the list anew from all that the server has received, so indexes count from the start
    // of the test and run on through session restarts. Take it again after waiting; an earlier
    // copy does not grow.
    std::vector<standin::WebRequest> Writes() {
        std::vector<standin::WebRequest> writes;
        for (auto& request : server.web.Received(kScript)) {
            if (request.fields.contains("settings")) writes.push_back(request);
        }
        return writes;
    }
    static Preferences& Store() { return Service<Preferences>(); }
    /// Ends the client as a kill or a lost display does, with no step of its own: the preferences stay as they stood.
    void EndWithoutQuitting() {
        // The copies must be taken before Quit, which may still write to the store. Afterwards
        // they are put back over whatever quitting left.
        const std::filesystem::path file = session.DataFolder() / "preferences.db";
        std::vector<std::pair<std::filesystem::path, Bytes>> stood;
        // SQLite keeps recent commits in the "-wal" file until they are moved into the main one,
        // so restoring the database alone could lose or mix changes. A file that cannot be read is
        // put back empty.
        for (const char* part : {"", "-wal"}) {
            const std::filesystem::path copy = file.native() + part;
            stood.emplace_back(copy, ReadFileBytes(copy).value_or(Bytes{}));
        }
        session.Quit();
        for (const auto& [copy, bytes] : stood) ASSERT_TRUE(ReplaceFile(copy, bytes));
        // The "-shm" file is SQLite's index of the log and would describe the one that Quit left,
        // not the one just restored. SQLite builds it again when the database is opened.
        ASSERT_TRUE(RemoveFile(file.native() + "-shm"));
    }
};

TEST_F(CloudSync, ALoginReadsThenWritesAndEditsAreSentTogetherOnceTheyRest) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    const auto requests = server.web.Received(kScript);
    ASSERT_GE(requests.size(), 2u);
    // The first request only asks for the server's copy. The write that follows carries the full
    // set of 60 keys, though the player has changed nothing yet.
    EXPECT_EQ(requests[0].fields.size(), 3u);
    EXPECT_FALSE(requests[0].fields.contains("settings"));
    EXPECT_EQ(CountOf(Writes()[0]["settings"], R"("key":)"), 60u);

    Store().SetInt("settings_hideChat", 1);
    // Shorter than the 1.5 seconds for which edits must rest, so the second edit falls within the
    // first one's wait and both have to leave together.
    RunFor(0.6s);
    Store().SetInt("settings_fps", 90);
    const double lastEdit = Time::UnscaledNow();
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 2; }, 10s));
    // The wait is measured from the last edit, not from the first.
    EXPECT_GE(Time::UnscaledNow() - lastEdit, 1.5);
    // Long enough for a further write to show itself if the two edits had been sent separately.
    RunFor(3s);
    ASSERT_EQ(Writes().size(), 2u);
    const std::string sent = Writes()[1]["settings"];
    EXPECT_NE(sent.find(R"({"key":"settings_hideChat","type":"i","value":"1"})"), std::string::npos);
    EXPECT_NE(sent.find(R"({"key":"settings_fps","type":"i","value":"90"})"), std::string::npos);
}

TEST_F(CloudSync, AConflictKeepsThisDevicesEditAndFollowsTheServerInTheRest) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    // Lets the answer to the first write arrive, so that the edit below starts from a settled
    // revision.
    RunFor(1s);
    // What the server holds after the last write, which another device then overwrote.
    const std::string revision = std::to_string(std::stoi(Writes().back()["revision"]) + 1);

    const std::string theirs = R"({"version":2,"values":[{"key":"settings_hideChat","type":"i","value":"1"},)"
                               R"({"key":"settings_fps","type":"i","value":"30"}]})";
    // The refusal carries the server's present copy and revision. The playerId has to be this
    // character's own, since an answer for another one ends the sync.
    server.web.ReplyNext(std::string(kScript), {R"({"ok":false,"error":"conflict","exists":true,"playerId":)" +
                                                    std::to_string(server.accounts.FindCharacter("Путник")->id) +
                                                    R"(,"revision":)" + revision + R"(,"settings":)" + theirs + "}",
                                                409});
    Store().SetInt("settings_fps", 90);
    ASSERT_TRUE(RunUntil([&] { return Writes().size() >= 3; }, 10s));
    // The repeated write builds on the revision from the refusal; with the old one it would be out
    // of date again.
    EXPECT_EQ(Writes()[2]["revision"], revision);
    RunFor(1s);
    // Both sides changed the frame rate, 90 here against 30 there, and the edit not yet sent wins.
    // The chat setting was untouched here, so the server's value is taken.
    EXPECT_EQ(Store().GetInt("settings_fps"), 90);
    EXPECT_EQ(Store().GetInt("settings_hideChat"), 1);
}

TEST_F(CloudSync, ADeadServerIsAskedAgainAfterTenSecondsAndAStrangeCharacterEndsTheSync) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    RunFor(1s);

    server.web.ReplyNext(std::string(kScript), {"", 500});
    Store().SetInt("settings_hideChat", 1);
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 2; }, 10s));
    // Stops short of the ten seconds, so no repeat may have come yet; the wait below then reaches
    // to 13 seconds, within which it must.
    RunFor(8s);
    EXPECT_EQ(Writes().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 3; }, 5s));
    // The repeat carries the same settings as the failed write, so nothing edited is lost by the
    // failure.
    EXPECT_EQ(Writes()[1]["settings"], Writes()[2]["settings"]);
    RunFor(1s);

    // The answer reports success but for another character, so this device must stop sending its
    // settings.
    server.web.ReplyNext(std::string(kScript), {R"({"ok":true,"exists":true,"playerId":999999,"revision":1})"});
    Store().SetInt("settings_hideChat", 0);
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 4; }, 10s));
    Store().SetInt("settings_fps", 45);
    // Covers both the rest after an edit and the ten seconds before a repeat, so a sync still
    // alive would have written by now.
    RunFor(15s);
    EXPECT_EQ(Writes().size(), 4u);
}

TEST_F(CloudSync, AnEditThatTheServerNeverGotIsSentAfterARestart) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    RunFor(1s);
    server.web.ReplyNext(std::string(kScript), {"", 503});
    Store().SetInt("settings_hideChat", 1);
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 2; }, 10s));
    // Time for the failure to arrive, but not for the repeat after ten seconds: when the session
    // restarts, only this device knows of the edit.
    RunFor(1s);

    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
    // The server's record outlives the restart, so the third write is the first one from the new
    // session. The longer limit leaves room for the whole login.
    ASSERT_TRUE(RunUntil([&] { return Writes().size() == 3; }, 40s));
    EXPECT_NE(Writes()[2]["settings"].find(R"({"key":"settings_hideChat","type":"i","value":"1"})"), std::string::npos);
}

TEST_F(CloudSync, ALanguageChosenInTheStartMenuHoldsInTheWorldAndAfterARestart) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    // Each pass moves on from the language the last one left, so a single click on Next reaches
    // the one named here.
    for (const std::string_view chosen : {"en", "ru"}) {
        SCOPED_TRACE(chosen);
        session.Restart();
        RunFrames(2);
        player.Click("MainMenu/SettingsButton").Click("MenuSettings/Window/Language/Next");
        ASSERT_EQ(LocalizationManager::CurrentLanguage(), chosen);
        player.Click("MenuSettings/Window/Close");
        // The first login meets a server copy in the other language; the second finds what the
        // first one wrote, with no answer replaced.
        for (int login = 0; login < 2; ++login) {
            // The server's copy, written on another device before the choice, names the other language.
            const std::string other = chosen == "en" ? "ru" : "en";
            if (login == 0)
                server.web.ReplyNext(std::string(kScript),
                                     {R"({"ok":true,"exists":true,"playerId":)" +
                                      std::to_string(server.accounts.FindCharacter("Путник")->id) +
                                      R"(,"revision":1,"settings":{"version":2,"values":[{"key":"settings_language",)"
                                      R"("type":"s","value":")" +
                                      other + R"("}]}})"});
            player.Click("MainMenu/PlayButton").WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
            ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
            RunFor(3s);
            EXPECT_EQ(LocalizationManager::CurrentLanguage(), chosen);
            // The choice has to go up to the server as well, or the old language would come back
            // from there at a later login.
            EXPECT_NE(Writes().back()["settings"].find(R"("key":"settings_language","type":"s","value":")" +
                                                       std::string(chosen) + '"'),
                      std::string::npos);
            session.Restart();
            RunFrames(2);
            EXPECT_EQ(LocalizationManager::CurrentLanguage(), chosen);
        }
    }
}

// Departs from a check of the preferences every half second: a change goes into the character's cache in its own
// frame, or a kill in that half second let the next login bring the older language back.
TEST_F(CloudSync, ALanguageChosenInTheWorldHoldsWhenTheGameEndsAtOnceByQuittingOrBeingKilled) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "quit");
        // Lets the sync of the last login come to rest, so the change below is the only thing in
        // flight.
        RunFor(3s);
        const std::string chosen = LocalizationManager::CurrentLanguage() == "en" ? "ru" : "en";
        LocalizationManager::SetLanguage(chosen);
        // Exactly one frame: the change has to be kept within it, since neither ending leaves time
        // for a later check.
        RunFrames(1);
        killed ? EndWithoutQuitting() : session.Quit();
        session.Restart();
        RunFrames(2);
        // Checked before the login, for the start menu, and again after it, when the character's
        // cache and the server's copy have had their say.
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), chosen);
        player.Click("MainMenu/PlayButton").WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
        RunFor(3s);
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), chosen);
    }
}

TEST_F(CloudSync, AnotherCharacterWithoutSettingsStartsFromTheDefaultsInTheLanguageInUse) {
    Service<Platform>().language = "en";
    LogIn();
    // The second character belongs to the same account, so it appears in the same list without
    // another sign-in.
    server.accounts.AddCharacter(*server.accounts.FindAccount(server.accounts.FindCharacter("Путник")->accountId),
                                 "Лиса");
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), "en");
    Store().SetInt("settings_hideChat", 1);
    // Waits until the first character's edit has reached the server, so that the chat setting is
    // his and must not pass to the other.
    ASSERT_TRUE(RunUntil([&] { return Writes().size() >= 2; }, 10s));

    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("Лиса", 30s).Click("Лиса").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    RunFor(3s);
    // The language stays with the device while the rest returns to defaults: the hidden chat set
    // to 1 for the first character reads 0 for this one.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en");
    EXPECT_EQ(Store().GetInt("settings_hideChat"), 0);
    EXPECT_NE(Writes().back()["settings"].find(R"({"key":"settings_language","type":"s","value":"en"})"),
              std::string::npos);
}

/// By keyboard and mouse, and by touch.
class CloudSyncOnEachDevice : public CloudSync, public testing::WithParamInterface<bool> {
protected:
    // Runs after the base fixture is built and before the test body, so the kind of device is
    // settled before anyone logs in.
    CloudSyncOnEachDevice() { Service<Platform>().isMobile = GetParam(); }
};

TEST_P(CloudSyncOnEachDevice, AnotherCharacterStartsFromTheDefaultHudLayoutAndTheFirstKeepsHis) {
    constexpr std::string_view kMoved = "MiniMap";
    LogIn();
    server.accounts.AddCharacter(*server.accounts.FindAccount(server.accounts.FindCharacter("Путник")->accountId),
                                 "Лиса");
    // What the layout editor stores when the player saves: another preset, an element moved and enlarged.
    HudLayoutManager::SetActivePreset(1, false);
    // Moves the element by 40 and -25 and enlarges it to 1.4, so that no value checked later
    // equals its default of 0 or 1.
    HudLayoutManager::SetState(kMoved, {40, -25}, false, 1.4f, 1);
    HudLayoutManager::Save();
    HudLayoutManager::Apply();
    ASSERT_TRUE(RunUntil([&] { return Writes().size() >= 2; }, 10s));

    // A fatal assertion inside the lambda leaves only the lambda, so the checks after a failed
    // login still run and may fail with it.
    const auto enter = [&](const char* name) {
        session.Restart();
        RunFrames(2);
        player.Click("MainMenu/PlayButton").WaitFor(name, 30s).Click(name).Click("PlayButton");
        ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
        RunFor(3s);
    };
    enter("Лиса");
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 0);
    EXPECT_EQ(HudLayoutManager::GetState(kMoved).Offset.x, 0);
    EXPECT_EQ(HudLayoutManager::GetState(kMoved).EffectiveScale(), 1);
    // The stored layout must be empty as well, not only the one in use.
    EXPECT_EQ(Store().GetString("hud_layout_v2_p2"), "");

    // The first character gets his own layout back, which shows that the other's defaults did not
    // overwrite it.
    enter("Путник");
    EXPECT_EQ(HudLayoutManager::ActivePreset(), 1);
    EXPECT_EQ(HudLayoutManager::GetState(kMoved).Offset.x, 40);
    EXPECT_FLOAT_EQ(HudLayoutManager::GetState(kMoved).EffectiveScale(), 1.4f);
}

// The values come as false and then true and are given names, so a failure says which kind of
// device it concerns.
INSTANTIATE_TEST_SUITE_P(, CloudSyncOnEachDevice, testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Desktop"; });

TEST_F(CloudSync, SoundMutedInTheStartMenuStaysMutedInTheWorld) {
    LogIn();
    ASSERT_TRUE(RunUntil([&] { return !Writes().empty(); }, 10s));
    RunFor(1s);
    session.Restart();
    RunFrames(2);
    // The button below is expected to turn the sound off, so the test first makes sure that it is
    // on.
    ASSERT_FALSE(SettingsMenuUi::IsMuteAllSound());
    player.Click("MainMenu/SettingsButton").Click("MenuSettings/Window/MuteAllSound");
    ASSERT_TRUE(SettingsMenuUi::IsMuteAllSound());
    player.Click("MenuSettings/Window/Close");
    // The server's copy, written on another device before the choice, has the sound on.
    server.web.ReplyNext(
        std::string(kScript),
        {R"({"ok":true,"exists":true,"playerId":)" + std::to_string(server.accounts.FindCharacter("Путник")->id) +
         R"(,"revision":1,"settings":{"version":2,"values":[{"key":"settings_muteAllSound",)"
         R"("type":"i","value":"0"}]}})"});
    player.Click("MainMenu/PlayButton").WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    RunFor(3s);
    EXPECT_TRUE(SettingsMenuUi::IsMuteAllSound());
    // The mixer itself must be silent: a setting that reads muted without being applied would pass
    // the line above.
    EXPECT_FLOAT_EQ(Service<Mixer>().Volume(), 0);
    // The mute also goes up to the server and replaces the 0 that its copy held.
    EXPECT_NE(Writes().back()["settings"].find(R"({"key":"settings_muteAllSound","type":"i","value":"1"})"),
              std::string::npos);
}

}  // namespace
}  // namespace cinder

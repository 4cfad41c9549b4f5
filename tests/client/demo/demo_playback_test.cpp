/*
 * Works the demo window and the playback screen as a viewer does, by keys, buttons and the texts
 * on screen. The usual path is to write a recording into the Demos folder, open the client's root
 * template, press F8 and click the watch button, after which the same TcpGameClient instance
 * reports that it plays a demo. The fixture provides a PlayersOutlet that says it exists, which is
 * what lets a recording be opened. The language is shared state and the expected texts are mostly
 * Russian, so a test that switches it also switches it back.
 */
#include <gmock/gmock.h>

#include "client/demo/demo_files.h"
#include "client/demo/demo_playback_client.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/play/play.h"
#include "tools/standin/demo_writer.h"

namespace cinder {
namespace {

using testing::HasSubstr;

/// A signed-in player in the character menu: the registry is there, but no character walks yet.
struct CharacterMenuPlayers final : PlayersOutlet {
    bool Exists() const override { return true; }
};

class DemoPlayback : public Play {
protected:
    void SetUp() override { ProvideService<PlayersOutlet, CharacterMenuPlayers>(); }

    /// Twenty seconds of a recorded session, with a note from the server at its end.
    void Record(std::string_view name, int seconds = 20) {
        DemoWriter writer({.nick = "Бродяга", .startedUtc = "2026-01-05T09:00:00.0000000Z"});
        // Playback starts from a finished keyframe, so there has to be one, though it may be
        // empty. With no login in it, no scene is changed.
        writer.KeyframeStart(0, 5).KeyframeEnd(0);
        // One packet a second, the last at the same time as the note: 20 seconds give a duration
        // of 20000 ms, shown as "00:20".
        for (int second = 1; second <= seconds; ++second)
            writer.Packet(second * 1000, ModeratorOnlineMsg::kId,
                          MessageCodec::Pack(ModeratorOnlineMsg{.count = second}));
        writer.Note(seconds * 1000, "Запись окончена");
        const auto path = session.DataFolder() / "Demos" / (std::string(name) + ".cbdemo");
        ASSERT_TRUE(ReplaceFile(path, writer.Part()));
    }

    void EnterCharacterMenu() {
        // Opens the client directly, without going through a login, and lets frames pass before
        // the test presses anything.
        player.Open(TcpGameClient::kRootTemplate);
        RunFrames();
    }
};

TEST_F(DemoPlayback, AnEmptyFolderSaysWhereRecordingsGo) {
    player.Press(KeyCode::F8);
    EXPECT_TRUE(player.Sees("Демки на устройстве"));
    EXPECT_TRUE(player.Sees("Файлов нет. Скопируйте .cbdemo в папку (кнопка «Открыть папку»)."));
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_TRUE(player.Sees(R"(No files. Copy a .cbdemo into the folder ("Open the folder" button).)"))
        << "in the language changed to";
    // Must come before the last check: in English the Russian title would be missing even if the
    // window had stayed open.
    LocalizationManager::SetLanguage("ru");
    player.Press(KeyCode::F8);
    EXPECT_FALSE(player.Sees("Демки на устройстве"));
}

TEST_F(DemoPlayback, WithoutSigningInARecordingCannotBeWatched) {
    Record("утро");
    // Replaces the fixture's outlet with the default one, with which the client does not count as
    // being in the character menu.
    ProvideService<PlayersOutlet>();
    player.Press(KeyCode::F8).Click("▶ Смотреть");
    EXPECT_TRUE(player.Sees("Откройте демку из меню выбора персонажа"));
    // The refusal is already on screen when the language changes, so it has to be rebuilt in the
    // new one and not kept as finished text.
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_TRUE(player.Sees("Open a demo from the character menu")) << "in the language changed to";
    LocalizationManager::SetLanguage("ru");
}

TEST_F(DemoPlayback, ARecordingPlaysPausesSpeedsUpAndEndsInTheStartMenu) {
    Record("утро");
    EnterCharacterMenu();
    player.Press(KeyCode::F8);
    EXPECT_TRUE(player.Sees("утро"));
    player.Click("▶ Смотреть").WaitFor("PlayerTitle");
    // The title joins the nick from the header with the day and month of startedUtc, 2026-01-05.
    EXPECT_THAT(player.Read("PlayerTitle"), HasSubstr("Бродяга  ·  05.01"));
    EXPECT_TRUE(TcpGameClient::Instatnce->IsDemoPlayback());
    EXPECT_EQ(player.Read("Duration"), "00:20");

    player.Press(KeyCode::Space);
    player.WaitFor("пауза");
    EXPECT_EQ(player.Read("Pause/Label"), "▶");
    // Space resumes, and two clicks take the speed from x1 over x2 to x4. What is left of the 20
    // seconds then needs at most about 5, well within the wait below.
    player.Press(KeyCode::Space).Click("Speed").Click("Speed");
    player.WaitFor("x4");

    player.WaitFor("конец записи", Seconds(10));
    EXPECT_EQ(player.Read("Position"), "00:20");
    EXPECT_EQ(player.Read("PlayerStatus"), "Сервер: Запись окончена");

    player.Click("Exit");
    EXPECT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce; }));
    EXPECT_FALSE(DemoPlaybackClient::Active());
}

TEST_F(DemoPlayback, JumpsMoveTenSecondsAndHidingLeavesAButton) {
    // A minute long, so that two jumps of ten seconds stay clear of the end.
    Record("вечер", 60);
    EnterCharacterMenu();
    player.Press(KeyCode::F8).Click("▶ Смотреть").WaitFor("PlayerTitle");
    // Paused first, so that only the jumps move the clock: 10 + 10 = 20 seconds, then 10 back.
    player.Press(KeyCode::Space).Press(KeyCode::RightArrow).Press(KeyCode::RightArrow);
    player.WaitFor("00:20");
    player.Press(KeyCode::LeftArrow).WaitFor("00:10");

    player.Click("Hide");
    EXPECT_FALSE(player.Finds("PlayerTitle"));
    // With the panel hidden, the button that brings it back still shows the position.
    player.WaitFor("Демка 00:10").Click("Show");
    EXPECT_TRUE(player.Finds("PlayerTitle"));
}

TEST_F(DemoPlayback, AtTheEndTheNextFileOfTheFolderIsOfferedEvenOneCopiedInMeanwhile) {
    Record("утро", 2);
    EnterCharacterMenu();
    player.Press(KeyCode::F8).Click("▶ Смотреть").WaitFor("конец записи", 5s);
    EXPECT_FALSE(player.Finds("Next")) << "the only file";

    // Written while the first recording stands at its end, so the folder must be looked at again
    // and not only when playback begins. The name sorts after "утро", which makes it the next
    // file.
    Record("ясно", 30);
    player.WaitFor("Next").Click("Next");
    player.WaitFor("00:30");
    EXPECT_EQ(player.Read("Duration"), "00:30");
    EXPECT_FALSE(player.Finds("Next"));
}

TEST_F(DemoPlayback, SizesAndTheServersDatesAreShortened) {
    RunFrames();
    // Kilobytes are rounded down but never below 1: 1048575 / 1024 is just under 1024 and gives
    // 1023. One byte more switches to megabytes with one decimal, and 5767168 / 1048576 = 5.5.
    const std::pair<int64_t, const char*> sizes[] = {
        {0, "1 КБ"}, {100, "1 КБ"}, {1'048'575, "1023 КБ"}, {1'048'576, "1,0 МБ"}, {5'767'168, "5,5 МБ"}};
    for (const auto& [bytes, expected] : sizes) EXPECT_EQ(DemoFiles::FormatSize(bytes), expected) << bytes;

    // Texts are cut by position and not parsed as dates. The short date joins the first five
    // characters with the hour and minute, and a text of 15 characters is too short for that and
    // stays whole. The tail is the last eight characters, yet a text of nine is left as it is. The
    // row with "пн" shows that characters are counted, not UTF-8 bytes.
    const std::tuple<const char*, const char*, const char*> dates[] = {
        {"05.01.2026 09:30:15", "05.01 09:30", "09:30:15"},
        {"05.01.2026 09:3", "05.01.2026 09:3", "026 09:3"},
        {"123456789", "123456789", "123456789"},
        {"09:30", "09:30", "09:30"},
        {"", "", ""},
        {"пн.01.2026 09:30:15", "пн.01 09:30", "09:30:15"},
    };
    for (const auto& [text, shortDate, tail] : dates) {
        EXPECT_EQ(DemoFiles::ShortDate(text), shortDate) << text;
        EXPECT_EQ(DemoFiles::Tail(text), tail) << text;
    }
}

TEST_F(DemoPlayback, ARecordedKickIsNotTheViewers) {
    DemoWriter writer({.nick = "Бродяга"});
    writer.KeyframeStart(0, 1).KeyframeEnd(0);
    writer.Packet(500, ClientInformation::kId, MessageCodec::Pack(ClientInformation{.info = "Вы были ОТКЛЮЧЕНЫ"}));
    // Gives playback something to reach after the kick, so that arriving at the end proves the
    // kick did not stop it.
    writer.Packet(1000, ModeratorOnlineMsg::kId, MessageCodec::Pack(ModeratorOnlineMsg{.count = 1}));
    ASSERT_TRUE(ReplaceFile(session.DataFolder() / "Demos" / "кик.cbdemo", writer.Part()));
    EnterCharacterMenu();
    player.Press(KeyCode::F8).Click("▶ Смотреть").WaitFor("конец записи", 5s);
    EXPECT_TRUE(TcpGameClient::Instatnce->IsDemoPlayback()) << "the recorded kick sends no one away";

    player.Click("Exit");
    EXPECT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce; }));
    // Leaving must not hand the recorded text on as the reason why the viewer was disconnected.
    EXPECT_EQ(TcpGameClient::ConsumePendingDisconnectInfo(), "");
}

TEST_F(DemoPlayback, ADamagedFileIsNamedAndTheConnectionStays) {
    EnterCharacterMenu();
    // Plain text under the right extension: the file is listed and can be clicked, and only
    // reading it fails.
    ASSERT_TRUE(ReplaceFile(session.DataFolder() / "Demos" / "битая.cbdemo", std::string_view("не демка")));
    player.Press(KeyCode::F8).Click("▶ Смотреть");
    player.WaitFor("Не удалось прочитать демку: Это не файл демки CinderBarrow.");
    // The failed read must leave the client that was there before it in place and out of playback.
    EXPECT_FALSE(TcpGameClient::Instatnce->IsDemoPlayback());
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_TRUE(player.Sees("The demo could not be read: This is not a CinderBarrow demo file."))
        << "the reader's reason follows the language too";
    LocalizationManager::SetLanguage("ru");
}

}  // namespace
}  // namespace cinder

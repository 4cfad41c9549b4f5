#include "client/startup/services/log_exporter.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::HasSubstr;

class LogExport : public Play {
protected:
    LogExporter& Exporter() {
        RunFrames(2);
        Object* holder = Scenes::FindObject("LogExporter", Include::Inactive);
        EXPECT_NE(holder, nullptr);
        return holder->Require<LogExporter>();
    }
};

TEST_F(LogExport, TheRunsLinesReachTheFileAndItsCopy) {
    LogExporter& exporter = Exporter();
    Log::Warning("Медленный кадр");
    Log::Info("Вошли в лес");
    RunFor(2.5s);
    const auto written = ReadFileText(exporter.LogFilePath());
    ASSERT_TRUE(written);
    EXPECT_THAT(*written, HasSubstr("[Warning] Медленный кадр\n[Log] Вошли в лес\n"));

    player.Open("CanvasOnline");
    exporter.ExportLogs();
    ASSERT_TRUE(ReadFileText(exporter.ExportPath()));
    EXPECT_THAT(*ReadFileText(exporter.ExportPath()), HasSubstr("Вошли в лес"));
    // The player is told where to find it.
    EXPECT_TRUE(player.Sees("Журнал игры сохранён в файл " + exporter.ExportPath().string()));
}

// A name that a server sends is logged as it came, but a line break in it cannot forge a line of the file.
TEST_F(LogExport, ControlCharactersOfALoggedTextAreEscaped) {
    LogExporter& exporter = Exporter();
    Log::Info("Приглашение в друзья от {}", "Вор\n[Error] Подделка\x1b[2J\u2028");
    RunFor(2.5s);
    const auto written = ReadFileText(exporter.LogFilePath());
    ASSERT_TRUE(written);
    EXPECT_THAT(*written, HasSubstr("[Log] Приглашение в друзья от Вор\\n[Error] Подделка\\x1B[2J\\u2028\n"));
    EXPECT_THAT(*written, testing::Not(HasSubstr("\n[Error] Подделка")));
}

// A flood of lines keeps the file within its bounds: its start, its latest lines, and between them a line that says
// how much was left out.
TEST_F(LogExport, AFloodOfLinesKeepsTheStartAndTheEndOfTheRun) {
    LogExporter& exporter = Exporter();
    const std::string filler(90, '.');
    constexpr int kLines = 100'000;
    for (int line = 0; line < kLines; ++line) {
        Log::Debug("Приглашение {} {}", line, filler);  // Below what the console shows, which would drown the report.
        if (line % 5000 == 0) RunFrames();
    }
    RunFor(2.5s);
    const auto written = ReadFileText(exporter.LogFilePath());
    ASSERT_TRUE(written);
    EXPECT_LE(written->size(), LogExporter::HeadBytes + 2 * LogExporter::TailBytes + 200);
    EXPECT_THAT(*written, HasSubstr("[Log] Приглашение 0 " + filler + "\n"));
    EXPECT_THAT(*written, HasSubstr(fmt::format("[Log] Приглашение {} {}\n", kLines - 1, filler)));
    const size_t note = written->find("lines (");
    ASSERT_NE(note, std::string::npos);
    EXPECT_THAT(written->substr(written->rfind('\n', note) + 1, 12), testing::StartsWith("[Log] ... "));
    EXPECT_GT(note, LogExporter::HeadBytes - 200);
}

TEST_F(LogExport, TheJournalsButtonSaysSoOverTheJournal) {
    const LogExporter& exporter = Exporter();
    Log::Info("Вошли в лес");
    RunFor(2.5s);
    player.Open("CanvasOnline");
    (void)TakeError("[AttackUI] TcpGameClient");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    player.ScrollTo("ExportLogs").Click("ExportLogs");
    EXPECT_EQ(player.Read("JournalInformationText"), "Журнал игры сохранён в файл " + exporter.ExportPath().string());
    player.Click("JournalInformation/Ok");
    EXPECT_TRUE(JournalUI::Instance->IsOpen());
    EXPECT_FALSE(player.Finds("JournalInformation"));

    // Enter answers it as it answers the menus' notices, and does not press the button behind it again.
    player.Click("ExportLogs").Press(KeyCode::Return);
    EXPECT_FALSE(player.Finds("JournalInformation"));
    EXPECT_TRUE(JournalUI::Instance->IsOpen());
}

TEST_F(LogExport, AFailedCopySaysSo) {
    LogExporter& exporter = Exporter();
    Log::Info("Строка");
    std::filesystem::create_directories(exporter.ExportPath());  // A folder stands where the copy would go.
    player.Open("CanvasOnline");
    exporter.ExportLogs();
    EXPECT_TRUE(TakeError("Export failed"));
    EXPECT_TRUE(player.Sees("Не удалось сохранить журнал игры."));
}

}  // namespace
}  // namespace cinder

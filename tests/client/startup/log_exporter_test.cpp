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

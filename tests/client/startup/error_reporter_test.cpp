#include "client/startup/services/error_reporter.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/startup/services/error_report_consent.h"
#include "client/startup/services/report_masking.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ReportMasking, HidesSecretsAddressesAndTokens) {
    struct Case {
        const char* text;
        const char* masked;
    };
    // Only the secret itself is replaced, so the text around it stays readable:
    // "password=hunter2&x=1" becomes "password=***&x=1". A long mix of letters and digits is
    // hidden even without a telling name before it.
    const Case cases[] = {
        {"login=ivan&password=hunter2&x=1", "login=ivan&password=***&x=1"},
        {R"({"token": "abc.def", "n": 2})", R"({"token": "***", "n": 2})"},
        {"AUTH_TOKEN = q1w2e3; next", "AUTH_TOKEN = ***; next"},
        {"write to ivan.petrov+game@mail.example.ru now", "write to ***@*** now"},
        {R"(Text: {"message":"Код отправлен на Ivan@Mail.ru"})", R"(Text: {"message":"Код отправлен на ***@***"})"},
        {"Код отправлен на иван@почта.рф", "Код отправлен на ***@***"},
        {"key a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6q7R8s9T0 end", "key *** end"},
        {"a short word stays", "a short word stays"},
        {"", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(ReportMasking::Sanitize(test.text), test.masked) << test.text;
}

TEST(ReportMasking, TheLastMeaningfulLineDropsTheStampAndTheStack) {
    EXPECT_EQ(ReportMasking::LastMeaningfulLine(""), "нет лога");
    // The header line and blank lines do not count as meaningful.
    EXPECT_EQ(ReportMasking::LastMeaningfulLine("# v=1\n\n   \n"), "нет лога");
    // The last line loses its time stamp and all that follows the bar, but keeps its level.
    EXPECT_EQ(ReportMasking::LastMeaningfulLine("[10:00:00] [Log] a\n[10:00:01] [Error] Упало | at Main()\n\n"),
              "[Error] Упало");
    EXPECT_EQ(ReportMasking::Cut(std::string(5000, 'x'), 1000).size(), 1000u);
}

/// A player who has not yet been asked.
class Reports : public Play {
protected:
    // A value of -1 stands for a player who was not asked, while a refusal is stored as 0. Setting
    // it in the constructor puts it in place before the frames a test runs.
    Reports() { Service<Preferences>().SetInt(ErrorReporter::PrefConsent, -1); }

    void Consent(bool allow) { ErrorReporter::SetConsent(allow); }
    std::vector<standin::WebRequest> Sent() { return server.web.Received("diagnostics/SubmitReport.php"); }
};

TEST_F(Reports, AnErrorIsReportedOnceAndOnlyWithConsent) {
    RunFrames(2);
    player.Open(TcpGameClient::kRootTemplate);
    Log::Error("Сломалось: password=qwerty");
    // The same text again adds no second report, and the [Diag] line below is not queued at all,
    // so one report is pending.
    Log::Error("Сломалось: password=qwerty");
    Log::Error("[Diag] своё не отправляется");
    EXPECT_TRUE(TakeError("Сломалось"));
    EXPECT_TRUE(TakeError("[Diag]"));
    // Gives the reporter time to send, so that the empty list shows it is holding back.
    RunFor(6s);
    EXPECT_TRUE(Sent().empty());  // Never asked.
    EXPECT_EQ(ErrorReporter::PendingCount(), 1u);

    // The error was queued before the answer, and consent given later still sends it.
    Consent(true);
    ASSERT_TRUE(RunUntil([&] { return !Sent().empty(); }));
    const standin::WebRequest report = Sent().front();
    EXPECT_EQ(report["kind"], "error");
    EXPECT_EQ(report["message"], "Сломалось: password=***");
    EXPECT_THAT(report["log"], HasSubstr("[Error] Сломалось"));
    // Waits once more to show that a delivered report is not sent a second time.
    RunFor(6s);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Reports, AddressesAndSecretsStayOnTheDevice) {
    RunFrames(2);
    player.Open(TcpGameClient::kRootTemplate);
    const std::string token(40, 'Q');
    // The doubled braces are format escapes and appear as single ones in the log.
    Log::Info(R"(Text: {{"status":"success","message":"Код отправлен на ivan.petrov@mail.example.ru"}})");
    Log::Info("Вход: password=hunter2&token={}", token);
    Log::Error(R"(Ошибка парсинга: пустой ответ
Текст: {{"email":"иван@почта.рф"}})");
    EXPECT_TRUE(TakeError("Ошибка парсинга"));
    // Brings the file on disk up to date, as the test reads it straight away.
    ErrorReporter::Checkpoint();
    const auto sessionLog = ReadFileText(ErrorReporter::SessionLogPath());
    ASSERT_TRUE(sessionLog);
    EXPECT_THAT(*sessionLog, HasSubstr("ivan.petrov@mail.example.ru"));  // The player's own file is whole.

    Consent(true);
    ASSERT_TRUE(RunUntil([&] { return !Sent().empty(); }));
    const standin::WebRequest report = Sent().front();
    EXPECT_EQ(report["message"], "Ошибка парсинга: пустой ответ\nТекст: {\"email\":\"***@***\"}");
    // These are fragments of the addresses, so that one masked only in part would fail as well.
    for (const std::string& secret : {std::string("ivan.petrov"), std::string("иван@"), std::string("hunter2"), token})
        EXPECT_THAT(report["log"], Not(HasSubstr(secret))) << secret;
    EXPECT_THAT(report["log"], HasSubstr("Код отправлен на ***@***"));
    EXPECT_THAT(report["log"], HasSubstr("password=***&token=***"));
}

TEST_F(Reports, RefusingEmptiesTheQueueAndAManualReportKeepsItsKind) {
    RunFrames(2);
    ErrorReporter::Report("lag", "Всё медленно");
    ErrorReporter::Report("hang", "Создание персонажа: нет ответа сервера за 30 с");
    // A report of nothing but blanks is not queued, so two of the three calls count. The two that
    // do have different kinds and texts.
    ErrorReporter::Report("hang", "   ");
    EXPECT_EQ(ErrorReporter::PendingCount(), 2u);
    Consent(false);
    EXPECT_EQ(ErrorReporter::PendingCount(), 0u);
    // The fallback is -1, so reading 0 proves that the refusal was stored.
    EXPECT_EQ(Service<Preferences>().GetInt(ErrorReporter::PrefConsent, -1), 0);
}

TEST_F(Reports, TheFirstFramesMirrorTheLogSoAnEarlyCrashIsCaught) {
    // What start-up logs is on disk after the first frame, though the frame does not wait for the disk.
    RunFrames(2);
    const auto sessionLog = ReadFileText(ErrorReporter::SessionLogPath());
    ASSERT_TRUE(sessionLog);
    // The file opens with its version header, and the stamped log lines follow.
    EXPECT_THAT(*sessionLog, testing::StartsWith("# v="));
    EXPECT_THAT(*sessionLog, HasSubstr("] [Log] "));
}

TEST_F(Reports, ASessionThatNeverEndedIsReportedAsACrashNextTime) {
    RunFrames(2);
    Log::Info("Вошли в лес");
    ErrorReporter::Checkpoint();
    // Kept in memory because it is written back after the restart, in place of whatever the new
    // session's log path holds.
    const auto sessionLog = ReadFileText(ErrorReporter::SessionLogPath());
    ASSERT_TRUE(sessionLog);
    EXPECT_THAT(*sessionLog, HasSubstr("] [Log] Вошли в лес"));

    // The process dies in the foreground: the log stays, and nothing marks the session as ended.
    Consent(true);
    session.Restart();
    // Together with the restored log, this mark makes the storage look as it does after a sudden
    // death. It must be set before the first frames, in which start-up looks at it.
    Service<Preferences>().SetInt(ErrorReporter::PrefSessionRunning, 1);
    ASSERT_TRUE(ReplaceFile(ErrorReporter::SessionLogPath(), *sessionLog));
    RunFrames(2);
    // The pending file must be gone after start-up, while the report itself is awaited below.
    EXPECT_FALSE(std::filesystem::exists(ErrorReporter::CrashPendingPath()));
    player.Open(TcpGameClient::kRootTemplate);
    ASSERT_TRUE(RunUntil([&] { return !Sent().empty(); }));
    EXPECT_EQ(Sent().front()["kind"], "crash");
    // The message is built from the last meaningful line of the old log, without its stamp.
    EXPECT_EQ(Sent().front()["message"], "Вылет: [Log] Вошли в лес");
    EXPECT_THAT(Sent().front()["log"], HasSubstr("# v="));
}

TEST_F(Reports, TheCharacterMenuAsksOnce) {
    RunFrames(2);
    ErrorReportConsent::ShowIfNeeded();
    RunFrames();
    EXPECT_TRUE(player.Sees("Отчёты об ошибках"));
    player.Click("Не отправлять");
    EXPECT_FALSE(player.Sees("Отчёты об ошибках"));
    // A refusal is an answer too: consent is false but the question counts as asked, so the second
    // ShowIfNeeded shows nothing.
    EXPECT_FALSE(ErrorReporter::Consent());
    EXPECT_TRUE(ErrorReporter::ConsentAsked());
    ErrorReportConsent::ShowIfNeeded();
    RunFrames();
    EXPECT_FALSE(player.Sees("Отчёты об ошибках"));
}

}  // namespace
}  // namespace cinder

#pragma once

#include <array>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "base/log.h"
#include "base/result.h"
#include "engine/scene/component.h"

namespace cinder {

/// Collects what went wrong and, with the player's consent, sends it to the web API: logged errors and exceptions,
/// hangs that code reports, and a crash of the previous session, found at start-up from a session log that was never
/// closed. Keeps the last lines of the log, and writes them to that file every few seconds. Masks secrets before
/// anything leaves the device. A hidden service from before the first scene.
class ErrorReporter final : public Component {
public:
    static constexpr std::string_view PrefConsent = "diag_reports_consent";
    static constexpr std::string_view PrefSessionRunning = "diag_session_running";
    static constexpr std::string_view SessionLogFile = "diag_session.log";
    static constexpr std::string_view CrashPendingFile = "diag_crash_pending.log";
    static constexpr int LogLines = 300;
    static constexpr int MaxLineChars = 2000;
    static constexpr int MaxReportsPerSession = 15;
    static constexpr double MinSendInterval = 5;
    static constexpr double PersistInterval = 10;

    struct PendingReport {
        std::string kind;
        std::string message;
        std::string stack;
        /// None: the log as it is when the report is sent.
        std::optional<std::string> log;
    };

    static inline Ref<ErrorReporter> Instance;

    static void Boot();
    /// An explicit report. "hang" stays a hang; any other kind is "manual".
    static void Report(std::string_view kind, std::string_view message);
    /// Writes the session log now, before something that may take the process down.
    static void Checkpoint();

    static bool Consent();
    static void SetConsent(bool allow);
    static bool ConsentAsked();
    /// -1 when never asked, else 0 or 1.
    static int ConsentValue();

    /// False in a web browser, where nothing outlives the page to tell of a crash.
    static bool CrashDetectionSupported();
    static std::string SessionLogPath();
    static std::string CrashPendingPath();

    /// How many reports wait to be sent.
    static size_t PendingCount();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// What the log hook on other threads shares with the main thread, under its lock.
    struct Shared {
        std::mutex lock;
        std::array<std::string, LogLines> ring;
        int _ringIndex = 0;
        int _ringCount = 0;
        bool _dirty = false;
        std::deque<PendingReport> pending;
        std::set<std::string, std::less<>> SentThisSession;
        int _reportsThisSession = 0;

        void OnLog(LogLevel level, std::string_view message);
        void Enqueue(PendingReport report);
        /// The lines held, oldest first, each ending in a line feed.
        std::string SnapshotLog();
    };

    /// Writes the session log, if anything was logged since the last write, and waits until it is on disk.
    void PersistSessionLog();
    /// Hands the write to the worker thread, so that a frame never waits for the disk.
    void StartPersisting();
    /// Notes how the last write went, once it is over or, with `wait`, after waiting for it.
    void FinishPersisting(bool wait);
    void DetectPreviousCrash();
    void QueueCrashFromPreviousSession();
    static void SetSessionRunning(bool running);
    Routine Send(PendingReport report);

    static inline std::string _persistentPath;
    static inline std::optional<int> _consent;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::optional<Log::Hook> _hook;
    double _nextSendTime = 0;
    double _nextPersistTime = 0;
    std::future<Result<void>> _persisting;
    /// A folder that cannot be written is reported once, not at each save.
    bool _persistFailing = false;
    bool _sending = false;
};

}  // namespace cinder

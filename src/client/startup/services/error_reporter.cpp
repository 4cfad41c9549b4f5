/*
 * Listens to the log from any thread, keeps its latest lines in a ring and queues errors as
 * reports, all in a Shared block under one lock. The main thread does the rest in OnFrame: it
 * saves the ring to the session log at intervals and, with consent, sends one queued report at a
 * time. A stored running flag and the session log left on disk tell the next start whether the
 * last session ended in a crash. Boot has to run first, since without an instance nothing is
 * collected.
 */
#include "client/startup/services/error_reporter.h"

#include <filesystem>
#include <system_error>

#include "base/format.h"
#include "base/text.h"
#include "base/worker.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/web_host_fallback.h"
#include "client/outlets/character_menu_outlet.h"
#include "client/outlets/local_character_outlet.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/services/report_masking.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/render/window.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDiagPrefix = "[Diag]";
constexpr int kMaxMessage = 1000;
constexpr int kMaxStack = 16000;
constexpr int kMaxDeviceText = 128;
constexpr int kKeyStack = 300;
constexpr Seconds kSendTimeout{15};
constexpr std::string_view kDelivered = R"("ok":true)";

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}

std::string LocalClock(std::string_view pattern) {
    return (DateTime(Time::UtcNow()) + Time::LocalOffset()).ToString(pattern);
}

// A missing file counts as deleted and a failure is dropped, since the callers go on either way.
void DeleteFileSafe(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace

// Runs on whichever thread logs, so it touches nothing but this block. The line goes into the ring
// first, and an error or exception is then queued as a report as well.
void ErrorReporter::Shared::OnLog(LogLevel level, std::string_view message) {
    try {
        std::string line = "[" + LocalClock("HH:mm:ss") + "] [" + std::string(LevelName(level)) + "] ";
        line += message;
        line = ReportMasking::Cut(line, MaxLineChars);
        {
            const std::scoped_lock guard(lock);
            ring[static_cast<size_t>(_ringIndex)] = std::move(line);
            // Wraps round, so that after slot 299 the oldest line, in slot 0, is overwritten.
            _ringIndex = (_ringIndex + 1) % LogLines;
            _ringCount = std::min(_ringCount + 1, LogLines);
            _dirty = true;
        }
        // Outside the guarded block on purpose: Enqueue takes the same lock, and a std::mutex must
        // not be locked twice by one thread. Lines starting with "[Diag]" are the reporter's own,
        // and queuing them would let it report on itself.
        const bool isError = level == LogLevel::Error || level == LogLevel::Exception;
        if (isError && !message.starts_with(kDiagPrefix))
            Enqueue({.kind = level == LogLevel::Exception ? "exception" : "error", .message = std::string(message)});
    } catch (...) {  // NOLINT(bugprone-empty-catch): a log call never fails because of the reporter, and a failure
                     // here cannot be logged, since the log would bring it straight back into this sink.
    }
}

void ErrorReporter::Shared::Enqueue(PendingReport report) {
    // Two reports are the same when kind, message and the start of the stack agree. An error
    // logged a hundred times in a session is therefore queued once.
    std::string key = report.kind + "\n" + report.message + "\n" + ReportMasking::Cut(report.stack, kKeyStack);
    const std::scoped_lock guard(lock);
    // The sixteenth different report of a session is dropped, so a flood of errors cannot fill the
    // queue.
    if (_reportsThisSession >= MaxReportsPerSession || SentThisSession.contains(key)) return;
    SentThisSession.insert(std::move(key));
    ++_reportsThisSession;  // It counts whether or not it is ever sent.
    pending.push_back(std::move(report));
}

std::string ErrorReporter::Shared::SnapshotLog() {
    const std::scoped_lock guard(lock);
    std::string log;
    // Until the ring is full the oldest line is in slot 0; after that it is the one to be
    // overwritten next. After 310 lines the index is 10, so slots 10 to 299 are read first, then 0
    // to 9.
    const int oldest = _ringCount < LogLines ? 0 : _ringIndex;
    for (int offset = 0; offset < _ringCount; ++offset) {
        log += ring[static_cast<size_t>((oldest + offset) % LogLines)];
        log += '\n';
    }
    return log;
}

void ErrorReporter::Boot() {
    if (Instance) return;
    _persistentPath = Service<Folders>().Data().string();
    _consent.reset();  // Read anew from this application's store.
    CreatePersistentComponent<ErrorReporter>();
}

void ErrorReporter::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    // The hook holds the shared block and not `this`, so a call still running on another thread
    // keeps its buffers even if the component is destroyed. It is set before the crash check, so
    // that warnings from the check are kept too.
    _hook.emplace([shared = _shared](LogLevel level, std::string_view message) { shared->OnLog(level, message); });
    DetectPreviousCrash();
}

// Pausing and quitting both save the log and clear the running flag, so a process that ends while
// paused is not taken for a crash. Resuming sets the flag again.
void ErrorReporter::OnEnable() {
    App().OnPause.Subscribe(*this, [this](bool paused) {
        PersistSessionLog();
        SetSessionRunning(!paused);
    });
    App().OnQuit.Subscribe(*this, [this] {
        PersistSessionLog();
        SetSessionRunning(false);
    });
}

void ErrorReporter::OnDestroy() {
    _hook.reset();
    ReleaseInstance(Instance, *this);
}

std::string ErrorReporter::SessionLogPath() {
    return (fs::path(_persistentPath.empty() ? Service<Folders>().Data().string() : _persistentPath) / SessionLogFile)
        .string();
}

std::string ErrorReporter::CrashPendingPath() {
    return (fs::path(_persistentPath.empty() ? Service<Folders>().Data().string() : _persistentPath) / CrashPendingFile)
        .string();
}

// The log line is only Info, so OnLog does not queue it and the call below makes the one report. A
// kind such as "freeze" shows in the log as given but is queued as "manual".
void ErrorReporter::Report(std::string_view kind, std::string_view message) {
    if (IsBlank(message)) return;
    const std::string reportKind = kind == "hang" ? "hang" : "manual";
    Log::Info("{} {}: {}", kDiagPrefix, kind, message);
    if (Instance) Instance->_shared->Enqueue({.kind = reportKind, .message = std::string(message)});
}

void ErrorReporter::Checkpoint() {
    if (Instance) Instance->PersistSessionLog();
}

// Reads the preference once and then answers from the cached value, which SetConsent keeps in step
// with the store.
int ErrorReporter::ConsentValue() {
    if (!_consent) _consent = Service<Preferences>().GetInt(PrefConsent, -1);
    return *_consent;
}

bool ErrorReporter::ConsentAsked() {
    return ConsentValue() >= 0;
}

bool ErrorReporter::CrashDetectionSupported() {
    return !Service<Platform>().isWeb;
}

bool ErrorReporter::Consent() {
    return ConsentValue() == 1;
}

// A refusal throws away what has been gathered, both the queue and the saved crash log. An
// agreement queues the crash log that was waiting for the answer.
void ErrorReporter::SetConsent(bool allow) {
    _consent = allow ? 1 : 0;
    Service<Preferences>().SetInt(PrefConsent, *_consent);
    if (!allow) {
        if (Instance) {
            const std::scoped_lock guard(Instance->_shared->lock);
            Instance->_shared->pending.clear();
        }
        DeleteFileSafe(CrashPendingPath());
    } else if (Instance) {
        Instance->QueueCrashFromPreviousSession();
    }
}

size_t ErrorReporter::PendingCount() {
    if (!Instance) return 0;
    const std::scoped_lock guard(Instance->_shared->lock);
    return Instance->_shared->pending.size();
}

void ErrorReporter::SetSessionRunning(bool running) {
    Service<Preferences>().SetInt(PrefSessionRunning, running ? 1 : 0);
}

// Must run before this session writes its own log, because both use the same file.
void ErrorReporter::DetectPreviousCrash() {
    if (!CrashDetectionSupported()) return;
    try {
        const fs::path session = SessionLogPath();
        // The flag is still 1 only if the last session neither paused nor quit. Its log is then
        // moved aside, replacing an older crash log; otherwise it is deleted.
        if (Service<Preferences>().GetInt(PrefSessionRunning) == 1 && fs::exists(session)) {
            DeleteFileSafe(CrashPendingPath());
            fs::rename(session, CrashPendingPath());
        } else {
            DeleteFileSafe(session);
        }
    } catch (const std::exception& error) {
        Log::Warning("[Diag] Не удалось проверить прошлую сессию: {}", error.what());
    }
    // Set only after the old value has been read above, which it overwrites.
    SetSessionRunning(true);
    if (!ConsentAsked()) return;  // The file waits for the player's answer.
    if (Consent()) {
        QueueCrashFromPreviousSession();
    } else {
        DeleteFileSafe(CrashPendingPath());
    }
}

void ErrorReporter::QueueCrashFromPreviousSession() {
    if (!CrashDetectionSupported() || !fs::exists(CrashPendingPath())) return;
    const auto content = ReadFileText(CrashPendingPath());
    if (!content) {
        Log::Warning("[Diag] Не удалось прочитать отчёт о вылете: {}", content.error());
        return;
    }
    // Deleted once the text is in memory, so the same crash is not queued again at the next start.
    // A file that could not be read stays where it is.
    DeleteFileSafe(CrashPendingPath());
    // Carries its own log, so that Send attaches the lines of the crashed session and not those of
    // the current one.
    _shared->Enqueue(
        {.kind = "crash", .message = "Вылет: " + ReportMasking::LastMeaningfulLine(*content), .log = *content});
}

void ErrorReporter::PersistSessionLog() {
    StartPersisting();
    FinishPersisting(/*wait=*/true);
}

void ErrorReporter::StartPersisting() {
    if (!CrashDetectionSupported()) return;
    {
        const std::scoped_lock guard(_shared->lock);
        if (!_shared->_dirty) return;
        // Cleared before the lines are copied: a line logged in between sets it again and is at
        // worst saved twice, not missed.
        _shared->_dirty = false;
    }
    // Collects the result of the previous write before its future is replaced below.
    FinishPersisting(/*wait=*/true);
    const Platform& platform = Service<Platform>();
    std::string text = FormatInvariant("# v={0} platform={1} saved={2}\n", platform.applicationVersion, platform.name,
                                       LocalClock("yyyy-MM-dd HH:mm:ss"));
    // The text is complete before the worker gets it, so the worker needs neither the ring nor its
    // lock.
    text += _shared->SnapshotLog();
    // The worker writes in turn, so a later write never lands before an earlier one.
    _persisting =
        Service<Worker>().Run([file = SessionLogPath(), text = std::move(text), pending = App().Pending().Begin()] {
            return ReplaceFile(file, text, FileAccess::OwnerOnly);
        });
}

void ErrorReporter::FinishPersisting(bool wait) {
    if (!_persisting.valid()) return;
    if (!wait && _persisting.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taking the result leaves the future invalid, so the next call returns at once until another
    // write starts.
    const Result<void> written = _persisting.get();
    // Warns only at the first failure in a row: fail, fail, success, fail gives two warnings.
    if (!written && !_persistFailing) Log::Warning("[Diag] Не удалось сохранить лог сессии: {}", written.error());
    _persistFailing = !written;
}

void ErrorReporter::OnFrame() {
    const double now = Time::UnscaledNow();
    FinishPersisting(/*wait=*/false);
    if (now >= _nextPersistTime) {
        _nextPersistTime = now + PersistInterval;
        StartPersisting();
    }
    // One report at a time, with at least five seconds between starts. A send that takes twelve
    // seconds holds the next one back for all twelve.
    if (_sending || now < _nextSendTime) return;
    // Checked before anything leaves the queue, so reports gathered before the player agrees or
    // the client exists go on waiting.
    if (!Consent() || !TcpGameClient::Instatnce) return;
    std::optional<PendingReport> report;
    {
        const std::scoped_lock guard(_shared->lock);
        if (_shared->pending.empty()) return;
        report = std::move(_shared->pending.front());
        _shared->pending.pop_front();
    }
    _nextSendTime = now + MinSendInterval;
    StartRoutine(Send(std::move(*report)));
}

// Has to clear `_sending` on every way out, since OnFrame starts no other report while it is set.
// A report that fails to send is not queued again.
Routine ErrorReporter::Send(PendingReport report) {
    _sending = true;
    Form form;
    try {
        const TcpGameClient* client = TcpGameClient::Instatnce.Get();
        const bool connected = client && client->IsConnected();
        const std::string token = SceneLoader::SavedToken();
        std::string character;
        if (const auto local = Service<LocalCharacterOutlet>().Character()) character = local->nickName;
        // Outside the world there is no local character, so the one chosen in the menu is named
        // instead.
        if (character.empty()) character = Service<CharacterMenuOutlet>().ChosenCharacterName();
        const Platform& platform = Service<Platform>();
        // Texts are masked before they are cut, so that the masking sees them whole. Without a
        // connection the ping is sent as -1 and the loss as 0.
        form = {
            {"kind", report.kind},
            {"message", ReportMasking::Cut(ReportMasking::Sanitize(report.message), kMaxMessage)},
            {"stack", ReportMasking::Cut(ReportMasking::Sanitize(report.stack), kMaxStack)},
            {"log", ReportMasking::Sanitize(report.log ? *report.log : _shared->SnapshotLog())},
            {"client_version", platform.applicationVersion},
            {"platform", platform.name},
            {"device_model", ReportMasking::Cut(platform.deviceModel, kMaxDeviceText)},
            {"os", ReportMasking::Cut(platform.operatingSystem, kMaxDeviceText)},
            {"ram_mb", std::to_string(platform.memoryMegabytes)},
            {"gpu", ReportMasking::Cut(Service<Window>().GraphicsDeviceName(), kMaxDeviceText)},
            {"scene", Scenes::Active().Name()},
            {"connected", connected ? "1" : "0"},
            {"ping_ms", std::to_string(connected ? static_cast<int32_t>(client->LastPingRttMs()) : -1)},
            {"loss_pct", std::to_string(connected ? client->PacketLossPercent() : 0)},
        };
        if (!token.empty()) form.push_back({"authToken", token});
        if (!character.empty()) form.push_back({"character_name", character});
    } catch (const std::exception& error) {
        Log::Warning("[Diag] Не удалось собрать отчёт: {}", error.what());
        _sending = false;
        co_return;
    }
    HttpRequest request{.url = TcpGameClient::Instatnce->PhpUrl("diagnostics/SubmitReport.php"),
                        .form = std::move(form),
                        .timeout = kSendTimeout};
    WebHostFallback::Prepare(request);
    const HttpResponse response = co_await Fetch(std::move(request));
    // A successful HTTP status is not enough: the body must also contain the expected text, so
    // some other page answering at that address does not count as delivery.
    if (!response.IsSuccess() || !Contains(response.Text(), kDelivered)) {
        Log::Warning("[Diag] Отчёт не отправлен: {}", response.IsSuccess() ? response.Text() : response.errorText);
    }
    _sending = false;
}

}  // namespace cinder

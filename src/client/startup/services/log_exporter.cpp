#include "client/startup/services/log_exporter.h"

#include <string>
#include <system_error>
#include <thread>

#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

constexpr size_t kInitialCapacity = 4096;

std::string_view TypeName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Debug:
        case LogLevel::Info: return "Log";
    }
    return "Log";
}

}  // namespace

void LogExporter::Describe(TypeBuilder<LogExporter>& type) {
    type.Method("ExportLogs", &LogExporter::ExportLogs);
}

void LogExporter::OnCreate() {
    logFilePath = Service<Folders>().Data() / kLogFile;
    _pending.reserve(kInitialCapacity);
    if (const auto made = CreateFolders(logFilePath.parent_path()); !made) {
        Log::Error("[LogExporter] Failed to create log directory: {}", made.error());
    }
    std::error_code error;
    fs::remove(logFilePath, error);
    App().OnPause.Subscribe(*this, [this](bool) { FlushPending(); });
    App().OnQuit.Subscribe(*this, [this] { FlushPending(); });
}

void LogExporter::OnEnable() {
    if (_hook) return;
    // Lines of other threads are buffered too; only the main thread writes the file.
    _hook.emplace([this, main = std::this_thread::get_id()](LogLevel level, std::string_view message) {
        HandleLog(level, message);
        bool full = false;
        {
            const std::scoped_lock guard(_bufferLock);
            full = _pending.size() >= FlushThresholdChars;
        }
        if (full && std::this_thread::get_id() == main) FlushPending();
    });
}

void LogExporter::OnDisable() {
    if (!_hook) return;
    FlushPending();
    _hook.reset();
}

void LogExporter::HandleLog(LogLevel level, std::string_view message) {
    const std::scoped_lock guard(_bufferLock);
    _pending.append("[").append(TypeName(level)).append("] ").append(message).append("\n");
}

void LogExporter::FlushPending() {
    if (_flushing) return;  // A line logged while writing waits for the next flush.
    std::string text;
    {
        const std::scoped_lock guard(_bufferLock);
        if (_pending.empty()) return;
        text.swap(_pending);
        _pending.reserve(kInitialCapacity);
    }
    _flushing = true;
    const auto written = AppendToFile(logFilePath, text, FileAccess::OwnerOnly);
    _flushing = false;
    if (!written && !_writeFailing) Log::Warning("[LogExporter] Не удалось записать лог: {}", written.error());
    _writeFailing = !written;
}

void LogExporter::OnFrame() {
    const double now = Time::UnscaledNow();
    if (now < _nextFlushTime) return;
    _nextFlushTime = now + FlushInterval;
    FlushPending();
}

fs::path LogExporter::ExportPath() const {
    return Service<Folders>().Data() / kExportFile;
}

void LogExporter::ExportLogs() {
    FlushPending();
    const fs::path destination = ExportPath();
    if (!fs::exists(logFilePath)) {
        Log::Warning("[LogExporter] Файл логов отсутствует по пути {}", logFilePath.string());
        return;
    }
    std::error_code error;
    fs::copy_file(logFilePath, destination, fs::copy_options::overwrite_existing, error);
    if (error) {
        Log::Error("Export failed: {}", error.message());
    } else {
        Log::Info("Logs exported to: {}", destination.string());
    }
    // Said only when the copy is there, with where it lies, and where the player looks: the button stands in the
    // journal's settings, which cover the HUD's own panel.
    const NoticeText notice =
        error ? NoticeText::Of("log.export_failed") : NoticeText::Of("log.saved_to_file", destination.string());
    if (JournalUI::Instance && JournalUI::Instance->IsOpen()) {
        JournalUI::Instance->PanelYvedJournalEn(notice);
    } else if (MenuGameOnline::Instance) {
        MenuGameOnline::Instance->YvedCanvasPanelEn(notice);
    }
}

}  // namespace cinder

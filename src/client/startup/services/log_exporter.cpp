/*
 * Gathers log lines from all threads in one buffer and writes them to a file from the main thread:
 * at intervals, when the buffer is full, and on pause, quit, disable or export. The file is kept
 * to a limited size by holding the first lines of the run and the latest ones, with a note between
 * them for what was dropped. ExportLogs copies that file to a second one and tells the player how
 * it went.
 */
#include "client/startup/services/log_exporter.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>

#include "base/text.h"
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

/// Each entry is one line of the file, whatever text from outside it holds: a line break or a terminal's control
/// sequence in a name is written as an escape, and cannot make a line of its own.
void AppendEscaped(std::string& into, std::string_view message) {
    // The loop has no step of its own: plain ASCII moves on by one byte, and NextCodePoint moves
    // `offset` past whatever it has read.
    for (size_t offset = 0; offset < message.size();) {
        const auto byte = static_cast<unsigned char>(message[offset]);
        if (byte >= 0x20 && byte < 0x7f) {
            into.push_back(static_cast<char>(byte));
            ++offset;
            continue;
        }
        const size_t start = offset;
        const char32_t character = NextCodePoint(message, offset);
        if (character == U'\t') {
            into.push_back('\t');
        } else if (character == U'\n') {
            into.append("\\n");
        } else if (character == U'\r') {
            // The two characters are written out, so "a", a carriage return and "b" become a\rb on
            // a single line.
            into.append("\\r");
        } else if (character < 0x20 || character == 0x7f) {
            // The escape character 0x1B, for example, is written as \x1B.
            into.append(fmt::format("\\x{:02X}", static_cast<uint32_t>(character)));
        } else if ((character >= 0x80 && character <= 0x9f) || character == U'\u2028' || character == U'\u2029') {
            into.append(fmt::format("\\u{:04X}", static_cast<uint32_t>(character)));
        } else {
            // Copies the original bytes of the character unchanged, so a two-byte letter stays two
            // bytes.
            into.append(message.substr(start, offset - start));
        }
    }
}

std::string LeftOut(uint64_t lines, uint64_t bytes) {
    return fmt::format("[Log] ... {} lines ({} bytes) of this run's log are left out here ...\n", lines, bytes);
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
    // Each run starts a new file. The error is ignored, since there may be no file yet.
    fs::remove(logFilePath, error);
    App().OnPause.Subscribe(*this, [this](bool) { FlushPending(); });
    App().OnQuit.Subscribe(*this, [this] { FlushPending(); });
}

void LogExporter::OnEnable() {
    // Keeps a second enable from replacing a hook that is already in place.
    if (_hook) return;
    // Lines of other threads are buffered too; only the main thread writes the file.
    _hook.emplace([this](LogLevel level, std::string_view message) {
        HandleLog(level, message);
        bool full = false;
        {
            // The lock covers only the size check, because FlushPending takes the same lock again.
            // A buffer filled by another thread waits until the main thread flushes it.
            const std::scoped_lock guard(_bufferLock);
            full = _pending.size() >= FlushThresholdChars;
        }
        if (full && IsMainThread()) FlushPending();
    });
}

void LogExporter::OnDisable() {
    if (!_hook) return;
    // Written out while the hook is still there; after the reset no further lines arrive.
    FlushPending();
    _hook.reset();
}

void LogExporter::HandleLog(LogLevel level, std::string_view message) {
    const std::scoped_lock guard(_bufferLock);
    _pending.append("[").append(TypeName(level)).append("] ");
    AppendEscaped(_pending, message);
    _pending.append("\n");
}

void LogExporter::FlushPending() {
    if (_flushing) return;  // A line logged while writing waits for the next flush.
    std::string text;
    {
        const std::scoped_lock guard(_bufferLock);
        if (_pending.empty()) return;
        // The swap empties the buffer under the lock, and the slow write then runs without it, so
        // other threads can go on logging.
        text.swap(_pending);
        _pending.reserve(kInitialCapacity);
    }
    _flushing = true;
    const auto written = Store(text);
    _flushing = false;
    // A row of failed writes gives one warning, and a success makes the next failure worth a
    // warning again.
    if (!written && !_writeFailing) Log::Warning("[LogExporter] Не удалось записать лог: {}", written.error());
    _writeFailing = !written;
}

// Fills the head of the file first, with whole lines only, up to HeadBytes. Everything after that
// belongs to the tail, which is also held in memory so that the file can be rebuilt from it.
Result<void> LogExporter::Store(std::string_view text) {
    if (!_headSize) {
        size_t fits = 0;
        while (fits < text.size()) {
            const size_t end = text.find('\n', fits);
            const size_t next = end == std::string_view::npos ? text.size() : end + 1;
            // `next` counts from the start of the text, not of the line. With 100 bytes free and
            // lines of 60, 30 and 20 bytes, the first two fit at 90 and the third would reach 110,
            // so the head ends after the second.
            if (_written + next > HeadBytes) break;
            fits = next;
        }
        if (fits > 0) {
            if (auto written = AppendToFile(logFilePath, text.substr(0, fits), FileAccess::OwnerOnly); !written)
                return written;
            _written += fits;
            text.remove_prefix(fits);
        }
        // If everything fitted, the head stays open for the next flush.
        if (text.empty()) return {};
        // Fixed from now on: a later line goes to the tail even if it would still fit in the head.
        _headSize = _written;
    }

    _tail.append(text);
    // Up to twice TailBytes a plain append is enough, so the file is rewritten only now and then
    // and not at every flush.
    if (_tail.size() <= 2 * TailBytes) return AppendToFile(logFilePath, text, FileAccess::OwnerOnly);

    // The oldest lines of the tail give way, and the file is its head, the note and the rest of the tail again.
    const size_t end = _tail.find('\n', _tail.size() - TailBytes - 1);
    // Cuts just after a line break, so what remains is whole lines and at most TailBytes long.
    // With TailBytes at 100 and a tail of 230, the search starts at 129; a break right there gives
    // a cut of 130 and leaves 100. With no break found, the whole tail goes.
    const size_t cut = end == std::string::npos ? _tail.size() : end + 1;
    // The totals run over the whole session, because each rebuild replaces the previous note and
    // the new one must speak for all lines dropped so far.
    _omittedLines +=
        static_cast<uint64_t>(std::count(_tail.begin(), _tail.begin() + static_cast<ptrdiff_t>(cut), '\n'));
    _omittedBytes += cut;
    _tail.erase(0, cut);
    std::error_code error;
    // Shortens the file to its head, which removes the old note and the old tail before the new
    // ones are appended.
    fs::resize_file(logFilePath, *_headSize, error);
    if (error) return Fail(error.message());
    return AppendToFile(logFilePath, LeftOut(_omittedLines, _omittedBytes) + _tail, FileAccess::OwnerOnly);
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
    // Flushed first, so that the copy includes lines still waiting in the buffer.
    FlushPending();
    const fs::path destination = ExportPath();
    if (!fs::exists(logFilePath)) {
        Log::Warning("[LogExporter] Файл логов отсутствует по пути {}", logFilePath.string());
        return;
    }
    std::error_code error;
    // An earlier export is overwritten, so the export file holds only the latest copy.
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
    // The open journal comes first and the HUD second. With neither there, the result is only in
    // the log.
    if (JournalUI::Instance && JournalUI::Instance->IsOpen()) {
        JournalUI::Instance->PanelYvedJournalEn(notice);
    } else if (MenuGameOnline::Instance) {
        MenuGameOnline::Instance->YvedCanvasPanelEn(notice);
    }
}

}  // namespace cinder

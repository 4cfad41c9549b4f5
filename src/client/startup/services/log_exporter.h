#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/log.h"
#include "base/result.h"
#include "engine/scene/component.h"

namespace cinder {

/// Writes everything the client logs in one run to a file in the data folder, and copies it where the player can
/// reach it when a button asks. Placed on an authored object; each run starts a new file.
class LogExporter final : public Component {
public:
    static constexpr std::string_view kLogFile = "game_logs.txt";
    static constexpr std::string_view kExportFile = "game_logs_export.txt";
    static constexpr double FlushInterval = 2;
    static constexpr size_t FlushThresholdChars = 262'144;
    /// The file keeps the first lines of a run up to this size whole, and of the rest the latest `TailBytes` or up to
    /// twice that; a line between the two says how many were left out.
    static constexpr size_t HeadBytes = 2 * 1024 * 1024;
    static constexpr size_t TailBytes = 2 * 1024 * 1024;

    static void Describe(TypeBuilder<LogExporter>& type);

    /// Copies the run's log to the player's reach and says so on the HUD.
    void ExportLogs();
    void FlushPending();

    const std::filesystem::path& LogFilePath() const { return logFilePath; }
    /// Where an export goes on this platform.
    std::filesystem::path ExportPath() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    /// The thread that starts the program, which alone writes the file.
    static bool IsMainThread() { return std::this_thread::get_id() == MainThreadId; }

    void HandleLog(LogLevel level, std::string_view message);
    /// Puts whole lines into the file within its bounds.
    Result<void> Store(std::string_view text);

    static inline const std::thread::id MainThreadId = std::this_thread::get_id();

    std::filesystem::path logFilePath;
    std::optional<Log::Hook> _hook;
    std::mutex _bufferLock;
    std::string _pending;
    double _nextFlushTime = 0;
    bool _flushing = false;
    /// A folder that cannot be written is reported once, not at each flush.
    bool _writeFailing = false;
    /// The file's first lines, once they have reached `HeadBytes`.
    std::optional<size_t> _headSize;
    size_t _written = 0;
    /// What the file holds after its first lines and the note of what was left out.
    std::string _tail;
    uint64_t _omittedLines = 0;
    uint64_t _omittedBytes = 0;
};

}  // namespace cinder

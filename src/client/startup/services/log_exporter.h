#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "base/log.h"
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

    void HandleLog(LogLevel level, std::string_view message);

    std::filesystem::path logFilePath;
    std::optional<Log::Hook> _hook;
    std::mutex _bufferLock;
    std::string _pending;
    double _nextFlushTime = 0;
    bool _flushing = false;
    /// A folder that cannot be written is reported once, not at each flush.
    bool _writeFailing = false;
};

}  // namespace cinder

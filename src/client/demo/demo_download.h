#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "base/result.h"
#include "client/outlets/notice_text.h"

namespace cinder {

struct AdminDemoChunkMsg;

/// Fetches one recording from the game server, a chunk at a time: the next is asked for only once the last was
/// written. It is written beside its final place with ".part" added, and takes that place only when complete.
class DemoDownload {
public:
    /// Ask for the next chunk from this offset.
    struct More {
        int64_t offset = 0;
    };
    /// The recording is in place.
    struct Done {
        std::filesystem::path path;
    };
    /// The download has ended; the reason is for the player.
    struct Failed {
        NoticeText reason;
    };
    /// A chunk of another download, or one that came twice.
    struct Ignored {};
    using Outcome = std::variant<More, Done, Failed, Ignored>;

    DemoDownload() = default;
    DemoDownload(const DemoDownload&) = delete;
    DemoDownload& operator=(const DemoDownload&) = delete;
    ~DemoDownload() { Cancel(); }

    /// Opens the ".part" file. Fails with a text for the player.
    Result<void, NoticeText> Start(std::string serverPath, std::filesystem::path localPath, int64_t size, double now);
    Outcome Accept(const AdminDemoChunkMsg& chunk, double now);
    /// Ends a running download and leaves no ".part" behind.
    void Cancel();

    bool IsRunning() const { return _dlPath.has_value(); }
    const std::string& ServerPath() const { return *_dlPath; }
    int64_t Received() const { return _dlOffset; }
    int64_t Total() const { return _dlTotal; }
    /// When the download began, or took its last chunk.
    double LastHeardAt() const { return _dlLastAt; }

private:
    std::filesystem::path PartPath() const;
    /// Moves the finished file over any older copy in one step.
    Outcome FinishDownload();

    std::optional<std::string> _dlPath;
    std::filesystem::path _dlLocalPath;
    std::ofstream _dlStream;
    int64_t _dlOffset = 0;
    int64_t _dlTotal = 0;
    double _dlLastAt = 0;
};

}  // namespace cinder

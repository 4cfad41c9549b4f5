/*
 * Writes a server's recording to a ".part" file and renames it once the last chunk is in. A set
 * _dlPath is what counts as running: Start sets it after the file has opened, and FinishDownload
 * or Cancel clears it. Accept takes one chunk and returns what the caller should do next; the
 * failures it meets go through Cancel, which deletes the partial file.
 */
#include "client/demo/demo_download.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "client/shell/localization/l.h"
#include "engine/platform/storage/files.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

std::string LastSystemError() {
    return std::strerror(errno);
}

}  // namespace

fs::path DemoDownload::PartPath() const {
    fs::path part = _dlLocalPath;
    part += ".part";
    return part;
}

Result<void, NoticeText> DemoDownload::Start(std::string serverPath, fs::path localPath, int64_t size, double now) {
    if (IsRunning()) return Fail(NoticeText::Of("demo.download_running"));
    _dlLocalPath = std::move(localPath);
    const auto made = CreateFolders(_dlLocalPath.parent_path());
    _dlStream.open(PartPath(), std::ios::binary | std::ios::trunc);
    // A failed CreateFolders alone doesn't stop the start; opening the file decides. Its error is
    // preferred in the notice, as it is then the likelier cause.
    if (!_dlStream) return Fail(NoticeText::Of("demo.cannot_create", !made ? made.error() : LastSystemError()));
    _dlPath = std::move(serverPath);
    _dlOffset = 0;
    _dlTotal = size;
    _dlLastAt = now;
    return {};
}

DemoDownload::Outcome DemoDownload::Accept(const AdminDemoChunkMsg& chunk, double now) {
    // Only the chunk that continues the file is taken. After 4096 bytes a repeated chunk at offset
    // 0 is ignored, where writing it would append the same bytes twice.
    if (!IsRunning() || chunk.path != *_dlPath || chunk.offset != _dlOffset) return Ignored{};
    if (!chunk.error.empty()) {
        Cancel();
        return Failed{NoticeText::Of("demo.server_said", [error = chunk.error] { return L::SrvWithNames(error); })};
    }
    if (!chunk.data.empty()) {
        _dlStream.write(reinterpret_cast<const char*>(chunk.data.data()),
                        static_cast<std::streamsize>(chunk.data.size()));
        if (!_dlStream) {
            // The reason is read before Cancel, whose own file calls could overwrite errno.
            NoticeText reason = NoticeText::Of("demo.write_failed", LastSystemError());
            Cancel();
            return Failed{std::move(reason)};
        }
    }
    _dlOffset += static_cast<int64_t>(chunk.data.size());
    _dlTotal = chunk.totalSize;
    _dlLastAt = now;
    // The server marks the end with an empty chunk, also short of the size it gave.
    if (chunk.data.empty() || _dlOffset >= _dlTotal) return FinishDownload();
    return More{_dlOffset};
}

DemoDownload::Outcome DemoDownload::FinishDownload() {
    // Closing flushes buffered bytes, so a full disk may show only here. The rename waits for that
    // result, and an existing copy stays untouched if it fails.
    _dlStream.close();
    std::error_code error;
    if (!_dlStream.fail()) fs::rename(PartPath(), _dlLocalPath, error);
    if (_dlStream.fail() || error) {
        NoticeText reason = NoticeText::Of("demo.cannot_save", error ? error.message() : LastSystemError());
        Cancel();
        return Failed{std::move(reason)};
    }
    _dlPath.reset();
    return Done{_dlLocalPath};
}

void DemoDownload::Cancel() {
    if (!IsRunning()) return;
    _dlStream.close();
    std::error_code ignored;
    fs::remove(PartPath(), ignored);
    _dlPath.reset();
}

}  // namespace cinder

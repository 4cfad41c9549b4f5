#include "client/demo/demo_download.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

std::string LastSystemError() {
    return std::strerror(errno);
}

}  // namespace

fs::path DemoDownload::PartPath() const {
    fs::path part = _localPath;
    part += ".part";
    return part;
}

Result<void> DemoDownload::Start(std::string serverPath, fs::path localPath, int64_t size, double now) {
    if (IsRunning()) return Fail(std::string("Скачивание уже идёт."));
    _localPath = std::move(localPath);
    std::error_code error;
    fs::create_directories(_localPath.parent_path(), error);
    _stream.open(PartPath(), std::ios::binary | std::ios::trunc);
    if (!_stream) return Fail("Не удалось создать файл: " + (error ? error.message() : LastSystemError()));
    _serverPath = std::move(serverPath);
    _received = 0;
    _total = size;
    _lastHeardAt = now;
    return {};
}

DemoDownload::Outcome DemoDownload::Accept(const AdminDemoChunkMsg& chunk, double now) {
    if (!IsRunning() || chunk.path != *_serverPath || chunk.offset != _received) return Ignored{};
    if (!chunk.error.empty()) {
        Cancel();
        return Failed{"Сервер: " + chunk.error};
    }
    if (!chunk.data.empty()) {
        _stream.write(reinterpret_cast<const char*>(chunk.data.data()),
                      static_cast<std::streamsize>(chunk.data.size()));
        if (!_stream) {
            const std::string reason = "Ошибка записи: " + LastSystemError();
            Cancel();
            return Failed{reason};
        }
    }
    _received += static_cast<int64_t>(chunk.data.size());
    _total = chunk.totalSize;
    _lastHeardAt = now;
    // The server marks the end with an empty chunk, also short of the size it gave.
    if (chunk.data.empty() || _received >= _total) return Finish();
    return More{_received};
}

DemoDownload::Outcome DemoDownload::Finish() {
    _stream.close();
    std::error_code error;
    if (!_stream.fail()) fs::rename(PartPath(), _localPath, error);
    if (_stream.fail() || error) {
        const std::string reason = "Не удалось сохранить файл: " + (error ? error.message() : LastSystemError());
        Cancel();
        return Failed{reason};
    }
    _serverPath.reset();
    return Done{_localPath};
}

void DemoDownload::Cancel() {
    if (!IsRunning()) return;
    _stream.close();
    std::error_code ignored;
    fs::remove(PartPath(), ignored);
    _serverPath.reset();
}

}  // namespace cinder

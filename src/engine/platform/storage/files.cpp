/*
 * Reads, replaces, appends to, removes and lists files through POSIX calls, turning each reported
 * `errno` into a message that starts with the path. A descriptor wrapper does the reading and
 * writing, and its failures stay in `errno` until `LastError` picks them up, so nothing that could
 * change `errno` may run in between. Both ways of writing first make the missing parent folders.
 * Replacing goes through a draft beside the target, while appending writes to the file itself.
 */
#include "engine/platform/storage/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/scope_exit.h"
#include "base/text.h"
#include "engine/platform/crypto/crypto.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

// The process's umask still takes bits away from this: with a umask of 022 a new file gets 0644.
constexpr mode_t kOrdinaryMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr mode_t kOwnerOnlyFolderMode = 0700;

/// A file descriptor. Operations that fail leave the reason in `errno`.
class OpenFile {
public:
    // `mode` counts only when `flags` has O_CREAT and the file is new. O_CLOEXEC keeps the
    // descriptor from programs that this process starts.
    OpenFile(const fs::path& path, int flags, mode_t mode = kOrdinaryMode)
        : _descriptor(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (IsOpen()) close(_descriptor);
    }

    bool IsOpen() const { return _descriptor >= 0; }
    bool Flush() const { return fsync(_descriptor) == 0; }

    // Appends to `content`. A read of 0 bytes is the end of the file and a success; after an
    // error, the part read so far stays in `content`.
    bool ReadAll(Bytes& content) const {
        std::array<uint8_t, 32768> buffer;
        while (true) {
            const ssize_t size = TEMP_FAILURE_RETRY(read(_descriptor, buffer.data(), buffer.size()));
            if (size <= 0) return size == 0;
            content.insert(content.end(), buffer.begin(), buffer.begin() + size);
        }
    }

    bool WriteAll(ByteView content) const {
        while (!content.empty()) {
            const ssize_t size = TEMP_FAILURE_RETRY(write(_descriptor, content.data(), content.size()));
            if (size < 0) return false;
            // A write may take less than it was given: if 60 of 100 bytes go out, the next turn
            // offers the remaining 40.
            content = content.subspan(static_cast<size_t>(size));
        }
        return true;
    }

private:
    int _descriptor;
};

Failure<std::string> LastError(const fs::path& file) {
    // Taken before the formatting, which could change `errno`.
    const std::string reason = std::generic_category().message(errno);
    return Fail(fmt::format("{}: {}", file.native(), reason));
}

mode_t ModeFor(FileAccess access) {
    return access == FileAccess::OwnerOnly ? kOwnerOnlyMode : kOrdinaryMode;
}

/// A failure here shows when the file is opened.
void CreateFolderOf(const fs::path& file) {
    if (file.parent_path().empty()) return;
    [[maybe_unused]] const auto made = CreateFolders(file.parent_path());
}

}  // namespace

Result<void> CreateFolders(const fs::path& folder) {
    fs::path made;
    // For "/a/b" this tries "/", "/a" and "/a/b" in turn. A trailing slash yields an empty last
    // part, which is skipped.
    for (const fs::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty() || mkdir(made.c_str(), kOwnerOnlyFolderMode) == 0 || errno == EEXIST) continue;
        return LastError(made);
    }
    std::error_code error;
    // EEXIST also comes back when a plain file has the name, so only this check proves that the
    // result is a folder.
    if (fs::is_directory(folder, error)) return {};
    errno = ENOTDIR;
    return LastError(folder);
}

Result<Bytes> ReadFileBytes(const fs::path& file) {
    Bytes content;
    const OpenFile source(file, O_RDONLY);
    if (!source.IsOpen() || !source.ReadAll(content)) return LastError(file);
    return content;
}

Result<std::string> ReadFileText(const fs::path& file) {
    const auto content = ReadFileBytes(file);
    if (!content) return Fail(content.error());
    return RepairUtf8(WithoutByteOrderMark(AsText(*content)));
}

Result<void> ReplaceFile(const fs::path& file, ByteView content, FileAccess access, FileSafety safety) {
    CreateFolderOf(file);
    // The draft lies in the same folder because `rename` is atomic only within one file system.
    // Its unique name keeps two simultaneous writers apart.
    const fs::path draft = file.parent_path() / fmt::format(".{}.draft", NewUniqueId());
    const OpenFile target(draft, O_WRONLY | O_CREAT | O_EXCL, ModeFor(access));
    ScopeExit discard([&] { unlink(draft.c_str()); });
    // The flush has to come before the rename, or a power cut could leave the new name on content
    // that never reached the disk. The file ends up with the draft's mode, not that of the file it
    // replaces.
    if (!target.IsOpen() || !target.WriteAll(content) || (safety == FileSafety::Flushed && !target.Flush()) ||
        std::rename(draft.c_str(), file.c_str()) != 0) {
        // The message is built before `discard` unlinks the draft, so `errno` still tells of the
        // step that failed.
        return LastError(file);
    }
    discard.Dismiss();
    return {};
}

Result<void> ReplaceFile(const fs::path& file, std::string_view content, FileAccess access, FileSafety safety) {
    return ReplaceFile(file, AsBytes(content), access, safety);
}

Result<void> AppendToFile(const fs::path& file, std::string_view content, FileAccess access) {
    CreateFolderOf(file);
    // `access` matters only when this creates the file; an existing one keeps its mode.
    const OpenFile target(file, O_WRONLY | O_CREAT | O_APPEND, ModeFor(access));
    if (!target.IsOpen() || !target.WriteAll(AsBytes(content))) return LastError(file);
    return {};
}

Result<void> RemoveFile(const fs::path& file) {
    if (unlink(file.c_str()) != 0 && errno != ENOENT) return LastError(file);
    return {};
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::string_view suffix) {
    std::vector<fs::path> files;
    std::error_code error;
    // An error while opening or advancing makes the iterator equal to the end, so the files found
    // until then are returned.
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && entry->path().native().ends_with(suffix)) files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

std::vector<fs::path> ListFilesNewestFirst(const fs::path& folder, std::string_view suffix, std::error_code& error) {
    error.clear();
    struct File {
        fs::path path;
        fs::file_time_type written;
    };
    std::vector<File> files;
    for (fs::path& path : ListFiles(folder, suffix)) {
        const fs::file_time_type written = fs::last_write_time(path, error);
        if (error) break;
        files.push_back({std::move(path), written});
    }
    // Stable, so files written at the same time stay in the order of their names.
    std::ranges::stable_sort(files, std::ranges::greater{}, &File::written);
    std::vector<fs::path> paths;
    paths.reserve(files.size());
    for (File& file : files) paths.push_back(std::move(file.path));
    return paths;
}

}  // namespace cinder

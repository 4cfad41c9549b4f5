#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

// Whole files, from any thread. An error names the file and the reason.

namespace cinder {

Result<Bytes> ReadFileBytes(const std::filesystem::path& file);
/// Valid UTF-8 without a byte order mark, whatever the file holds.
Result<std::string> ReadFileText(const std::filesystem::path& file);

enum class FileAccess { Ordinary, OwnerOnly };
/// Whether a new file waits for the disk before it takes the old one's place. Only a flushed one outlasts a power cut;
/// a cache whose files are checked when read and made again when damaged need not wait.
enum class FileSafety { Flushed, Unflushed };

/// Makes `folder` and whichever folders above it are missing, each for its owner only; folders that were there stay as
/// they are.
Result<void> CreateFolders(const std::filesystem::path& folder);

/// Creates or replaces a file, and any folders that it needs. After a failure or a crash, and when flushed after a
/// power cut too, the file holds either all of the old content or all of the new.
Result<void> ReplaceFile(const std::filesystem::path& file, ByteView content, FileAccess access = FileAccess::Ordinary,
                         FileSafety safety = FileSafety::Flushed);
Result<void> ReplaceFile(const std::filesystem::path& file, std::string_view content,
                         FileAccess access = FileAccess::Ordinary, FileSafety safety = FileSafety::Flushed);

/// Adds to the end of a file, creating it and its folders if need be.
Result<void> AppendToFile(const std::filesystem::path& file, std::string_view content,
                          FileAccess access = FileAccess::Ordinary);
/// Succeeds also when there is no such file.
Result<void> RemoveFile(const std::filesystem::path& file);

/// The files directly in `folder` whose names end in `suffix`, ordered by name. None when there is no such folder.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, std::string_view suffix = {});
/// The same files, the most recently written first. A file whose time cannot be read ends the list there and leaves
/// its reason in `error`.
std::vector<std::filesystem::path> ListFilesNewestFirst(const std::filesystem::path& folder, std::string_view suffix,
                                                        std::error_code& error);

}  // namespace cinder

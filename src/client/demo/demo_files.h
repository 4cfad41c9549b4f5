#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/result.h"

namespace cinder {

/// A recording on this device.
struct LocalDemo {
    std::filesystem::path path;
    int64_t size = 0;
    DateTime modifiedUtc;
};

/// Where recordings are kept, and how their sizes and times are shown.
namespace DemoFiles {

/// The data folder's "Demos".
std::filesystem::path DemosFolder();

/// Every recording in the folder and below it, newest first. Creates the folder when it is missing.
Result<std::vector<LocalDemo>> List(const std::filesystem::path& folder);

/// The recording after `current` in its own folder, by name.
std::optional<std::filesystem::path> FindNextFile(const std::filesystem::path& current);

/// Where a server's recording is kept: under "server", as long as its path stays there. A rooted path, or one with a
/// ".." step, has no place.
std::optional<std::filesystem::path> LocalPathForServerFile(const std::filesystem::path& demosFolder,
                                                            std::string_view serverPath);

/// "512 КБ" up to a megabyte, then "1,5 МБ".
std::string FormatSize(int64_t bytes);
/// "05.01.2026 12:30:45" as "05.01 12:30"; a shorter text as it is.
std::string ShortDate(std::string_view text);
/// The last eight characters of a text longer than nine: the time of "05.01.2026 12:30:45".
std::string Tail(std::string_view text);
/// "02:03", or "1:02:03" from an hour on.
std::string FormatSpan(double ms);

}  // namespace DemoFiles
}  // namespace cinder

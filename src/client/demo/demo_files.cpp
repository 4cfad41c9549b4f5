/*
 * Finds recordings on the device, maps a server's path to a local one and formats sizes and times
 * for the demo window. The file searches use error codes instead of exceptions, so a folder that
 * can't be read comes back as a failure or an empty result.
 */
#include "client/demo/demo_files.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "base/text.h"
#include "client/net/demo/demo_file_reader.h"
#include "client/shell/kit/countdown.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/scene/service.h"

namespace cinder::DemoFiles {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kKilobyte = 1024;
// Counts "dd.MM.yyyy HH:mm", the least that ShortDate can cut its two pieces from.
constexpr int kShortDateLength = 16;
constexpr int kTailFrom = 10;
constexpr int kTailLength = 8;

bool IsDemo(const fs::directory_entry& entry) {
    // An entry whose type can't be read counts as no recording and doesn't end the walk.
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == DemoFileReader::kExtension;
}

DateTime ToUtc(fs::file_time_type time) {
    return DateTime(fs::file_time_type::clock::to_sys(time));
}

}  // namespace

fs::path DemosFolder() {
    return Service<Folders>().Data() / "Demos";
}

Result<std::vector<LocalDemo>> List(const fs::path& folder) {
    // A failure shows in the listing.
    [[maybe_unused]] const auto made = CreateFolders(folder);
    std::error_code error;
    std::vector<LocalDemo> demos;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsDemo(*entry)) continue;
        // Kept apart from the loop's error: a file whose size or time can't be read stays in the
        // list, and the walk goes on.
        std::error_code ignored;
        demos.push_back({.path = entry->path(),
                         .size = static_cast<int64_t>(entry->file_size(ignored)),
                         .modifiedUtc = ToUtc(entry->last_write_time(ignored))});
    }
    if (error) return Fail(error.message());
    // Files with equal times keep the order in which the walk found them.
    std::ranges::stable_sort(demos, std::greater{}, &LocalDemo::modifiedUtc);
    return demos;
}

std::optional<fs::path> FindNextFile(const fs::path& current) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(current.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsDemo(*entry)) files.push_back(entry->path());
    }
    if (error) return std::nullopt;
    // The search below needs exactly this order. It compares character codes, not numbers, so
    // "demo10" comes before "demo2".
    std::ranges::sort(files, [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
    // Finds the first name greater than the current one, so it works even if the current file has
    // been deleted: from "b", with "a" and "c" left, it gives "c".
    const auto found = std::ranges::upper_bound(
        files, current, [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
    if (found == files.end()) return std::nullopt;
    return *found;
}

std::optional<fs::path> LocalPathForServerFile(const fs::path& demosFolder, std::string_view serverPath) {
    const fs::path relative(serverPath);
    if (relative.empty() || relative.has_root_path() || IsBlank(serverPath)) return std::nullopt;
    for (const fs::path& step : relative)
        if (step == "..") return std::nullopt;
    const fs::path base = (demosFolder / "server").lexically_normal();
    const fs::path local = (base / relative).lexically_normal();
    // Compares the two paths step by step. The result lies below the base only if all the base's
    // steps matched and the local path has one left: "nick/game" becomes "server/nick/game" in the
    // demos folder.
    const auto [baseEnd, localAt] = std::ranges::mismatch(base, local);
    if (baseEnd != base.end() || localAt == local.end()) return std::nullopt;
    return local;
}

std::string FormatSize(int64_t bytes) {
    // The change comes at exactly 1,048,576 bytes; one byte less still shows as 1023 kilobytes.
    if (bytes > kKilobyte * kKilobyte - 1)
        return L::T("demo.megabytes", static_cast<float>(bytes) * (1.0f / kKilobyte) * (1.0f / kKilobyte));
    // Whole kilobytes, rounded down but at least 1, so a file of 500 bytes doesn't show as 0.
    return L::T("demo.kilobytes", std::max<int64_t>(1, bytes / kKilobyte));
}

std::string ShortDate(std::string_view text) {
    if (Utf16Length(text) < kShortDateLength) return std::string(text);
    // Takes the day and month from the start and the hours and minutes from position 11, skipping
    // the year and the space.
    return Utf16Left(text, 5) + " " + Utf16Substring(text, 11, 5);
}

std::string Tail(std::string_view text) {
    if (Utf16Length(text) < kTailFrom) return std::string(text);
    return Utf16Right(text, kTailLength);
}

std::string FormatSpan(double ms) {
    // Negative times count as zero and part seconds are dropped: 63,999 ms gives "01:03".
    return FormatClockSpan(static_cast<int64_t>(std::max(0.0, ms) / 1000));
}

}  // namespace cinder::DemoFiles

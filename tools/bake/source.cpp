/*
 * Locates faults in authored text, derives resource keys from paths, and reads and replaces whole
 * files, turning failed results into exceptions.
 */
#include "tools/bake/source.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/bytes.h"
#include "engine/platform/storage/files.h"

namespace cinder::bake {

namespace fs = std::filesystem;

Location Location::At(std::string file, std::string_view text, size_t offset) {
    return {std::move(file), 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'))};
}

std::string Location::ToString() const {
    return line > 0 ? fmt::format("{}:{}", file, line) : file;
}

BakeError::BakeError(const Location& where, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", where.ToString(), message)) {}

std::string Source::KeyFromPath() const {
    constexpr std::string_view kKeyRoot = "/res/";
    // The last match wins, so "a/res/b/res/door.wav" gives "door". The root needs a slash before
    // it, so a path that starts with "res/" does not match by that folder.
    const size_t root = path.rfind(kKeyRoot);
    if (root == std::string::npos) throw BakeError({path}, "this file has no key: move it below a folder named res");
    return fs::path(path.substr(root + kKeyRoot.size())).replace_extension().generic_string();
}

std::string ReadWholeFile(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) throw std::runtime_error(bytes.error());
    return std::string(AsText(*bytes));
}

// The call inside needs its `cinder::`, or name lookup would stop at this function.
void ReplaceFile(const fs::path& file, std::string_view bytes) {
    // What the baker writes is made again from its sources, so nothing waits for the disk.
    const auto written = cinder::ReplaceFile(file, bytes, FileAccess::Ordinary, FileSafety::Unflushed);
    if (!written) throw std::runtime_error(written.error());
}

}  // namespace cinder::bake

#include "engine/platform/storage/folders.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/crypto/crypto.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

fs::path UserFolder(const char* variable, const fs::path& underHome) {
    // The convention has relative paths ignored.
    if (const char* folder = std::getenv(variable); folder && fs::path(folder).is_absolute()) return folder;
    if (const char* home = std::getenv("HOME"); home && *home) return home / underHome;
    throw std::runtime_error(fmt::format("Neither {} nor HOME names a folder for the game's files", variable));
}

/// A folder that we make is for its owner only; one that was there stays as it is.
fs::path Created(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) throw std::system_error(error, "Cannot use the folder " + folder.native());
    return fs::absolute(folder);
}

}  // namespace

Folders::Folders()
    : _data(Created(fs::temp_directory_path() / NewUniqueId())), _cache(Created(_data / "cache")), _isTemporary(true) {}

Folders::Folders(const fs::path& data, const fs::path& cache) : _data(Created(data)), _cache(Created(cache)) {}

Folders::~Folders() {
    std::error_code ignored;
    if (_isTemporary) fs::remove_all(_data, ignored);
}

fs::path Folders::UserData(std::string_view program) {
    return UserFolder("XDG_DATA_HOME", ".local/share") / program;
}

fs::path Folders::UserCache(std::string_view program) {
    return UserFolder("XDG_CACHE_HOME", ".cache") / program;
}

}  // namespace cinder

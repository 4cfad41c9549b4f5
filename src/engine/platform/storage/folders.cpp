/*
 * Settles where the data and cache folders lie and makes sure that they exist before a `Folders`
 * object does. The static functions only work out paths from the environment; the constructors
 * create what they are given and throw if that fails.
 */
#include "engine/platform/storage/folders.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/crypto/crypto.h"
#include "engine/platform/storage/files.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

fs::path UserFolder(const char* variable, const fs::path& underHome) {
    // The convention has relative paths ignored.
    if (const char* folder = std::getenv(variable); folder && fs::path(folder).is_absolute()) return folder;
    if (const char* home = std::getenv("HOME"); home && *home) return home / underHome;
    throw std::runtime_error(fmt::format("Neither {} nor HOME names a folder for the game's files", variable));
}

// The path is made absolute so that a later change of the working directory cannot redirect it.
fs::path Created(const fs::path& folder) {
    if (const auto made = CreateFolders(folder); !made)
        throw std::runtime_error("Cannot use the folder " + made.error());
    return fs::absolute(folder);
}

}  // namespace

// `_data` is declared before `_cache`, so it is ready when the cache path is built from it.
// Removing `_data` therefore removes both.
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

#pragma once

#include <filesystem>
#include <string_view>

namespace cinder {

/// Where the game keeps its files: `Service<Folders>().Data() / "maps"`. Both folders exist.
class Folders {
public:
    /// A temporary place that is removed with this object, so that no test can reach the player's files by omission.
    Folders();
    /// Throws when the folders cannot be made.
    Folders(const std::filesystem::path& data, const std::filesystem::path& cache);
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders();

    /// The folders that the XDG convention gives the program of this name.
    static std::filesystem::path UserData(std::string_view program);
    static std::filesystem::path UserCache(std::string_view program);

    const std::filesystem::path& Data() const { return _data; }
    /// For files that may vanish between runs.
    const std::filesystem::path& Cache() const { return _cache; }

private:
    std::filesystem::path _data;
    std::filesystem::path _cache;
    bool _isTemporary = false;
};

}  // namespace cinder

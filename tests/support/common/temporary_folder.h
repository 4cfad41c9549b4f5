/*
 * Ties a uniquely named folder under the system's temporary directory to an object's lifetime.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace cinder {

/// A new, empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "cinderbarrow-XXXXXX";
        // mkdtemp writes the chosen letters over the X's in place, so the path is taken from the
        // pattern only afterwards.
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
        _path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // With an error code the removal does not throw, which would end the process from a
        // destructor.
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace cinder

#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cinder::bake {

/// A place in an authored file.
struct Location {
    std::string file;
    int line = 0;  ///< From 1; 0 for the file as a whole.

    /// The line that holds the byte at `offset` of a file's text.
    static Location At(std::string file, std::string_view text, size_t offset);

    /// "assets/ui.art:12".
    std::string ToString() const;
};

/// A fault in what an author wrote. Its message begins with the file and line.
class BakeError : public std::runtime_error {
public:
    BakeError(const Location& where, std::string_view message);
};

/// Everything that a baker may look at, and so everything that its cached result depends on.
struct Source {
    std::string path;  ///< From the project's root, with '/'.
    std::string bytes;
    /// The files that a recipe includes or names in a `file` statement, by path from the project's root.
    std::map<std::string, std::string> attachments;

    /// The key of a whole-file resource: its path below the nearest folder "res", without the extension.
    /// Throws `BakeError` for a file that is not in such a folder.
    std::string KeyFromPath() const;
};

/// Both throw `std::runtime_error`. Readers of the written file see the old contents or the new, never a mixture.
std::string ReadWholeFile(const std::filesystem::path& file);
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace cinder::bake

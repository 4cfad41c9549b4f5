#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_name.h"

namespace cinder::gl {

/// Linked programs kept in files between runs, where the driver can hand them out, so that a later start does not wait
/// for its compiler. A file is used only by the driver that wrote it and for the sources that it was made from; one
/// that no longer fits is thrown away and made again. Used by the thread that holds the context.
class ProgramBinaries {
public:
    /// Keeps nothing.
    ProgramBinaries() = default;
    explicit ProgramBinaries(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// A linked program from the file of `variant`, if that holds one made by this driver from `sources`.
    ProgramName Load(std::string_view variant, std::string_view sources);
    /// Call before linking a program that is to be saved.
    void PrepareToSave(GLuint program) const;
    /// Replaces the file of `variant` with `program`, linked from `sources`. A failure is logged once.
    void Save(std::string_view variant, std::string_view sources, GLuint program);

private:
    std::filesystem::path FileOf(std::string_view variant) const;
    /// What a file must have been made for: the driver, then the sources.
    std::string KeyOf(std::string_view sources);

    std::filesystem::path _folder;
    std::optional<std::string> _driver;  ///< Read from the context when first needed.
    bool _warned = false;
};

}  // namespace cinder::gl

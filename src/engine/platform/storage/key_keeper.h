#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cinder {

/// A place that keeps one short secret text between runs.
class KeyKeeper {
public:
    virtual ~KeyKeeper() = default;

    /// Nothing when none is kept, or the place cannot be reached.
    virtual std::optional<std::string> Load() = 0;
    virtual bool Store(const std::string& key) = 0;
};

/// A file that only its owner can read.
class KeyFile final : public KeyKeeper {
public:
    explicit KeyFile(std::filesystem::path file) : _file(std::move(file)) {}

    std::optional<std::string> Load() override;
    bool Store(const std::string& key) override;

private:
    std::filesystem::path _file;
};

/// An entry in the desktop's secret service, one for each data folder of a program.
/// A call waits while the desktop asks the player to unlock it.
class DesktopKeyring final : public KeyKeeper {
public:
    DesktopKeyring(std::string_view program, std::filesystem::path dataFolder)
        : _program(program), _dataFolder(std::move(dataFolder)) {}

    std::optional<std::string> Load() override;
    bool Store(const std::string& key) override;

private:
    std::string _program;
    std::filesystem::path _dataFolder;
};

}  // namespace cinder

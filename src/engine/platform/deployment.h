#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/json.h"

namespace cinder {

/// The deployment file cannot be used. The text is one line, fit to show.
class DeploymentError : public std::runtime_error {
public:
    DeploymentError(const std::string& source, const std::string& problem)
        : std::runtime_error("Deployment " + source + ": " + problem) {}
};

/// The addresses, keys and pins of the servers that the game is to use: one JSON object, from which each module reads
/// the keys that its own record lists. `Service<Deployment>().Read<RemoteContentSettings>()`.
class Deployment {
public:
    /// Sets nothing, so every record keeps its defaults.
    Deployment() = default;
    /// Throws `DeploymentError` unless `settings` is an object. `source` names it in errors.
    explicit Deployment(Json settings, std::string source = "settings");

    /// Throws `DeploymentError`.
    static Deployment FromFile(const std::filesystem::path& file);

    /// Throws `DeploymentError` when a value does not fit its field. Read while installing, and such a file stops the
    /// game before it starts.
    template <class Record>
    Record Read() const {
        Record record{};
        if (const auto read = ReadJsonValue(_settings, record); !read) throw DeploymentError(_source, read.error());
        return record;
    }

    const Json& Settings() const { return _settings; }

private:
    Json _settings = Json::Object();
    std::string _source;
};

}  // namespace cinder

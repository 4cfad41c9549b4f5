/*
 * Loads the server settings and insists on a JSON object, whichever way they arrive. FromFile
 * reports reading and parsing problems itself and leaves the object check to the constructor.
 */
#include "engine/platform/deployment.h"

#include <utility>

#include "engine/platform/storage/files.h"

namespace cinder {

Deployment::Deployment(Json settings, std::string source) : _settings(std::move(settings)), _source(std::move(source)) {
    // Uses the member, as the parameter has been moved from.
    if (!_settings.IsObject()) throw DeploymentError(_source, "expected one JSON object");
}

Deployment Deployment::FromFile(const std::filesystem::path& file) {
    const auto text = ReadFileText(file);
    if (!text) throw DeploymentError("file", text.error());
    const std::string source = "file " + file.string();
    auto settings = Json::Parse(*text);
    if (!settings) throw DeploymentError(source, settings.error());
    return Deployment(*std::move(settings), source);
}

}  // namespace cinder

#include "engine/render/resources/shader.h"

#include <sstream>
#include <utility>

#include "base/log.h"
#include "engine/assets/resources.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct BuiltInShaders {
    Asset<Shader> unlit = Shader::Create(std::string(kUnlitShader), "");
    Asset<Shader> lit = Shader::Create(std::string(kLitShader), "#pragma lit");
};

}  // namespace

Shader::Shader(std::string name, std::string source)
    : _name(std::move(name)),
      _source(std::move(source)),
      _hasShadeFunction(_source.find("Shade(") != std::string::npos) {
    _defaults.SetColor(kColorProperty, colors::kWhite);
    std::istringstream lines(_source);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("#pragma ")) ReadSetting(line);
    }
}

Asset<Shader> Shader::FromEntry(Entry entry) {
    return Create(std::move(entry.key), std::move(entry.bytes));
}

Asset<Shader> Shader::Find(std::string_view name) {
    if (name == kUnlitShader) return Service<BuiltInShaders>().unlit;
    if (name == kLitShader) return Service<BuiltInShaders>().lit;
    return Resources::Probe<Shader>(name);
}

Asset<Shader> Shader::Create(std::string name, std::string source) {
    // The constructor is private, which rules out `std::make_shared`.
    return Asset<Shader>(new Shader(std::move(name), std::move(source)));
}

void Shader::Reject(std::string_view problem) const {
    _isSupported = false;
    Log::Error("[Render] The shader \"{}\" cannot be used: {}", _name, problem);
}

void Shader::ReadSetting(const std::string& line) {
    std::istringstream words(line);
    std::string directive;
    std::string setting;
    std::string argument;
    words >> directive >> setting >> argument;

    if (setting == "lit") {
        _isLit = true;
    } else if (setting == "blend" && argument == "additive") {
        _blend = BlendMode::Additive;
    } else if (setting == "blend" && argument == "opaque") {
        _blend = BlendMode::Opaque;
    } else if (setting == "default" && !argument.empty()) {
        Vec4 value(0);
        words >> value.x >> value.y >> value.z >> value.w;
        _defaults.SetVector(argument, value);
    } else {
        Reject("unknown setting " + line);
    }
}

}  // namespace cinder

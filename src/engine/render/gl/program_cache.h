#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl/gl_name.h"
#include "engine/render/gl/program_binaries.h"
#include "engine/render/resources/shader.h"

namespace cinder::gl {

inline constexpr int kMainTextureUnit = 0;
inline constexpr int kLightMapUnit = 1;
inline constexpr int kSecondPageUnit = 2;

/// What a shader is compiled for. Each feature costs work on every pixel, so a batch asks only for those it needs.
struct ShaderFeatures {
    bool pixelArtFilter = false;
    bool mainTextureHoldsData = false;
    bool lightMap = false;
    bool mask = false;
    bool secondPage = false;

    bool operator==(const ShaderFeatures&) const = default;
};

/// One shader compiled with one set of features.
struct Program {
    /// A uniform that takes its value from `ShaderProperties`.
    struct Property {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint length = 1;
        int textureUnit = 0;
    };

    ShaderFeatures features;
    ProgramName name;
    GLint targetSize = -1;
    GLint pixelToWorld = -1;
    GLint mainTextureSize = -1;
    GLint secondPageSize = -1;
    GLint ambient = -1;
    GLint time = -1;
    std::vector<Property> properties;
};

/// Compiles shaders when they are first drawn, and frees their programs after them.
class ProgramCache {
public:
    /// Keeps each program that it links in `folder`, and takes it from there in later runs.
    void KeepIn(std::filesystem::path folder) { _binaries = ProgramBinaries(std::move(folder)); }
    /// Null for a shader that does not compile, which is logged once. Valid until the next call.
    const Program* Find(const Shader& shader, ShaderFeatures features);
    void ReleaseUnused();

private:
    struct Variants {
        std::weak_ptr<const Shader> shader;
        std::vector<Program> programs;
    };

    std::unordered_map<const Shader*, Variants> _shaders;
    ProgramBinaries _binaries;
};

}  // namespace cinder::gl

/*
 * Finds or builds the program for a shader and a set of features. A first request puts defines
 * before the embedded sources, tries the stored binary, and otherwise compiles, links and saves.
 * The result then gets its fixed texture units and its uniform locations. A failure on the way is
 * thrown as a CompileError, which Find turns into a rejected shader and a null result.
 */
#include "engine/render/gl/program_cache.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "embedded/surface.frag.h"
#include "embedded/surface.vert.h"

namespace cinder::gl {
namespace {

// The frame's own textures take units 0 to 2, so a shader's textures start at 3.
constexpr int kFirstPropertyUnit = kSecondPageUnit + 1;

// A type of its own, so that Find catches only the failures thrown here and lets others, such as a
// lack of memory, pass.
struct CompileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A log longer than 1023 characters is cut, as the last place holds the terminating null.
std::string InfoLog(GLuint name, void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    std::array<char, 1024> text{};
    read(name, text.size(), nullptr, text.data());
    return text.data();
}

// GLSL wants `#version` before anything else, so this text must lead both stages. It is also part
// of the variant, which gives each set of defines its own file.
std::string Preamble(const Shader& shader, ShaderFeatures features) {
    std::string text = "#version 300 es\n";
    const auto define = [&](bool wanted, std::string_view symbol) {
        if (wanted) text += fmt::format("#define {}\n", symbol);
    };
    define(shader.HasShadeFunction(), "HAS_SHADE_FUNCTION");
    define(features.pixelArtFilter, "PIXEL_ART_FILTER");
    define(features.mainTextureHoldsData, "MAIN_TEXTURE_HOLDS_DATA");
    define(features.lightMap, "LIGHT_MAP");
    define(features.mask, "MASK");
    define(features.secondPage, "SECOND_PAGE");
    return text;
}

ShaderName CompileStage(GLenum type, const std::string& source) {
    ShaderName stage(glCreateShader(type));
    const char* text = source.c_str();
    glShaderSource(stage.Get(), 1, &text, nullptr);
    glCompileShader(stage.Get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage.Get(), GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw CompileError(InfoLog(stage.Get(), glGetShaderInfoLog));
    return stage;
}

ProgramName Link(const Shader& shader, ShaderFeatures features, ProgramBinaries& binaries) {
    const std::string preamble = Preamble(shader, features);
    const std::string vertexSource = fmt::format("{}{}", preamble, embedded::surface_vert);
    // The `#line` restarts the count at the shader's own text, so that compiler messages give the
    // line numbers of that text.
    const std::string fragmentSource =
        fmt::format("{}{}\n#line 1\n{}\n", preamble, embedded::surface_frag, shader.Source());
    // The variant picks the file and the sources check it: an edited shader finds its old file,
    // fails to match and is compiled again.
    const std::string variant = fmt::format("{}\n{}", shader.Name(), preamble);
    const std::string sources = fmt::format("{}\n{}", vertexSource, fragmentSource);
    if (ProgramName kept = binaries.Load(variant, sources)) return kept;

    // Both stages are deleted on return or on a throw. GL keeps an attached shader until its
    // program goes, so linking is not disturbed.
    const auto vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
    const auto fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
    ProgramName program(glCreateProgram());
    glAttachShader(program.Get(), vertex.Get());
    glAttachShader(program.Get(), fragment.Get());
    binaries.PrepareToSave(program.Get());
    glLinkProgram(program.Get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
    if (!linked) throw CompileError(InfoLog(program.Get(), glGetProgramInfoLog));
    binaries.Save(variant, sources, program.Get());
    return program;
}

/// Properties are the uniforms whose names begin with an underscore; the others are the frame's own.
std::vector<Program::Property> FindProperties(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    std::vector<Program::Property> properties;
    int nextUnit = kFirstPropertyUnit;
    for (GLint index = 0; index < count; ++index) {
        Program::Property property;
        std::array<char, 128> text{};
        glGetActiveUniform(program, index, text.size(), nullptr, &property.length, &property.type, text.data());
        const std::string_view name = text.data();
        if (!name.starts_with('_') || name == kMainTextureProperty) continue;

        // GL reports an array as `_Colors[0]`, which is kept as `_Colors`. Without a bracket, find
        // returns npos and the whole name stays.
        property.name = name.substr(0, name.find('['));
        property.location = glGetUniformLocation(program, text.data());
        if (property.length > 1 && property.type != GL_FLOAT_VEC4) {
            throw CompileError(fmt::format("the array {} must be of vec4", property.name));
        }
        if (property.type == GL_SAMPLER_2D) {
            // Units follow the order in which GL lists the uniforms: the first two textures get 3
            // and 4.
            property.textureUnit = nextUnit++;
            glUniform1i(property.location, property.textureUnit);
        }
        properties.push_back(std::move(property));
    }
    return properties;
}

Program Compile(const Shader& shader, ShaderFeatures features, ProgramBinaries& binaries) {
    ProgramName name = Link(shader, features, binaries);
    // Taken before `name` is moved into the result, because the initializers run in order and the
    // later ones still need it.
    const GLuint id = name.Get();
    // glUniform1i writes to the program in use, so this must come before the calls below and those
    // in FindProperties.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "_MainTex"), kMainTextureUnit);
    // A variant that does not use this uniform has location -1, which glUniform1i ignores.
    glUniform1i(glGetUniformLocation(id, "uLightMap"), kLightMapUnit);
    glUniform1i(glGetUniformLocation(id, "uSecondPage"), kSecondPageUnit);
    return {
        .features = features,
        .name = std::move(name),
        .targetSize = glGetUniformLocation(id, "uTargetSize"),
        .pixelToWorld = glGetUniformLocation(id, "uPixelToWorld"),
        .mainTextureSize = glGetUniformLocation(id, "uMainTextureSize"),
        .secondPageSize = glGetUniformLocation(id, "uSecondPageSize"),
        .ambient = glGetUniformLocation(id, "uAmbient"),
        .time = glGetUniformLocation(id, "uTime"),
        .properties = FindProperties(id),
    };
}

}  // namespace

const Program* ProgramCache::Find(const Shader& shader, ShaderFeatures features) {
    if (!shader.IsSupported()) return nullptr;

    Variants& variants = _shaders[&shader];
    // Expired for an entry just made, and for one left by a freed shader whose address is used
    // again. Both start without programs.
    if (variants.shader.expired()) variants = {shader.weak_from_this(), {}};
    const auto found = std::ranges::find(variants.programs, features, &Program::features);
    if (found != variants.programs.end()) return &*found;

    try {
        // Compile runs before the vector grows, so a throw leaves the list as it was.
        return &variants.programs.emplace_back(Compile(shader, features, _binaries));
    } catch (const CompileError& error) {
        shader.Reject(error.what());
        return nullptr;
    }
}

// Erasing an entry deletes its programs, so the context must be current.
void ProgramCache::ReleaseUnused() {
    std::erase_if(_shaders, [](const auto& entry) { return entry.second.shader.expired(); });
}

}  // namespace cinder::gl

// The compiled shaders kept between runs are files that anything on the disk may have spoilt. Whatever a file holds,
// loading it gives a linked program or none, and a file that gives none is deleted so that it is made again; the file
// as the driver wrote it gives its program back. The first byte of an input says how its body becomes the file: as it
// is, after a true header (the signature, then the key of this driver and these sources), or laid over the file that
// this driver wrote, past its header, so that the driver's own checks of its binary are reached too.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <unistd.h>

#include "engine/platform/storage/files.h"
#include "engine/render/gl/gl_name.h"
#include "engine/render/gl/program_binaries.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

enum class Shape : uint8_t { Raw, AfterHeader, OverKept, Count };

constexpr std::string_view kVariant = "Fuzzed\n";
constexpr std::string_view kVertex =
    "#version 300 es\nin vec2 corner;\nvoid main() { gl_Position = vec4(corner, 0.0, 1.0); }\n";
constexpr std::string_view kFragment =
    "#version 300 es\nprecision mediump float;\nuniform vec4 _Tint;\nout vec4 color;\nvoid main() { color = _Tint; "
    "}\n";

[[noreturn]] void Fail(std::string_view what) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

gl::ShaderName Stage(GLenum type, std::string_view source) {
    gl::ShaderName stage(glCreateShader(type));
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(stage.Get(), 1, &text, &length);
    glCompileShader(stage.Get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage.Get(), GL_COMPILE_STATUS, &compiled);
    if (!compiled) Fail("The fuzzer's shader does not compile");
    return stage;
}

/// A hidden window whose context stays current for the whole run, and the one file of compiled shaders that it keeps.
class Kept {
public:
    Kept() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("Compiled shaders", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_window || !SDL_GL_CreateContext(_window)) Fail(SDL_GetError());

        fs::create_directories(_folder);
        _binaries = gl::ProgramBinaries(_folder);
        const gl::ShaderName vertex = Stage(GL_VERTEX_SHADER, kVertex);
        const gl::ShaderName fragment = Stage(GL_FRAGMENT_SHADER, kFragment);
        const gl::ProgramName program(glCreateProgram());
        glAttachShader(program.Get(), vertex.Get());
        glAttachShader(program.Get(), fragment.Get());
        _binaries.PrepareToSave(program.Get());
        glLinkProgram(program.Get());
        _binaries.Save(kVariant, _sources, program.Get());

        for (const fs::directory_entry& entry : fs::directory_iterator(_folder)) _file = entry.path();
        const auto written = ReadFileBytes(_file);
        if (_file.empty() || !written) Fail("This driver keeps no compiled shaders");
        _written.assign(AsText(*written));
        // The signature's line, the key's length and the key.
        const size_t keyAt = _written.find('\n') + 1 + sizeof(uint32_t);
        uint32_t keyLength = 0;
        std::memcpy(&keyLength, _written.data() + keyAt - sizeof keyLength, sizeof keyLength);
        _headerLength = keyAt + keyLength;
    }
    ~Kept() {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    std::string_view Written() const { return _written; }
    /// The binary's format, length and bytes.
    std::string_view AfterHeader() const { return std::string_view(_written).substr(_headerLength); }

    void Check(ByteView input) {
        if (input.empty()) return;
        const std::string_view body = AsText(input.subspan(1));
        std::string file;
        switch (static_cast<Shape>(input[0] % static_cast<uint8_t>(Shape::Count))) {
            case Shape::Raw: file = body; break;
            case Shape::AfterHeader: file = fmt::format("{}{}", _written.substr(0, _headerLength), body); break;
            case Shape::OverKept:
                file = _written;
                for (size_t at = 0; at < body.size() && _headerLength + at < file.size(); ++at)
                    file[_headerLength + at] ^= body[at];
                break;
            case Shape::Count: return;
        }
        if (!ReplaceFile(_file, file, FileAccess::Ordinary, FileSafety::Unflushed)) Fail("The file cannot be written");

        const gl::ProgramName program = _binaries.Load(kVariant, _sources);
        std::error_code error;
        const bool remains = fs::exists(_file, error);
        if (program) {
            GLint linked = GL_FALSE;
            glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
            if (!linked) Fail("A program that is not linked was taken");
            glUseProgram(program.Get());
            glUniform4f(glGetUniformLocation(program.Get(), "_Tint"), 1, 0, 0, 1);
            glUseProgram(0);
        } else if (remains) {
            Fail("A file that gave no program is kept, to be read again at every start");
        }
        if (file == _written && !program) Fail("The file as the driver wrote it gave no program");
        while (glGetError() != GL_NO_ERROR) {
        }
    }

private:
    const fs::path _folder = fs::temp_directory_path() / fmt::format("compiled-shaders-fuzz-{}", getpid());
    const std::string _sources = fmt::format("{}\n{}", kVertex, kFragment);
    SDL_Window* _window = nullptr;
    gl::ProgramBinaries _binaries;
    fs::path _file;
    std::string _written;
    size_t _headerLength = 0;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
}

Bytes Input(Shape shape, std::string_view body) {
    Bytes bytes = {static_cast<uint8_t>(shape)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

/// The file that this driver wrote, whole, cut short and past its header, so that the fuzzer begins at every check.
std::vector<Bytes> Seeds() {
    const std::string_view written = TheKept().Written();
    return {Input(Shape::Raw, written), Input(Shape::Raw, written.substr(0, written.size() / 2)),
            Input(Shape::AfterHeader, TheKept().AfterHeader()), Input(Shape::OverKept, std::string(8, '\0') + "\x01"),
            Input(Shape::OverKept, {})};
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cinder::TheKept().Check({data, size});
    return 0;
}

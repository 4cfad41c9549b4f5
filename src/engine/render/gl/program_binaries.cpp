/*
 * Stores linked programs as files and takes them back only when the key inside matches, a key made
 * of the driver's strings and the whole shader sources. Without a folder or a key, loading and
 * saving do nothing. The file is named after the variant alone, so changed sources replace the
 * older file instead of adding one. A caller tries to load first and, after a miss, prepares the
 * program, links it and saves it.
 */
#include "engine/render/gl/program_binaries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/bytes.h"
#include "base/log.h"
#include "engine/platform/storage/files.h"

namespace cinder::gl {
namespace {

namespace fs = std::filesystem;

/// A file holds this, the key's length and the key, then the binary's format, length and bytes.
constexpr std::string_view kMagic = "CinderBarrow program 1\n";

// The 64-bit FNV-1a hash. It names files, so it has to give the same value in every run, which
// std::hash does not promise. Variants that collide share a file, and the key in it still keeps
// one from loading the other's program.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return hash;
}

// glGetString returns null on an error, and a string_view must not be built from null.
std::string_view GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

/// Reads the fields of a file in order; any read past its end fails the rest.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    // A file that is too short gives an empty optional, which equals no text, so it fails like a
    // wrong one.
    bool Skip(std::string_view expected) { return Take(expected.size()) == expected; }
    std::optional<uint32_t> Number() {
        uint32_t value = 0;
        const auto bytes = Take(sizeof value);
        if (!bytes) return std::nullopt;
        std::memcpy(&value, bytes->data(), sizeof value);
        return value;
    }
    std::optional<std::string_view> Text() {
        const auto length = Number();
        return length ? Take(*length) : std::nullopt;
    }

private:
    // Lengths come from the file, so each is compared with what is left before it is used. The
    // result points into the bytes given to the constructor, which must outlive it.
    std::optional<std::string_view> Take(size_t length) {
        if (_rest.size() < length) {
            _rest = {};
            return std::nullopt;
        }
        const std::string_view taken = _rest.substr(0, length);
        _rest.remove_prefix(length);
        return taken;
    }

    std::string_view _rest;
};

// Written in the machine's own byte order, which is how Reader::Number copies it back.
void AppendNumber(std::string& out, uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void AppendText(std::string& out, std::string_view text) {
    AppendNumber(out, static_cast<uint32_t>(text.size()));
    out += text;
}

}  // namespace

ProgramName ProgramBinaries::Load(std::string_view variant, std::string_view sources) {
    if (_folder.empty()) return {};
    const std::string key = KeyOf(sources);
    if (key.empty()) return {};

    const fs::path file = FileOf(variant);
    const auto content = ReadFileBytes(file);
    if (!content) return {};
    Reader reader(AsText(*content));
    const bool fits = reader.Skip(kMagic) && reader.Text() == key;
    const auto format = fits ? reader.Number() : std::nullopt;
    const auto binary = format ? reader.Text() : std::nullopt;

    ProgramName program;
    if (binary) {
        program = ProgramName(glCreateProgram());
        glProgramBinary(program.Get(), *format, binary->data(), static_cast<GLsizei>(binary->size()));
        GLint linked = GL_FALSE;
        // The driver may refuse a binary even when the key matches, so the link status decides.
        // Emptying `program` then deletes the object and leads to the file's removal below.
        glGetProgramiv(program.Get(), GL_LINK_STATUS, &linked);
        if (!linked) program = {};
    }
    // Made by another driver, from other sources or damaged: it is made again.
    if (!program) static_cast<void>(RemoveFile(file));
    return program;
}

void ProgramBinaries::PrepareToSave(GLuint program) const {
    if (!_folder.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaries::Save(std::string_view variant, std::string_view sources, GLuint program) {
    if (_folder.empty()) return;
    const std::string key = KeyOf(sources);
    if (key.empty()) return;

    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A length of 0 means that there is no binary to fetch: `written` stays 0 and the function
    // returns with the earlier file untouched.
    std::vector<char> binary(static_cast<size_t>(std::max(length, 0)));
    GLsizei written = 0;
    GLenum format = 0;
    if (!binary.empty()) glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;

    std::string content(kMagic);
    AppendText(content, key);
    AppendNumber(content, format);
    AppendText(content, {binary.data(), static_cast<size_t>(written)});

    // A start at the same time reads the old file or the new one. A file cut short by a power cut fails its checks
    // and is made again, so nothing waits for the disk.
    const auto saved = ReplaceFile(FileOf(variant), content, FileAccess::Ordinary, FileSafety::Unflushed);
    // The exchange runs only after a failure, so a successful save does not use up the one
    // warning.
    if (!saved && !std::exchange(_warned, true)) {
        Log::Warning("[Render] Compiled shaders cannot be kept in {}: {}", _folder.string(), saved.error());
    }
}

fs::path ProgramBinaries::FileOf(std::string_view variant) const {
    return _folder / fmt::format("{:016x}.program", Fnv1a(variant));
}

std::string ProgramBinaries::KeyOf(std::string_view sources) {
    // An empty string, unlike an empty optional, records that the driver was asked and offers no
    // binary formats. It makes every key empty, which turns off both Load and Save.
    if (!_driver) {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        _driver = formats > 0 ? fmt::format("{}\n{}\n{}\n{}\n", GlText(GL_VENDOR), GlText(GL_RENDERER),
                                            GlText(GL_VERSION), GlText(GL_SHADING_LANGUAGE_VERSION))
                              : "";
    }
    return _driver->empty() ? std::string() : fmt::format("{}{}", *_driver, sources);
}

}  // namespace cinder::gl

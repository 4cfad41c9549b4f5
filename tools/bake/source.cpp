#include "tools/bake/source.h"

#include <algorithm>
#include <fstream>
#include <random>

#include <fmt/format.h>

namespace cinder::bake {

namespace fs = std::filesystem;

Location Location::At(std::string file, std::string_view text, size_t offset) {
    return {std::move(file), 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'))};
}

std::string Location::ToString() const {
    return line > 0 ? fmt::format("{}:{}", file, line) : file;
}

BakeError::BakeError(const Location& where, std::string_view message)
    : std::runtime_error(fmt::format("{}: {}", where.ToString(), message)) {}

std::string Source::KeyFromPath() const {
    constexpr std::string_view kKeyRoot = "/res/";
    const size_t root = path.rfind(kKeyRoot);
    if (root == std::string::npos) throw BakeError({path}, "this file has no key: move it below a folder named res");
    return fs::path(path.substr(root + kKeyRoot.size())).replace_extension().generic_string();
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(fs::file_size(file), '\0');
    if (!stream.read(bytes.data(), std::ssize(bytes))) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    const fs::path draft = fmt::format("{}.{:08x}.draft", file.string(), std::random_device()());
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    if (!stream) {
        fs::remove(draft);
        throw std::runtime_error("cannot write " + file.string());
    }
    fs::rename(draft, file);
}

}  // namespace cinder::bake

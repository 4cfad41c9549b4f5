/*
 * Opens the window again and again over one folder of kept shader programs and judges each run by
 * a row of pixels from its first picture. The folder is judged by file names and inode numbers, so
 * a program counts as kept while its file is the very one seen before. KeepCompiledShadersIn has
 * to come before the runs it is meant for.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/render/window.h"
#include "tests/support/render/render_test.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates in place, so a file that exists keeps its inode. The temporary stream closes, and so
// flushes, before the function returns.
void WriteAll(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

/// A file begins with a line, then the length of the key, the key, the binary's format and its length.
size_t BinaryLengthAt(const std::string& content) {
    // With a first line of 50 characters, the key's length is at 51 and the key at 55; a key of
    // 100 bytes then puts the format at 155 and the result at 159. Without a newline, npos + 1
    // would wrap to 0.
    const size_t keyAt = content.find('\n') + 1 + sizeof(uint32_t);
    uint32_t keyLength = 0;
    std::memcpy(&keyLength, content.data() + keyAt - sizeof keyLength, sizeof keyLength);
    return keyAt + keyLength + sizeof(uint32_t);
}

/// Which file each kept program is in, by name.
std::map<std::string, ino_t> FilesIn(const fs::path& folder) {
    std::map<std::string, ino_t> files;
    // A missing folder gives an empty map instead of an exception, and the tests then stop at
    // their check for emptiness.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        struct stat status{};
        if (stat(entry.path().c_str(), &status) == 0) files[entry.path().filename().string()] = status.st_ino;
    }
    return files;
}

/// Each run of the game is a window opened again, with a context of its own, over one folder of compiled shaders.
class CompiledShaders : public RenderTest {
protected:
    CompiledShaders() { fs::create_directories(_place); }
    ~CompiledShaders() override {
        std::error_code ignored;
        fs::remove_all(_place, ignored);
    }

    /// Along the world's lowest row, in the first picture of a new run: red, then green.
    std::string Run() const {
        Service<Window>().Open("Run");
        Object& picture = Object::Create("Picture");
        // The red art is two pixels wide at 16 units each, so it covers the first 32 units of the
        // row and leaves green for the other 8.
        Square(colors::kGreen, {0, 0, 1}, kSide, &picture);
        Show(Art("RR RR", {.pivot = Vec2(0), .pixelsPerUnit = 1 / 16.0f}), {0, 0, 0}, &picture);
        const Shot shot = Draw();
        // Left alive, this picture would be drawn in the next run as well.
        picture.DestroyNow();
        std::string row;
        for (int x = 0; x < 40; ++x) {
            const Vec2 pixel = camera->WorldToScreen(Vec2(x + 0.5f, 0.5f));
            row += shot.Sketch(static_cast<int>(pixel.x), static_cast<int>(pixel.y), 1, 1);
        }
        return row;
    }

    // Has to stand before folder, which is initialized from it. The process id keeps test
    // processes that run at once apart.
    const fs::path _place = fs::temp_directory_path() / fmt::format("compiled-shaders-{}", getpid());
    const fs::path folder = _place / "shaders";
    const std::string kPicture = std::string(32, 'R') + std::string(8, 'G');
};

TEST_F(CompiledShaders, KeptByOneRunAreTakenAsTheyAreByTheNextWhichDrawsTheSamePicture) {
    Service<Window>().KeepCompiledShadersIn(folder);
    EXPECT_EQ(Run(), kPicture);
    const auto kept = FilesIn(folder);
    ASSERT_FALSE(kept.empty());

    EXPECT_EQ(Run(), kPicture);
    EXPECT_EQ(FilesIn(folder), kept) << "a kept program was compiled and written again";
}

TEST_F(CompiledShaders, ThatNoLongerFitAreThrownAwayAndMadeAgain) {
    Service<Window>().KeepCompiledShadersIn(folder);
    static_cast<void>(Run());
    std::map<std::string, std::string> made;
    for (const auto& [name, file] : FilesIn(folder)) made[name] = ReadAll(folder / name);
    ASSERT_FALSE(made.empty());

    // The edits at fixed places need files longer than 40 and 64 bytes, since replace throws for a
    // position past the end. The wild length, read in little-endian order, is 2147483647.
    const std::vector<std::pair<const char*, std::string (*)(std::string)>> damages{
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string content) { return content.substr(0, content.size() / 2); }},
        {"by another driver or from other sources", [](std::string content) { return content.replace(40, 1, "#"); }},
        {"with its binary spoilt", [](std::string content) { return content.replace(content.size() - 64, 64, 64, 0); }},
        {"of a wild length",
         [](std::string content) { return content.replace(BinaryLengthAt(content), 4, "\xff\xff\xff\x7f"); }},
    };
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        for (const auto& [name, content] : made) WriteAll(folder / name, apply(content));
        EXPECT_EQ(Run(), kPicture);
        for (const auto& [name, content] : made) EXPECT_TRUE(ReadAll(folder / name) == content) << name;
        // Taken only after the repair, which may have put new files in place of the damaged ones.
        const auto remade = FilesIn(folder);
        EXPECT_EQ(Run(), kPicture);
        EXPECT_EQ(FilesIn(folder), remade) << "a program made again was not kept";
    }
}

TEST_F(CompiledShaders, WhereNoneCanBeKeptAreCompiledInEachRunWhichLogsThatOnce) {
    // A plain file where the parent folder should be makes the folder impossible to create,
    // whatever rights the user has.
    WriteAll(_place / "file", "not a folder");
    Service<Window>().KeepCompiledShadersIn(_place / "file" / "shaders");
    std::mutex lock;
    std::vector<std::string> warnings;
    const Log::Hook hook([&](LogLevel level, std::string_view message) {
        const std::scoped_lock locked(lock);
        if (level == LogLevel::Warning) warnings.emplace_back(message);
    });

    EXPECT_EQ(Run(), kPicture);
    EXPECT_EQ(Run(), kPicture);
    // No run may follow in this scope: a warning logged on this thread would have the hook lock a
    // mutex that is already held.
    const std::scoped_lock locked(lock);
    ASSERT_EQ(warnings.size(), 2u) << "once in each run";
    EXPECT_THAT(warnings[0], testing::HasSubstr("Compiled shaders cannot be kept in"));
}

}  // namespace
}  // namespace cinder

/*
 * Tests file helpers, folder modes, the preferences database and the gzip reader on real files in
 * a temporary folder. Some tests change what belongs to the whole process, namely its umask, its
 * file size limit or its handling of a signal, and put it back through ScopeExit even if an
 * assertion leaves early. One test starts itself again as a second process, which is killed in the
 * middle of its work to show what has reached the disk by then.
 */
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/random.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/gzip.h"
#include "engine/platform/storage/preferences.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/test_process.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class Storage : public testing::Test {
protected:
    TemporaryFolder folder;
    fs::path file = folder.Path() / "file";
};

TEST_F(Storage, ReplacingAFileMakesItsFoldersAndLeavesNothingElse) {
    const fs::path map = folder.Path() / "карты" / "дом.json";
    ASSERT_TRUE(ReplaceFile(map, "a longer first version"));
    // Shorter than the first version, so a remainder of the old text would show. On reading, the
    // byte order mark is dropped and the stray FF appended next becomes U+FFFD.
    ASSERT_TRUE(ReplaceFile(map, "\uFEFFя"));
    ASSERT_TRUE(AppendToFile(map, "\xFF"));
    EXPECT_EQ(ReadFileText(map).value(), "я\uFFFD");
    EXPECT_THAT(ListFiles(map.parent_path()), ElementsAre(map));
    EXPECT_THAT(ListFiles(map.parent_path(), ".png"), ElementsAre());
}

TEST_F(Storage, FailuresNameTheFileAndLeaveNoDraft) {
    // A folder stands where the file should go, so the replacement cannot be put in place.
    fs::create_directory(file);
    EXPECT_THAT(ReplaceFile(file, "text").error(), HasSubstr(file.native()));
    // ListFiles leaves folders out, so an empty list means that no draft remained beside this one.
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre());
    EXPECT_FALSE(ReadFileBytes(file));
    EXPECT_FALSE(ReadFileBytes(file / "absent"));
    // Removing what is not there counts as done, whereas reading it is a failure.
    EXPECT_TRUE(RemoveFile(file / "absent"));
    EXPECT_THAT(ListFiles(file / "absent"), ElementsAre());
}

/// What the player's data folder holds is for his own processes only; what was there before keeps its mode.
TEST_F(Storage, ThePlayersFoldersAndPrivateFilesAreForTheOwnerOnly) {
    // Fixed so that the expected modes do not depend on who runs the test: an ordinary new file
    // gets 0666 less 022, which is 0644. A folder made without special care would get 0755 and so
    // be noticed.
    const mode_t umaskBefore = umask(022);
    ScopeExit restore([&] { umask(umaskBefore); });
    const auto modeOf = [](const fs::path& path) {
        struct stat status{};
        // A path that does not exist gives 0, which none of the expected modes equals, so a
        // missing file fails the comparison as well.
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    fs::create_directory(folder.Path() / "shared");
    fs::permissions(folder.Path() / "shared", fs::perms(0755));

    const fs::path data = folder.Path() / "shared" / "home" / "game";
    const Folders folders(data, data / "cache");
    // Must still be open when the modes are read below: the -wal and -shm files are SQLite's
    // companions to an open database and go away when it is closed in the usual way.
    Preferences preferences;
    preferences.Open(data / "preferences.db");
    preferences.SetString("token", "sealed");
    ASSERT_TRUE(AppendToFile(data / "logs" / "session.log", "line", FileAccess::OwnerOnly));
    ASSERT_TRUE(ReplaceFile(folder.Path() / "new" / "ordinary.png", "picture"));

    const std::pair<fs::path, mode_t> expected[] = {
        {folder.Path() / "shared", 0755},
        {folder.Path() / "shared" / "home", 0700},
        {data, 0700},
        {data / "cache", 0700},
        {data / "logs", 0700},
        {folder.Path() / "new", 0700},
        {data / "preferences.db", 0600},
        {data / "preferences.db-wal", 0600},
        {data / "preferences.db-shm", 0600},
        {data / "logs" / "session.log", 0600},
        {folder.Path() / "new" / "ordinary.png", 0644},
    };
    for (const auto& [path, mode] : expected) EXPECT_EQ(modeOf(path), mode) << path;
}

TEST_F(Storage, CreatingFoldersFailsOverAFileAndNamesIt) {
    ASSERT_TRUE(ReplaceFile(file, "text"));
    EXPECT_THAT(CreateFolders(file).error(), HasSubstr(file.native()));
    EXPECT_THAT(CreateFolders(file / "below").error(), HasSubstr(file.native()));
    EXPECT_TRUE(CreateFolders(folder.Path()));
}

TEST_F(Storage, PreferencesKeepTheirTypesThroughAKill) {
    static constexpr std::string_view kFileVariable = "CINDER_PREFERENCES_FILE";
    // The length is given because of the zero byte inside: two digits, the zero, the quote and the
    // two bytes of я make 6. Text cut at the zero or broken by the quote would not compare equal.
    const std::string awkward("12\0'я", 6);
    // The variable tells the two processes apart: the parent finds it unset and goes on below,
    // while the child it starts finds the path of the file to write.
    if (const char* stored = std::getenv(kFileVariable.data())) {  // The game, which stores and is killed.
        fs::remove_all(folder.Path());  // Its own fixture's, which nothing else would remove.
        Preferences preferences;
        preferences.Open(stored);
        preferences.SetInt("count", -3);
        preferences.SetFloat("whole", 1);
        preferences.SetFloat("broken", NAN);
        preferences.SetString("text", awkward);
        preferences.SetString("", "");
        preferences.SetBool("gone", true);
        preferences.Remove("gone");
        // The last value is 100 / 1000, so the parent must read 0.1; anything less would mean that
        // late changes were lost.
        for (int step = 0; step <= 100; ++step) preferences.SetFloat("volume", static_cast<float>(step) / 1000);
        // This signal cannot be caught, so no destructor runs and nothing gets a last chance to be
        // written.
        raise(SIGKILL);
    }
    const std::string variables[] = {fmt::format("{}={}", kFileVariable, file.string())};
    const pid_t game = StartThisTestAlone(variables, folder.Path() / "game.log");
    ASSERT_GT(game, 0);
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // A child that ended by itself never reached the kill, and its log then tells why.
    ASSERT_TRUE(WIFSIGNALED(status)) << ReadFileText(folder.Path() / "game.log").value_or("");

    Preferences preferences;
    preferences.Open(file);
    EXPECT_EQ(preferences.GetInt("count"), -3);
    EXPECT_EQ(preferences.GetFloat("volume"), 0.1f);
    EXPECT_EQ(preferences.GetFloat("whole"), 1);
    // Stored as a float, so asking for an int gives the fallback even though the number is whole.
    EXPECT_EQ(preferences.GetInt("whole", 7), 7);
    EXPECT_TRUE(std::isnan(preferences.GetFloat("broken")));
    EXPECT_EQ(preferences.GetString("text"), awkward);
    EXPECT_EQ(preferences.GetString("", "fallback"), "");
    EXPECT_FALSE(preferences.Has("gone"));
}

TEST_F(Storage, DamagedPreferencesAreSetAsideAndStartAfresh) {
    const std::string rubbish = Repeat("rubbish ", 1000);
    ASSERT_TRUE(ReplaceFile(file, rubbish));
    Preferences first;
    // Opening moves the unreadable file to a name ending in .damaged and begins an empty one. The
    // second object must find that new file in order, and the rubbish must still be there
    // unchanged.
    first.Open(file);
    first.SetInt("count", 1);

    Preferences second;
    second.Open(file);
    EXPECT_EQ(second.GetInt("count"), 1);
    EXPECT_EQ(ReadFileText(file.native() + ".damaged").value(), rubbish);
}

TEST_F(Storage, PreferencesWithoutAUsableFileLastForTheRun) {
    Preferences preferences;
    preferences.Open(folder.Path() / "absent" / "file");
    preferences.SetInt("count", 1);
    EXPECT_EQ(preferences.GetInt("count"), 1);
}

TEST_F(Storage, PreferencesRevisionMovesOnlyWithARealChange) {
    Preferences preferences;
    preferences.SetInt("count", 1);
    const uint64_t start = preferences.Revision();
    preferences.SetInt("count", 1);
    preferences.Remove("absent");
    EXPECT_EQ(preferences.Revision(), start);

    // The second change keeps the number 2 but turns it from an int into a float, which counts.
    // Opening a file counts too, since it can replace all values at once.
    const std::vector<std::function<void()>> changes{
        [&] { preferences.SetInt("count", 2); },
        [&] { preferences.SetFloat("count", 2); },
        [&] { preferences.SetString("text", "я"); },
        [&] { preferences.Remove("text"); },
        [&] { preferences.Clear(); },
        [&] { preferences.Open(file); },
    };
    std::set<uint64_t> seen{start};
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(seen.insert(preferences.Revision()).second);
    }
    // Another object never shares a revision, so what was derived from the one is not taken for the other's.
    EXPECT_TRUE(seen.insert(Preferences().Revision()).second);
}

TEST_F(Storage, PreferencesOnAFullDiskHoldWhatTheFileHadAndChangesForTheRun) {
    // The percent sign, question mark and hash would be read as an escape, a query and a fragment
    // if the path went unescaped into a file URI.
    const fs::path stored = folder.Path() / "100% sure? #1" / "preferences.db";
    fs::create_directories(stored.parent_path());
    {
        Preferences first;
        first.Open(stored);
        first.SetInt("count", 1);
        first.SetString("token", "sealed");
    }
    // No file may grow, as when the disk is full.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Writing past the limit raises this signal, which by default ends the process; ignored, it
    // lets the write fail with an error that the code can handle.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    // The hard limit is left as it was, because an ordinary process could not raise it again
    // afterwards.
    const rlimit none{.rlim_cur = 0, .rlim_max = usual.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    const ScopeExit restore([&] {
        setrlimit(RLIMIT_FSIZE, &usual);
        signal(SIGXFSZ, previous);
    });

    // Declared after restore and so destroyed before it, which means that closing the database
    // also happens with no room to grow.
    Preferences full;
    full.Open(stored);
    EXPECT_EQ(full.GetInt("count"), 1);
    EXPECT_EQ(full.GetString("token"), "sealed");
    full.SetInt("count", 2);
    EXPECT_EQ(full.GetInt("count"), 2);
}

TEST(Gzip, DeliversEverythingBeforeDamage) {
    Random random(1);
    Bytes data(100'000);
    // Values below 16 carry four bits in each byte, so the data packs to about half its size. The
    // fixed seed makes the bytes the same in each run.
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(random.Next(16));
    const auto unpack = [](ByteView packed) {
        GzipReader reader(packed);
        Bytes unpacked;
        // An odd size, so that the pieces do not line up with the 100,000 bytes and the last one
        // is partly filled.
        std::array<uint8_t, 777> piece{};
        while (const size_t size = reader.Read(piece))
            unpacked.insert(unpacked.end(), piece.data(), piece.data() + size);
        // Asked after the last read, since damage may come to light only at the end.
        return std::pair(unpacked, reader.IsDamaged());
    };

    Bytes packed = Gzip(data);
    EXPECT_EQ(unpack(packed), std::pair(data, false));
    EXPECT_EQ(unpack({}), std::pair(Bytes(), true));

    const auto [beginning, isDamaged] = unpack(ByteView(packed).first(packed.size() / 2));
    EXPECT_TRUE(isDamaged);
    // Half of the packed bytes stand for nearly 50,000 of the data; the margin allows for the
    // block that was cut.
    EXPECT_GT(beginning.size(), 45'000u);
    EXPECT_TRUE(AsText(data).starts_with(AsText(beginning)));

    // A gzip stream ends with four bytes of CRC and four of length, so the fifth byte from the end
    // is the last of the CRC. All data has been delivered by the time the mismatch is found.
    packed[packed.size() - 5] ^= 1;  // In the checksum.
    EXPECT_EQ(unpack(packed), std::pair(data, true));
}

}  // namespace
}  // namespace cinder

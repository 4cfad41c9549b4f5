// The process is killed at a seeded moment while it stores preferences and the protected token: what it left is
// the old or the new value of each, and opens without being set aside as damaged.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/log.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/scene/service.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"

extern char** environ;

namespace cinder {
namespace {

std::string TokenOfRound(int round) {
    return fmt::format("token-{}-{}", round, std::string(200, 'x'));
}

/// What the saving process is told, in its environment: the file it stores into, the folder of the key, and the pipe
/// it writes to once both are open.
constexpr const char* kFileVariable = "CINDER_SAVE_FILE";
constexpr const char* kKeyFolderVariable = "CINDER_SAVE_KEY_FOLDER";
constexpr const char* kReadyVariable = "CINDER_SAVE_READY";

/// Stores round after round until it is killed: the round's number, then the token of that round. Writes a byte to
/// `ready` once the file and the key are open, so that the seeded moment falls among the saves and not in the start
/// before them.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int ready) {
    Preferences preferences;
    preferences.Open(file);
    SecretStore secrets;
    static_cast<void>(preferences.GetInt("round"));
    static_cast<void>(secrets.Protect(""));
    static_cast<void>(write(ready, "!", 1));
    for (int round = 1;; ++round) {
        preferences.SetInt("round", round);
        preferences.SetString("token", secrets.Protect(TokenOfRound(round)).value_or(""));
    }
}

/// Starts this test afresh in a process of its own that saves into `file`, with the key in `keyFolder`, its output
/// going to `output`. A new program rather than a fork of this one, which has threads of its own by now: a forked
/// copy of a process with threads may start none, and the preferences open the file on one.
pid_t StartSaving(const std::filesystem::path& file, const std::filesystem::path& keyFolder, int ready,
                  const std::filesystem::path& output) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> arguments{std::filesystem::read_symlink("/proc/self/exe"),
                                       fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())};
    std::vector<std::string> variables{fmt::format("{}={}", kFileVariable, file.string()),
                                       fmt::format("{}={}", kKeyFolderVariable, keyFolder.string()),
                                       fmt::format("{}={}", kReadyVariable, ready)};
    // The test run's own settings, such as its share and its results file, are not the saver's.
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("GTEST_")) variables.emplace_back(*variable);
    }
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    const int failed = posix_spawn(&child, arguments.front().c_str(), &actions, nullptr, pointers(arguments).data(),
                                   pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

class KilledSave : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(KilledSave, LeavesTheOldOrTheNewValues) {
    if (const char* file = std::getenv(kFileVariable)) {  // This is the process that saves.
        const std::filesystem::path keyFolder = std::getenv(kKeyFolderVariable);
        ProvideService<Folders>(keyFolder, keyFolder / "cache");
        SaveForever(file, std::atoi(std::getenv(kReadyVariable)));
    }
    TemporaryFolder data;
    const auto file = data.Path() / "preferences.db";
    std::mt19937 random(GetParam());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = StartSaving(file, Service<Folders>().Data(), ready[1], data.Path() / "saver.log");
    close(ready[1]);
    ASSERT_GT(child, 0);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1) << ReadFileText(data.Path() / "saver.log").value_or("");
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << ReadFileText(data.Path() / "saver.log").value_or("");

    std::vector<std::string> warnings;
    const Log::Hook hook([&](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Warning) warnings.emplace_back(message);
    });
    Preferences preferences;
    preferences.Open(file);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const int round = preferences.GetInt("round");
    RecordProperty("round", round);
    if (round == 0) return;  // Killed in its first save.
    const std::string stored = preferences.GetString("token");
    if (stored.empty()) {
        EXPECT_EQ(round, 1);  // Killed between the first two saves.
        return;
    }
    const auto token = SecretStore().Unprotect(stored);
    ASSERT_TRUE(token);
    EXPECT_TRUE(*token == TokenOfRound(round) || *token == TokenOfRound(round - 1)) << round << ": " << *token;
}

INSTANTIATE_TEST_SUITE_P(Seeded, KilledSave, testing::Range(0, SeedCount(5)));

}  // namespace
}  // namespace cinder

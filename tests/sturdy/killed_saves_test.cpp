// The process is killed at a seeded moment while it stores preferences and the protected token: what it left is
// the old or the new value of each, and opens without being set aside as damaged.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/log.h"
#include "base/scope_exit.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/folders.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/storage/secret_store.h"
#include "engine/scene/service.h"
#include "tests/sturdy/seeds.h"
#include "tests/support/common/temporary_folder.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/test_process.h"
#include "tools/drive/session.h"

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
    const std::string variables[] = {fmt::format("{}={}", kFileVariable, file.string()),
                                     fmt::format("{}={}", kKeyFolderVariable, Service<Folders>().Data().string()),
                                     fmt::format("{}={}", kReadyVariable, ready[1])};
    const pid_t child = StartThisTestAlone(variables, data.Path() / "saver.log");
    close(ready[1]);
    ASSERT_GT(child, 0);
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1) << ReadFileText(data.Path() / "saver.log").value_or("");
    close(ready[0]);
    ASSERT_NO_FATAL_FAILURE(KillAfter(child, std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)),
                                      data.Path() / "saver.log"));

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

/// The data folder of the client that saves, which it writes to the pipe once it runs and is saving.
constexpr const char* kClientReadyVariable = "CINDER_CLIENT_READY";

/// The whole client, started in the start menu, saves its token and a preference round after round, a frame of the
/// game after each, until it is killed.
[[noreturn]] void RunTheClientAndSaveForever(int ready) {
    drive::Session session;
    session.RunFrames(2);
    TokenStore::Save(TokenOfRound(0));
    Service<Preferences>().SetInt("round", 0);
    session.RunFrames(2);
    const std::string folder = session.DataFolder().string() + "\n";
    static_cast<void>(write(ready, folder.data(), folder.size()));
    for (int round = 1;; ++round) {
        Service<Preferences>().SetInt("round", round);
        TokenStore::Save(TokenOfRound(round));
        session.RunFrames(1);
    }
}

/// Not an engine test: the copy that saves is the whole client, with an application of its own.
class KilledClient : public testing::TestWithParam<int> {};

// Kills the real client, not a small program of the stores alone: what it leaves opens in the next start with the old
// or the new values.
TEST_P(KilledClient, LeavesTheOldOrTheNewValues) {
    if (const char* ready = std::getenv(kClientReadyVariable)) RunTheClientAndSaveForever(std::atoi(ready));
    TemporaryFolder logs;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string variables[] = {fmt::format("{}={}", kClientReadyVariable, ready[1])};
    const pid_t child = StartThisTestAlone(variables, logs.Path() / "client.log");
    close(ready[1]);
    ASSERT_GT(child, 0);
    std::string folder;
    for (char byte = 0; read(ready[0], &byte, 1) == 1 && byte != '\n';) folder.push_back(byte);
    close(ready[0]);
    ASSERT_FALSE(folder.empty()) << ReadFileText(logs.Path() / "client.log").value_or("");
    std::mt19937 random(GetParam());
    ASSERT_NO_FATAL_FAILURE(KillAfter(child, std::chrono::milliseconds(std::uniform_int_distribution(50, 500)(random)),
                                      logs.Path() / "client.log"));
    const std::filesystem::path data = folder;
    const ScopeExit cleanUp([&] { std::filesystem::remove_all(data); });

    // What the next start of the client opens, with services that end with this application.
    const Application application(std::make_shared<SimulatedClock>());
    std::vector<std::string> warnings;
    const Log::Hook hook([&](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Warning) warnings.emplace_back(message);
    });
    ProvideService<Folders>(data, data / "cache");
    Service<Preferences>().Open(data / "preferences.db");
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    const int round = Service<Preferences>().GetInt("round");
    RecordProperty("round", round);
    const auto token = TokenStore::Load();
    ASSERT_TRUE(token);
    EXPECT_TRUE(*token == TokenOfRound(round) || (round > 0 && *token == TokenOfRound(round - 1)))
        << round << ": " << *token;
}

// One round for every five of the small program's: the client takes seconds to start.
INSTANTIATE_TEST_SUITE_P(Seeded, KilledClient, testing::Range(0, std::max(1, SeedCount(5) / 5)));

}  // namespace
}  // namespace cinder

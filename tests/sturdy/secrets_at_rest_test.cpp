// What a session leaves in the data folder holds neither the password nor the session token in the clear.

#include <filesystem>
#include <string>

#include "base/text.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/scenes.h"
#include "tests/support/startup/sign_in_test.h"

namespace cinder {
namespace {

constexpr std::string_view kLogin = "lesnik";
constexpr std::string_view kPassword = "Smola-77-Tropa";

TEST_F(SignInTest, NoFileKeepsThePasswordOrTheTokenInTheClear) {
    server.accounts.AddCharacter(server.accounts.AddAccount(std::string(kLogin), kPassword), "Путник");
    OpenSignIn();
    SignIn(kLogin, kPassword);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    const std::optional<std::string> token = TokenStore::Load();
    ASSERT_TRUE(token && !token->empty());
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); }));
    RunFor(2s);
    session.Quit();

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(session.DataFolder())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const Bytes bytes = ReadFileBytes(entry.path()).value_or(Bytes{});
        const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        EXPECT_FALSE(Contains(content, kPassword)) << entry.path();
        EXPECT_FALSE(Contains(content, *token)) << entry.path();
    }
    EXPECT_GT(files, 0);
    session.Restart();  // For the fixture, which ends the game itself.
}

}  // namespace
}  // namespace cinder

// What a player's evenings leave in the data folder holds neither the password nor the session token in the clear,
// nor merely encoded as Base64 or hexadecimal digits.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "client/startup/services/log_exporter.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/startup/sign_in_test.h"

namespace cinder {
namespace {

constexpr std::string_view kLogin = "lesnik";
constexpr std::string_view kPassword = "Smola-77-Tropa";

/// The secret as it stands and as the encodings that keep it readable give it.
std::vector<std::string> Readable(std::string_view secret) {
    const ByteView bytes = AsBytes(secret);
    std::string padless = ToBase64(bytes);
    while (padless.ends_with('=')) padless.pop_back();
    return {std::string(secret), padless, ToBase64Url(bytes), ToHex(bytes), ToUpper(ToHex(bytes))};
}

bool InTheWorld() {
    return HasLocalPlayer() && TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0;
}

TEST_F(SignInTest, NoFileKeepsThePasswordOrTheTokenInTheClear) {
    server.accounts.AddCharacter(server.accounts.AddAccount(std::string(kLogin), kPassword), "Путник");
    Service<Preferences>().SetInt(ErrorReporter::PrefConsent, 1);  // So that the diagnostic log is written too.
    OpenSignIn();
    SignIn(kLogin, kPassword);
    ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    const std::optional<std::string> token = TokenStore::Load();
    ASSERT_TRUE(token && !token->empty());
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(InTheWorld));

    // The connection is lost and restored, which signs in again with the token.
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !InTheWorld(); }, 5s));
    server.MainServer().Resume();
    ASSERT_TRUE(RunUntil(InTheWorld, 60s));

    // The next start reads the token from the store and signs in with it.
    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(InTheWorld));
    RunFor(2s);
    session.Quit();

    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(session.DataFolder())) {
        if (!entry.is_regular_file()) continue;
        names.insert(entry.path().filename().string());
        const Bytes bytes = ReadFileBytes(entry.path()).value_or(Bytes{});
        const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        for (const std::string_view secret : {kPassword, std::string_view(*token)}) {
            for (const std::string& form : Readable(secret)) {
                EXPECT_FALSE(Contains(content, form)) << entry.path() << " holds " << form;
            }
        }
    }
    // The logs and the preferences were among them.
    for (const std::string_view kept :
         {LogExporter::kLogFile, ErrorReporter::SessionLogFile, std::string_view("preferences.db")}) {
        EXPECT_TRUE(names.contains(std::string(kept))) << kept;
    }
    session.Restart();  // For the fixture, which ends the game itself.
}

}  // namespace
}  // namespace cinder

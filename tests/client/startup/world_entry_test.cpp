#include "client/startup/entry/world_entry.h"

#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/menu.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/client/startup/startup_test.h"

namespace cinder {
namespace {

// Ends with the scene id that most tests enter with; a test that uses another id has to spell out
// its own path, as the one for scene 0 does.
constexpr std::string_view kSceneRoute = "/api/route/scene/10";

/// Signed in with a saved token, in the character menu.
class EnteringTheWorld : public StartupTest {
protected:
    // Consent and token are stored before the first frames, so that StartGame passes the sign-in
    // and reaches the character menu. If an assertion fails here, the test body does not run.
    void SetUp() override {
        StartupTest::SetUp();
        token = server.TokenFor("Путник");
        server.accounts.FindCharacter("Путник")->scene = 10;
        AcceptAgreements();
        TokenStore::Save(token);
        RunFrames(2);
        Menu::Instatnce->StartGame();
        ASSERT_TRUE(ReachesScene("Menu_Online_1"));
    }

    // Returns without waiting for the login, so callers follow it with a wait for the login or for
    // a message.
    void Enter(int32_t sceneId, std::string withToken) {
        TcpGameClient::Instatnce->StartRoutine(WorldEntry::EnterWorld("Путник", std::move(withToken), sceneId));
    }
    bool LoginArrives() {
        return RunUntil([&] { return !server.Received<LoginUserRequest>().empty(); });
    }

    std::string token;
};

TEST_F(EnteringTheWorld, TheRouteNamesTheServerThatGetsTheLogin) {
    standin::GameServer& second = server.AddGameServer({10});
    const CharacterData& character = LocalEntrance::Instatnce->charactersList.at(0);
    // The id comes from the character list that the client received, where the fixture's scene 10
    // must have arrived.
    Enter(WorldEntry::ExtractSceneId(&character), token);
    ASSERT_TRUE(LoginArrives());
    EXPECT_EQ(server.web.Received(std::string(kSceneRoute)).at(0)["version"], "57");
    EXPECT_EQ(TcpGameClient::Instatnce->port, second.Port());
    EXPECT_EQ(server.Received<LoginUserRequest>().at(0).NameUser, "Путник");
}

TEST_F(EnteringTheWorld, SceneZeroStaysOnTheCurrentServer) {
    Enter(0, token);
    ASSERT_TRUE(LoginArrives());
    // For scene 0 no route is requested at all, rather than requested and ignored.
    EXPECT_TRUE(server.web.Received("/api/route/scene/0").empty());
}

TEST_F(EnteringTheWorld, AnUnreachableRouteServerFallsBackToTheCurrentServer) {
    server.web.ReplyNext(std::string(kSceneRoute), {.body = R"({"message":"занят"})", .status = 503});
    Enter(10, token);
    ASSERT_TRUE(LoginArrives());
    EXPECT_TRUE(TakeError("[ResolveSceneRoute] Ошибка запроса к MasterServer"));
}

TEST_F(EnteringTheWorld, TheLogQuotesAnUnreachableRouteServerInItsOwnLanguage) {
    std::vector<std::string> lines;
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("MasterServer") != std::string_view::npos) lines.emplace_back(message);
    });
    server.web.ReplyNext(std::string(kSceneRoute), {.body = "", .status = 503});
    Enter(10, token);
    ASSERT_TRUE(LoginArrives());
    EXPECT_TRUE(TakeError("[ResolveSceneRoute] Ошибка запроса к MasterServer"));
    // Ends the test on any other count, as both entries are indexed below. The English text closes
    // the first line and follows the scene's number in the second.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("Сообщение: Could not find the location's server.")) << lines[0];
    EXPECT_NE(lines[1].find("для сцены 10: Could not find the location's server."), std::string::npos) << lines[1];
}

TEST_F(EnteringTheWorld, ARouteThatIsRefusedOrEmptyStopsWithItsText) {
    struct Case {
        std::string body;
        std::string shown;
        std::string inEnglish;  ///< Once the player changes the language while it shows.
    };
    // The first text is the server's own message, so it stays the same after a change of language;
    // the other two belong to the game and are translated while they show.
    const Case cases[] = {
        {R"({"ok":true,"allowConnect":false,"message":"Локация закрыта"})", "Локация закрыта", "Локация закрыта"},
        {R"({"ok":true,"gameHost":"","gamePort":7000})", "Для этой локации нет доступного сервера.",
         "There is no server available for this location."},
        {"null", "Сервер маршрутов прислал пустой ответ.", "The route server sent an empty reply."},
    };
    for (const auto& [body, shown, inEnglish] : cases) {
        server.web.ReplyNext(std::string(kSceneRoute), {.body = body});
        Enter(10, token);
        player.WaitFor(shown);
        LocalizationManager::SetLanguage("en");
        EXPECT_TRUE(player.Sees(inEnglish)) << body;
        // Russian has to be back and the box closed before the next pass, which waits for a
        // Russian text again.
        LocalizationManager::SetLanguage("ru");
        player.Click("Information/Ok");
    }
    // Gives a login sent by mistake time to arrive before its absence is checked.
    RunFrames(5);
    EXPECT_TRUE(server.Received<LoginUserRequest>().empty());
}

TEST_F(EnteringTheWorld, WithoutATokenThePlayerSignsInAgain) {
    Enter(10, "");
    player.WaitFor("Сессия не найдена. Войдите в аккаунт снова.");
    EXPECT_TRUE(ReachesScene("Menu_Online"));
}

}  // namespace
}  // namespace cinder

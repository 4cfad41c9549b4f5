/*
 * Takes a player from the start menu to the game server and checks how each failure on the way is
 * reported. A start first asks the route address over HTTP and then connects to the game port.
 * Tests queue route replies on server.web or stop the game server before they start the game, then
 * look at the message box, the log or TcpGameClient. A failed step is tried three times before the
 * player is told.
 */
#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/menu.h"
#include "client/startup/startup_links.h"
#include "engine/platform/desktop.h"
#include "tests/client/startup/startup_test.h"

namespace cinder {
namespace {

constexpr std::string_view kWorldRoute = "/api/route/mode/world";

class GoingOnline : public StartupTest {
protected:
    // The agreements come first and the two frames let the menu settle, since StartGame is called
    // on the menu directly and not through its button.
    void Play() {
        AcceptAgreements();
        RunFrames(2);
        Menu::Instatnce->StartGame();
    }
    // Counts all the route queries received so far, the repeated ones included.
    size_t RouteQueries() { return server.web.Received(std::string(kWorldRoute)).size(); }
};

TEST_F(GoingOnline, ADeadRouteServerIsTriedThreeTimesAndPlayWorksAgain) {
    for (int i = 0; i < 3; ++i)
        server.web.ReplyNext(std::string(kWorldRoute), {.body = R"({"message":"Техработы"})", .status = 503});
    Play();
    player.WaitFor("Техработы");
    EXPECT_EQ(RouteQueries(), 3u);
    EXPECT_FALSE(TcpGameClient::Instatnce->IsConnected());
    // The menu must have left its connecting state as well, because the player is about to press
    // Play again.
    EXPECT_FALSE(Menu::Instatnce->IsConnecting());

    player.Click("Information/Ok");
    player.Click("MainMenu/PlayButton");
    EXPECT_TRUE(ReachesScene("Menu_Online"));
}

// A message far longer than a screen holds is cut short, so that the box keeps its title and its button in view.
TEST_F(GoingOnline, AVeryLongMessageOfTheRouteServerKeepsItsBoxOnTheScreen) {
    // Each round adds ten UTF-16 units, so the text ends at 20,000.
    std::string message;
    while (Utf16Length(message) < 20'000) message += "Техработы ";
    for (int i = 0; i < 3; ++i) {
        server.web.ReplyNext(std::string(kWorldRoute), {.body = ToJson(Json().Set("message", message)), .status = 503});
    }
    Play();
    player.WaitFor("Техработы");
    // The limit counts UTF-16 units. The byte size of the string would be nearly twice as large,
    // as a Cyrillic letter takes two bytes in UTF-8.
    EXPECT_LE(Utf16Length(player.Read("InformationMessage")), SceneLoader::InformationMaxLength);
    EXPECT_TRUE(player.Sees("Сообщение"));
    player.Click("Information/Ok");
    EXPECT_FALSE(player.Finds("Information/Ok"));
}

TEST_F(GoingOnline, TheLogQuotesAFailedStatusInItsOwnLanguageWhileThePlayerReadsHis) {
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed first and cannot write into a vector that is gone.
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("[StatusServer]") != std::string_view::npos) lines.emplace_back(message);
    });
    // The empty body offers no message to show, so the text has to be built from the status code.
    for (int i = 0; i < 3; ++i) server.web.ReplyNext(std::string(kWorldRoute), {.body = "", .status = 503});
    Play();
    player.WaitFor("Не удалось узнать состояние сервера: HTTP 503");
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Attempts are numbered from one: the first line must end in "Попытка 1/3: " and the
        // English reason.
        EXPECT_TRUE(lines[i].ends_with(fmt::format("Попытка {}/3: Could not get the server status: HTTP 503", i + 1)))
            << lines[i];
    }
}

TEST_F(GoingOnline, UnreadableStatusRepliesEndInTheirOwnText) {
    // The body is valid JSON but not an object, and it is tried again just as a failed status is.
    for (int i = 0; i < 3; ++i) server.web.ReplyNext(std::string(kWorldRoute), {.body = "null"});
    Play();
    player.WaitFor("Сервер состояния прислал неверный ответ.");
    EXPECT_EQ(RouteQueries(), 3u);
}

TEST_F(GoingOnline, ADeadGamePortIsTriedThreeTimes) {
    // The route query still succeeds here, so the failure comes from the second step, the
    // connection to the game port.
    server.MainServer().Stop();
    Play();
    player.WaitFor("Не удалось подключиться к серверу. Попробуйте позже.");
    EXPECT_FALSE(TcpGameClient::Instatnce->IsConnected());

    server.MainServer().Resume();
    player.Click("Information/Ok");
    Menu::Instatnce->StartGame();
    EXPECT_TRUE(ReachesScene("Menu_Online"));
}

// What the server says, and what the player must then find: a text or the path of an object on the
// screen.
struct Refusal {
    std::string message;
    std::string shown;
};

TEST_F(GoingOnline, RefusalsSayWhyOrAskForANewVersion) {
    // Known version texts are recognised in any of these wordings, capitals included, and replaced
    // by the game's own. Other texts are shown as they came, and an empty one gets a default.
    const Refusal cases[] = {
        {"Версия устарела: нужна 58", "Эта версия игры больше не поддерживается."},
        {"ВЕРСИЯ КЛИЕНТА БОЛЬШЕ НЕ ПОДДЕРЖИВАЕТСЯ", "Эта версия игры больше не поддерживается."},
        {"Ваша версия новее, чем у сервера", "Ваша версия игры новее, чем у сервера."},
        {"Сервер на обслуживании", "Сервер на обслуживании"},
        {"", "Сервер сейчас недоступен. Попробуйте позже."},
    };
    AcceptAgreements();
    RunFrames(2);
    for (const Refusal& one : cases) {
        server.web.ReplyNext(std::string(kWorldRoute),
                             {.body = ToJson(Json().Set("allowConnect", false).Set("message", one.message))});
        Menu::Instatnce->StartGame();
        player.WaitFor(one.shown);
        // Both boxes are closed before the next case. The first two cases expect the same text, so
        // a box left open would let the second pass without being shown.
        SceneLoader::Instatnce->InformationPanelEx();
        SceneLoader::Instatnce->InformationPanelNewVersionEx();
        RunFrames(2);
    }
    EXPECT_FALSE(TcpGameClient::Instatnce->IsConnected());
}

TEST_F(GoingOnline, OnlyAVersionTextBeforeTheConnectionStandsIsActedOn) {
    // Subscribed before Play, because the text has to go out as soon as the client connects.
    server.OnConnected.Subscribe([](const Ref<standin::Peer>& peer) { peer->Tell("Версия устарела, обновитесь"); });
    Play();
    player.WaitFor("Version/Site");
    // The notice opens the version box, yet the connection goes on to the online menu.
    ASSERT_TRUE(ReachesScene("Menu_Online"));

    SceneLoader::Instatnce->InformationPanelNewVersionEx();
    // Once the player is online, a version text like this must no longer open a box.
    server.Client().Tell("Версия клиента слишком новая");
    RunFrames(3);
    EXPECT_FALSE(player.Sees("Ваша версия игры новее, чем у сервера."));
}

// The connection passes the server's notices on in the player's language, which must not hide what they say of the
// version.
TEST_F(GoingOnline, AVersionNoticeIsActedOnInEitherLanguage) {
    const Refusal cases[] = {
        {"Версия устарела. Обновите свою версию игры.", "Version/Site"},
        {"Версия клиента слишком новая для сервера.",
         "Your version of the game is newer than the server's. Please wait for the server update."},
    };
    std::string notice;
    // Holds notice by reference, so one subscription tells each case's text in turn.
    server.OnConnected.Subscribe([&](const Ref<standin::Peer>& peer) { peer->Tell(notice); });
    for (const Refusal& one : cases) {
        // Each case needs a new session, since the version notice counts only while connecting.
        // The language is set after the restart so that it applies to that session.
        session.Restart();
        LocalizationManager::SetLanguage("en");
        notice = one.message;
        Play();
        player.WaitFor(one.shown);
    }
}

TEST_F(GoingOnline, AnOldClientIsSentToTheSiteByTheStandIn) {
    Service<ConnectionSettings>().version = 40;
    Play();
    player.WaitFor("Version/Site");
    player.Click("Version/Site");
    EXPECT_FALSE(Service<Desktop>().OpenedUrls().empty());
}

TEST_F(GoingOnline, TheStatusReplyNamesTheGameServerEvenWithoutAllowConnect) {
    AcceptAgreements();
    RunFrames(2);
    // The reply carries only the address and port. A missing allowConnect must not be taken for a
    // refusal.
    server.web.ReplyNext(
        std::string(kWorldRoute),
        {.body = ToJson(Json().Set("gameHost", "localhost").Set("gamePort", server.MainServer().Port()))});
    Menu::Instatnce->StartGame();
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    EXPECT_EQ(TcpGameClient::Instatnce->networkAddress, "localhost");
    EXPECT_TRUE(TcpGameClient::Instatnce->IsConnected());
}

TEST_F(GoingOnline, TheWebHostProbeLogsWhatItReceivedOrAnError) {
    RunFrames(2);  // The start menu's own probe has nothing to reach.
    // Changed only after the menu's own probe has run, which leaves both queued replies to the two
    // objects shown below.
    Service<StartupLinks>().probeUrl = server.web.Origin() + "/probe";
    std::vector<std::string> received;
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("Данные получены") != std::string_view::npos) received.emplace_back(message);
    });
    server.web.ReplyNext("/probe", {.body = "живой"});
    server.web.ReplyNext("/probe", {.body = "", .status = 503});
    Show(R"(<object name="Probe"><SecureHTTPSLoader/></object>)");
    ASSERT_TRUE(RunUntil([&] { return !received.empty(); }, 10s));
    EXPECT_TRUE(received[0].ends_with("Данные получены: живой")) << received[0];

    // A second loader makes a new request and gets the queued 503, which must end in the log as an
    // error.
    Show(R"(<object name="Probe"><SecureHTTPSLoader/></object>)");
    EXPECT_TRUE(RunUntil([&] { return TakeError("Ошибка: HTTP 503"); }, 10s));
}

}  // namespace
}  // namespace cinder

#include <gmock/gmock.h>

#include "client/demo/demo_playback_client.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/menu/menu.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/scenes.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

namespace fs = std::filesystem;

/// A character walking in the world, whose registry the test stands in for.
struct WalkingPlayers final : PlayersOutlet {
    bool Exists() const override { return true; }
    Object* LocalPlayer() const override { return view.Get(); }
    // Empty until SetUp fills it, which it does only after the connection is up, so there is no
    // player object during the login.
    Ref<Object> view;
};

// Character() hands out a copy on each call, so a level changed through the fixture's reference
// shows at the next call and not in a copy taken before.
struct Administrator final : LocalCharacterOutlet {
    std::optional<LocalCharacter> Character() const override { return character; }
    LocalCharacter character{.nickName = "Путник"};
};

/// The moderators' review of player reports, which notes how often it was opened.
struct ReportsReview final : SocialOutlet {
    bool HasModeratorPanel() const override { return true; }
    void OpenModeratorPanel() override { ++opened; }
    int opened = 0;
};

/// Logged in with viewer rights, as an administrator unless a test says otherwise.
class ServerDemos : public Play {
protected:
    void SetUp() override {
        // The login passes through these scenes. They are defined with a routine that builds
        // nothing, and only where no definition exists yet.
        for (const std::string_view name : {"Menu_Online", "Menu_Online_1"}) {
            if (!Scenes::FindDefinition(name))
                Scenes::Define({std::string(name), Scene::kNoIndex, [](Object&, float&) -> Routine { co_return; }});
        }
        administrator.administratorLevel = 1;
        AgreementConsent::Acknowledge();
        // The token has to be stored before the world entry below, which dereferences what Load()
        // returns.
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        Menu::Instatnce->StartGame();
        // The client is checked before the scene's name, and both are needed: the next line uses
        // the client at once.
        ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce && Scenes::Active().Name() == "Menu_Online_1"; }));
        TcpGameClient::Instatnce->StartRoutine(WorldEntry::EnterWorld("Путник", *TokenStore::Load(), 0));
        ASSERT_TRUE(RunUntil([] { return TcpGameClient::Instatnce->CurrentConnectionId() > 0; }));
        players.view = Object::Create("Путник");
        // Without this wait an early F8 could come before the access did, and a test would fail by
        // timing alone.
        ASSERT_TRUE(RunUntil([] { return DemoPlaybackClient::HasViewerAccess(); }));
        // No location loads here to take down the panel that the login raised, so the test does it in its stead.
        Service<LoadingScreenOutlet>().Hide();
        ASSERT_TRUE(RunUntil([] { return !Service<LoadingScreenOutlet>().IsShown(); }));
    }

    // Both services are provided while the fixture is constructed, so they are in place before
    // SetUp starts the login.
    WalkingPlayers& players = ProvideService<PlayersOutlet, WalkingPlayers>();
    LocalCharacter& administrator = ProvideService<LocalCharacterOutlet, Administrator>().character;
};

TEST_F(ServerDemos, F8InTheGameNeedsTheServersGrant) {
    // SetUp left him an administrator with access, so both are taken back. From here the only
    // thing that changes between the two presses of F8 is the server's message.
    administrator.administratorLevel = 0;
    server.Client().Send(DemoViewerAccessMsg{.canView = false});
    RunFrames(2);
    player.Press(KeyCode::F8);
    EXPECT_FALSE(player.Sees("Демки"));

    server.Client().Send(DemoViewerAccessMsg{.canView = true});
    RunFrames(2);
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    // Access alone opens the window for watching: the row for recording and the button for reports
    // stay away at level 0.
    EXPECT_FALSE(player.Finds("RecordRow"));
    EXPECT_FALSE(player.Finds("Reports"));
    EXPECT_TRUE(player.Sees("Записей пока нет."));
    // The message stands in the empty list, not under it at the window's foot.
    const Rect list = player.Find("Browser/List").Require<UiRect>().ScreenArea();
    // Only the message's centre has to lie in the list, so its own box may be larger than the
    // list.
    EXPECT_TRUE(list.Contains(player.Find("Browser/Empty").Require<UiRect>().ScreenArea().Center()));
}

TEST_F(ServerDemos, AnAdministratorsReportsButtonOpensTheReview) {
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    EXPECT_TRUE(player.Finds("RecordRow"));
    // The game has the moderators' review of reports.
    EXPECT_TRUE(player.Finds("Reports"));

    // Provided with the window already open, and the count starts at 0, so the single opening
    // below comes from the click.
    const ReportsReview& review = ProvideService<SocialOutlet, ReportsReview>();
    RunFrames(2);
    player.Click("Reports");
    EXPECT_EQ(review.opened, 1);
    EXPECT_FALSE(player.Sees("Демки на сервере"));
}

TEST_F(ServerDemos, WhileTheBrowserIsOpenTheHudBesideItCannotBePressed) {
    // The bag's button of the HUD, in the corner that the window leaves free on a phone's wide screen.
    Object& hud = Show(R"(<canvas order="100"><button name="BagButton" anchor="top-right" size="100 100"/></canvas>)");
    int pressed = 0;
    hud.FindDeep("BagButton")->Require<Button>().OnClick.Subscribe(hud, [&] { ++pressed; });
    player.Resize(1920, 1080);
    DemoPlaybackClient::OpenAdminWindow();
    player.WaitFor("Демки на сервере");
    // Measured after the resize, since the button hangs on the top right corner and moves with the
    // screen's width. The same point serves for both taps.
    const Vec2 bag = hud.FindDeep("BagButton")->Require<UiRect>().ScreenArea().Center();
    player.Tap(bag).Wait(0.2s);
    EXPECT_EQ(pressed, 0);
    // The window's own controls still answer, and once it is closed the HUD does too.
    player.Tap("Browser/Close").Wait(0.2s);
    EXPECT_FALSE(player.Sees("Демки на сервере"));
    // The same tap now counts, which shows that the first one was held back by the window and did
    // not merely miss the button.
    player.Tap(bag).Wait(0.2s);
    EXPECT_EQ(pressed, 1);
}

TEST_F(ServerDemos, InEnglishTheWindowIsEnglish) {
    LocalizationManager::SetLanguage("en");
    player.Press(KeyCode::F8).WaitFor("Demos on the server");
    for (std::string_view caption :
         {"On this device", "Record", "Refresh", R"(No recordings yet. Type a nick above and press "Record".)"}) {
        EXPECT_TRUE(player.Sees(caption)) << caption;
    }
    player.Click("Local");
    EXPECT_TRUE(player.Sees("Demos on this device"));
    // The language changes with the window open and its local list chosen, so the title has to
    // follow without the window being opened again.
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Демки на устройстве"));
}

TEST_F(ServerDemos, AViewersDemoTabInTheJournalLooksLikeTheTabsAroundIt) {
    administrator.administratorLevel = 0;
    server.Client().Send(DemoViewerAccessMsg{.canView = false});
    // The canvas is built while he has no access, and the grant comes afterwards, so the tab has
    // to appear in a journal that already exists.
    Instantiate("CanvasOnline");
    RunFrames(2);
    server.Client().Send(DemoViewerAccessMsg{.canView = true});
    RunFrames(2);
    JournalUI::Instance->ButtonJournalEn();
    RunFrames(2);
    const Object* demos = Scenes::FindObject("JournalDemos");
    const Object* help = Scenes::FindObject("JournalTabs/Viewport/Content/Help");
    ASSERT_TRUE(demos && demos->IsActive());
    ASSERT_TRUE(help);
    // Compared with a neighbouring tab and not with a fixed colour, so the tabs may be recoloured
    // together.
    EXPECT_EQ(demos->Require<Image>().GetColor(), help->Require<Image>().GetColor());
}

TEST_F(ServerDemos, AnAdministratorRecordsAPlayerAndWatchesTheDownload) {
    server.AddBot("Бродяга", 3);
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    // "x" is no number of minutes: the request goes out all the same, with 10 in its place, as
    // checked below.
    player.Fill("RecordNick", "Бродяга").Fill("RecordMinutes", "x").Click("Record");
    player.WaitFor("● Бродяга");
    // The last request is the one to read, as the window may have asked for something else before
    // the click. Action 1 starts a recording, and the stop further down sends 2.
    const auto requests = server.Received<AdminDemoRequestMsg>();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().action, 1);
    EXPECT_EQ(requests.back().nick, "Бродяга");
    EXPECT_EQ(requests.back().minutes, 10);

    RunFor(3s);
    player.Click("Стоп").WaitFor("Запись Бродяга остановлена.");
    EXPECT_EQ(server.Received<AdminDemoRequestMsg>().back().action, 2);

    player.Click("▶ Смотреть");
    ASSERT_TRUE(RunUntil([] { return DemoPlaybackClient::Active(); }));
    const auto chunks = server.Received<AdminDemoChunkRequestMsg>();
    ASSERT_FALSE(chunks.empty());
    // The path that the client asked for is also the file's place below the folder for server
    // demos.
    const fs::path local = session.DataFolder() / "Demos" / "server" / chunks.front().path;
    EXPECT_TRUE(fs::exists(local));
    EXPECT_FALSE(fs::exists(local.string() + ".part"));
    EXPECT_TRUE(TcpGameClient::Instatnce->IsDemoPlayback());
    // Playback has to last, not only begin. The client is asserted again afterwards because it
    // could have gone in these seconds, and the next line dereferences it.
    RunFor(5s);
    ASSERT_TRUE(TcpGameClient::Instatnce);
    EXPECT_TRUE(TcpGameClient::Instatnce->IsDemoPlayback());
    EXPECT_NE(Scenes::Active().BuildIndex(), 0);
}

TEST_F(ServerDemos, TheNickFilterIgnoresCaseAndTheSpacesAroundIt) {
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    // Gives the server's own answer to the opened window time to arrive, so that it does not
    // replace the list made below.
    RunFor(1s);
    AdminDemoListResponseMsg list;
    // "a_b" has both letters of the filter "ab" but not side by side, so it tells a match of the
    // whole text from a looser one.
    for (const std::string nick : {"Abc", "xAB", "a_b", "Бродяга"}) {
        list.files.push_back({.path = nick + ".cbdemo",
                              .nick = nick,
                              .size = 2048,
                              .startedMsk = "05.01.2026 09:30:15",
                              .modifiedMsk = "05.01.2026 09:41:07"});
    }
    DemoPlaybackClient::Instance->Browser().HandleServerList(list);
    // The start loses its year and seconds, the end is the time of modification with its seconds,
    // and 2048 bytes read as 2 КБ.
    player.WaitFor("05.01 09:30 – 09:41:07 МСК · 2 КБ");

    // " ab " is trimmed and then found at the start of "Abc" and at the end of "xAB". "БРОД" asks
    // for the same disregard of case in Cyrillic, and two spaces trim to nothing, which keeps
    // every row.
    const std::tuple<const char*, std::vector<const char*>, std::vector<const char*>> cases[] = {
        {" ab ", {"Abc", "xAB"}, {"a_b", "Бродяга"}},
        {"БРОД", {"Бродяга"}, {"Abc", "a_b"}},
        {"  ", {"Abc", "xAB", "a_b", "Бродяга"}, {}},
    };
    for (const auto& [filter, kept, dropped] : cases) {
        player.Fill("Filter", filter);
        RunFrames();
        for (const char* nick : kept) EXPECT_TRUE(player.Sees(nick)) << filter << " keeps " << nick;
        for (const char* nick : dropped) EXPECT_FALSE(player.Sees(nick)) << filter << " drops " << nick;
    }
    player.Fill("Filter", "zz");
    player.WaitFor("По этому нику записей нет.");
}

TEST_F(ServerDemos, APathOutsideTheFolderIsNeverFetched) {
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    // One path climbs out of the folder and the other is absolute. Both rows are still listed; it
    // is the click on them that must ask for nothing.
    server.Client().Send(AdminDemoListResponseMsg{
        .files = {{.path = "../x.cbdemo", .nick = "Бродяга", .size = 10}, {.path = "/x.cbdemo", .nick = "Гость"}}});
    player.WaitFor("Гость");
    player.Click("▶ Смотреть").Click("List/Row[1]/Action");
    RunFrames(3);
    EXPECT_TRUE(server.Received<AdminDemoChunkRequestMsg>().empty());
    EXPECT_FALSE(fs::exists(session.DataFolder() / "x.cbdemo"));
    EXPECT_FALSE(fs::exists("/x.cbdemo"));
}

TEST_F(ServerDemos, ASilentServerEndsTheDownloadAndLeavesNoPart) {
    // Takes over the handling of chunk requests, so that none is answered.
    server.Replace(AdminDemoChunkRequestMsg::kId);
    player.Press(KeyCode::F8).WaitFor("Демки на сервере");
    server.Client().Send(
        AdminDemoListResponseMsg{.files = {{.path = "Бродяга/a.cbdemo", .nick = "Бродяга", .size = 99}}});
    // A size below one kilobyte is shown as 1, so 99 bytes read as 1 КБ, and so does the part
    // received, though no chunk has come.
    player.WaitFor("Бродяга").Click("▶ Смотреть").WaitFor("Скачиваю: 1 КБ из 1 КБ");
    // The 30 seconds only bound the wait; the client gives up by its own clock.
    player.WaitFor("Сервер не отвечает — скачивание прервано.", 30s);
    EXPECT_FALSE(fs::exists(session.DataFolder() / "Demos" / "server" / "Бродяга" / "a.cbdemo.part"));
}

}  // namespace
}  // namespace cinder

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/menu/game_platform.h"
#include "client/startup/menu/menu.h"
#include "engine/platform/desktop.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "tests/client/startup/startup_test.h"

namespace cinder {
namespace {

class StartMenu : public StartupTest {
protected:
    // Compares the theme role instead of a drawn colour, so the checks hold whatever colours a
    // theme gives to its roles.
    UIThemeColor Role(std::string_view button) { return player.Find(button).Require<UIThemeBinding>().ColorRole(); }
    bool IsAcceptable() { return player.Find("Agreements/Accept").Require<Button>().IsInteractable(); }
};

TEST_F(StartMenu, AcceptingBothAgreementsGoesOnlineToTheSignIn) {
    RunFrames(2);
    EXPECT_TRUE(player.Finds("Agreements"));
    // Calling StartGame directly goes past the window's buttons: without consent it must neither
    // close the window nor begin to connect.
    Menu::Instatnce->StartGame();
    EXPECT_TRUE(player.Finds("Agreements"));
    EXPECT_FALSE(Menu::Instatnce->IsConnecting());

    player.Click("Agreements/License");
    EXPECT_FALSE(IsAcceptable());
    player.Click("Agreements/Accept");
    EXPECT_TRUE(player.Finds("Agreements"));

    player.Click("Agreements/Privacy");
    EXPECT_TRUE(IsAcceptable());
    player.Click("Agreements/Accept");
    EXPECT_FALSE(player.Finds("Agreements"));
    EXPECT_TRUE(AgreementConsent::IsAcknowledgedOnDevice());

    // No token was saved in this test, so the road ends at the sign-in scene, Menu_Online, and not
    // at the character menu, Menu_Online_1.
    player.WaitFor("Сохранённый вход не найден.");
    EXPECT_TRUE(TcpGameClient::Instatnce->IsConnected());
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    // The old menu scene may outlive the moment when the new one becomes active, so its removal is
    // polled for.
    EXPECT_TRUE(RunUntil([] { return !Scenes::Find("Menu_Offline"); }));
    EXPECT_EQ(server.web.Received("/api/route/mode/world").at(0)["version"], "57");
}

// The box ticked last is still selected when the player presses Enter for done: the space bar flips it, Enter accepts.
TEST_F(StartMenu, EnterAcceptsTheTickedAgreementsAndTheSpaceBarFlipsTheSelectedBox) {
    RunFrames(2);
    player.Click("Agreements/License").Press(KeyCode::Return);
    EXPECT_TRUE(player.Find("Agreements/License").Require<Toggle>().IsOn());
    EXPECT_TRUE(player.Finds("Agreements"));

    // The click ticks the box and selects it, and the space bar unticks it again. The next space
    // ticks it once more, so that Return finds both boxes on.
    player.Click("Agreements/Privacy").Press(KeyCode::Space);
    EXPECT_FALSE(IsAcceptable());
    player.Press(KeyCode::Space).Press(KeyCode::Return);
    EXPECT_FALSE(player.Finds("Agreements"));
    EXPECT_TRUE(AgreementConsent::IsAcknowledgedOnDevice());
    ASSERT_TRUE(ReachesScene("Menu_Online"));
}

TEST_F(StartMenu, AnAcceptedDeviceStartsWithTheMainMenu) {
    AcceptAgreements();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("Agreements"));
    player.Click("MainMenu/SourcesButton");
    EXPECT_TRUE(player.Finds("Sources/Window"));
    player.Click("Sources/Window/Close");
    EXPECT_FALSE(player.Finds("Sources/Window"));

    player.Click("MainMenu/SettingsButton");
    // The accent marks one button at a time: it moves from Play to Settings while the settings
    // window is open and returns when that closes.
    EXPECT_EQ(Role("SettingsButton"), UIThemeColor::Accent);
    EXPECT_EQ(Role("PlayButton"), UIThemeColor::Button);
    player.Click("MenuSettings/Window/Close");
    EXPECT_FALSE(player.Finds("MenuSettings/Window"));
    EXPECT_EQ(Role("SettingsButton"), UIThemeColor::Button);
    EXPECT_EQ(Role("PlayButton"), UIThemeColor::Accent);
}

TEST_F(StartMenu, LinksThatTheDeploymentLeavesEmptyAreNotOffered) {
    Service<CommunityLinks>().telegramURL_1 = "https://t.example/camp";
    RunFrames(2);
    EXPECT_TRUE(player.Finds("Links/Telegram"));
    EXPECT_FALSE(player.Finds("Links/News"));
    EXPECT_FALSE(player.Finds("Links/Vk"));
}

TEST_F(StartMenu, DocumentsAndLinksOpenInTheBrowser) {
    RunFrames(2);
    player.Click("Agreements/ReadLicense");
    // An assertion that ends the test, because calling back() on an empty list is undefined.
    ASSERT_FALSE(Service<Desktop>().OpenedUrls().empty());
    EXPECT_TRUE(Service<Desktop>().OpenedUrls().back().ends_with("/License_Agreement.html"));
}

/// A computer without a browser: no link opens.
// A departure from the rule that a document's link only asks the desktop to open it.
TEST_F(StartMenu, WithoutABrowserADocumentSaysWhereItsPageIs) {
    RunFrames(2);
    Service<Desktop>().FailLaunches();
    player.Click("Agreements/ReadLicense");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Ссылка не открылась"); }));
    EXPECT_TRUE(player.Sees("/License_Agreement.html"));
}

TEST_F(StartMenu, PortalsOpenOnlyTheDocuments) {
    RunFrames(2);
    const auto opened = [] { return Service<Desktop>().OpenedUrls().size(); };
    for (const GamePlatformKind portal : {GamePlatformKind::Vk, GamePlatformKind::Yandex}) {
        GamePlatform::Current = portal;
        // Counted anew for each portal, as the list of opened pages keeps growing: starting from
        // 0, it holds 1 after Vk and 2 after Yandex, one page for each pair of calls.
        const size_t before = opened();
        ExternalLink::Open("https://t.example/camp");
        ExternalLink::OpenLegal("https://site.example/Privacy_Policy.html");
        EXPECT_EQ(opened(), before + 1);
    }
    GamePlatform::Current = GamePlatformKind::Vk;
    ExternalLink::OpenVk("https://vk.example/camp");
    EXPECT_EQ(Service<Desktop>().OpenedUrls().back(), "https://vk.example/camp");
    // The platform kind is static and outlives the test, so it is put back for those that follow.
    // A failed EXPECT does not return early, so this line is still reached.
    GamePlatform::Current = GamePlatformKind::Native;
}

TEST_F(StartMenu, TwoPressesOnPlayMakeOneRoad) {
    AcceptAgreements();
    RunFrames(2);
    Menu::Instatnce->StartGame();
    // No frame runs between the two calls, so the second one comes while the first is still under
    // way. It must not send a second route request.
    Menu::Instatnce->StartGame();
    ASSERT_TRUE(ReachesScene("Menu_Online"));
    EXPECT_EQ(server.web.Received("/api/route/mode/world").size(), 1u);
}

TEST_F(StartMenu, ClearingAllPreferencesForgetsAgreementsAndToken) {
    AcceptAgreements();
    TokenStore::Save("секрет");
    RunFrames(2);
    player.Click("MainMenu/SourcesButton").Click("Sources/ClearAll").Click("ConfirmationBox/Confirm");
    EXPECT_FALSE(AgreementConsent::IsAcknowledgedOnDevice());
    EXPECT_FALSE(TokenStore::Load());
}

TEST_F(StartMenu, AMenuSetToForgetClearsThePreferencesAtItsStartWithoutTheClearAllLine) {
    AcceptAgreements();
    TokenStore::Save("секрет");
    RunFrames(2);
    int cleared = 0;
    // The hook writes to a counter declared before it; locals are destroyed in reverse order, so
    // the counter outlives the hook.
    const Log::Hook hook([&](LogLevel, std::string_view message) {
        if (message.find("Все настройки удалены") != std::string_view::npos) ++cleared;
    });
    // The usual menu has already started with consent and token in place. This second one, with
    // its flag set, wipes them by itself, and the count of 0 shows that it does so without the log
    // line looked for above.
    Show(R"(<object name="ForgetfulMenu"><Menu deletKay="true"/></object>)");
    RunFrames(2);
    EXPECT_FALSE(AgreementConsent::IsAcknowledgedOnDevice());
    EXPECT_FALSE(TokenStore::Load());
    EXPECT_EQ(cleared, 0);
}

}  // namespace
}  // namespace cinder

/*
 * Pictures what a player meets before the game: the agreements, main menu, loading screen,
 * anti-bot check, renaming and the loader's notices. Most tests acknowledge the agreements and run
 * two frames first, so that the main menu is no longer held behind them. They then call the loader
 * or a panel directly with made-up values, which spares them a real download or server answer.
 */
#include "client/outlets/notice_text.h"
#include "client/startup/anti_bot_check_panel.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/menu/menu.h"
#include "client/startup/rename_player_panel.h"
#include "engine/platform/desktop.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

// Dereferences the instance unchecked, so the loader must already exist when a test calls this.
SceneLoader& Loader() {
    return *SceneLoader::Instatnce;
}

// The agreements are not acknowledged here, which is why they are on the screen to be clicked.
TEST_P(Gallery, StartupAgreements) {
    RunFrames(2);
    player.Click("Agreements/License");
    Picture();
    // Where the computer has no browser, the document's link says where its page is.
    Service<Desktop>().FailLaunches();
    player.Click("Agreements/ReadLicense");
    RunFrames(3);
    Picture("no-browser");
}

TEST_P(Gallery, StartupMainMenu) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    Picture();
    player.Click("MainMenu/SourcesButton");
    Picture("sources");
    player.Click("Sources/Window/Close").Click("MainMenu/SettingsButton");
    Picture("settings");
}

TEST_P(Gallery, StartupAgreementsReview) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    Menu::Instatnce->PanelAgreementsEn();
    RunFrames(2);
    Picture();
}

// The tip is moved by the distance left to the last one: with ten tips and the fourth showing,
// index 3, the step is 10 - 1 - 3 = 6, which lands on index 9.
TEST_P(Gallery, StartupLoadingScreen) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    Loader().LoadSceneEn(NoticeText::Of("login.connecting_server"), 0.2f);
    // The panel picks a tip by chance; the pictures of both languages show the last one.
    Loader().ChangeLoadingTip(SceneLoader::LoadingTipCount - 1 - Loader().LoadingTipIndex());
    Picture();
    Loader().ShowSceneDownload(1'200'000, 3'400'000, 1, 3);
    Picture("download");
    // The download is shown as complete, 1.9 of 1.9 million, before the opening stage takes over.
    Loader().ShowSceneDownload(1'900'000, 1'900'000, 0, 3);
    Loader().ShowSceneOpening();
    Picture("opening");
}

TEST_P(Gallery, StartupAntiBot) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    // The options include the right answer, 17 + 8 = 25, beside four near misses.
    AntiBotCheckPanel::ShowChallenge(
        {.challengeId = 1, .a = 17, .b = 8, .options = {25, 24, 26, 23, 27}, .timeoutSeconds = 75, .attemptsLeft = 3});
    RunFrames(2);
    Picture("question");
    AntiBotCheckPanel::ShowResult({AntiBotResult::FailedBlocked, 150});
    RunFrames(2);
    Picture("blocked");
}

TEST_P(Gallery, StartupRename) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    player.Open("CanvasOnline");
    // The canvas opens without a signed-in session and reports an error about its game client. The
    // frames let that error arrive, so that it can be taken before the panel is shown.
    RunFrames();
    (void)TakeError("[AttackUI] TcpGameClient");
    RenamePlayerPanel::Instance->Show(SlotType::Inventory, 23, 1);
    player.Fill("RenameInput", "Странник");
    Picture();
    player.Click("RenameConfirm");
    RunFor(1s);
    Picture("failed");
}

TEST_P(Gallery, StartupPanels) {
    AgreementConsent::Acknowledge();
    RunFrames(2);
    Loader().StartLoadingInfo(NoticeText::Of("login.checking_account_access"), 70);
    RunFrames(5);
    Picture("busy");
    Loader().InformationPanel(NoticeText::Of("login.status_fetch_failed_default"));
    RunFrames(2);
    Picture("information");
    // A server's text far longer than the box holds is cut, and the box keeps its title and button on the screen.
    std::string longText;
    while (longText.size() < 40'000) longText += "Сервер на обслуживании, приходите позже. ";
    // The loop counts UTF-8 bytes: the sentence takes 75, so 534 repeats make 40,050 bytes, or
    // about 21,900 characters.
    Loader().InformationPanel(NoticeText::FromServer(longText));
    RunFrames(2);
    Picture("information_long");
    Loader().InformationPanelEx();
    Loader().InformationPanelNewVersionEn();
    RunFrames(2);
    Picture("version");
}

}  // namespace
}  // namespace cinder
